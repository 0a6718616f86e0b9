#include "step_harness.h"

#include <cstring>

#include "fake_game_memory.h"
#include "vm/game_addresses.h"

namespace {
constexpr int kMaxSteps = 2000;  // a jump onto itself must not hang the run
constexpr size_t kStackBytes = 64;
}  // namespace

int RunStepInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool decodeOnly = (data[0] & 1) != 0;
  ++data, --size;
  MachineFixture f;
  // Some game memory for the local-variable functions and for code that wanders off.
  f.Map(0x10000, 0x1000);
  f.Map(MachineFixture::kImageBase + game::kCurrentReference, 16);
  f.PutWord(MachineFixture::kImageBase + game::kRunningVariables, 0x10000);
  f.PutWord(0x10000, 0x10100);
  f.PutWord(0x10004, 0x10200);
  f.PutWord(0x10008, 0x10300);
  size_t stackBytes = size < kStackBytes ? size : kStackBytes;
  for (size_t i = 0; i + 4 <= stackBytes; i += 4) {
    uint32_t w;
    std::memcpy(&w, data + i, 4);
    f.machine.Push(w);
  }
  data += stackBytes, size -= stackBytes;
  if (size > BUFSPACE::kSize) size = BUFSPACE::kSize;
  f.machine.WriteMem(0, data, static_cast<uint32_t>(size));
  int ok = 0;
  for (int i = 0; i < kMaxSteps && f.machine.Step(decodeOnly); ++i) ++ok;
  return ok;
}
