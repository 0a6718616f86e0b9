// Vyr\DInput.data: the input as a file of its own through the decoder (empty, short, any
// version, oversized), then a whole file image run through keyboard polls and buffered reads,
// so every macro type and timed trigger meets arbitrary tables. The second part reads the
// input as a poll script followed by patches of the image:
//   [n] n x [key a][key b][mouse buttons][milliseconds]   then   [offset u24][length][bytes]...
// The image starts as version 0x26 with input features on; offsets wrap into the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "input/buffered_read.h"
#include "input/input_settings.h"
#include "input/input_state.h"
#include "input/keyboard_poll.h"
#include "input/macro_engine.h"
#include "input/timed_triggers.h"

namespace {

InputSettings settings;
InputInjectionState state;
MacroIndex macros;
uint8_t image[kInputSettingsFileSize];
uint32_t due[kTriggerCount];
InGameFunction functions[kInGameFunctionCount];

void Called() {}
void DeleteFile(const char* path) {
  if (!path || (std::strcmp(path, "saves\\quiksave.dvs") != 0 && std::strcmp(path, "saves\\autosave.dvs") != 0))
    std::abort();
}

void CheckState() {
  if (state.queueCount > kEventQueueCapacity || state.queueRead > state.queueCount) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (DecodeInputSettings(data, size, settings) != (size > 0 && data[0] == kInputSettingsVersion)) std::abort();

  size_t at = size ? 1 : 0;
  const size_t polls = size ? data[0] % 64 : 0;
  const size_t scripted = polls < (size - at) / 4 ? polls : (size - at) / 4;
  const uint8_t* script = data + at;
  at += scripted * 4;

  std::memset(image, 0, sizeof(image));
  image[0] = kInputSettingsVersion;
  image[3] = 1;  // inputFeatures
  while (at + 4 <= size) {
    const size_t offset = (data[at] | data[at + 1] << 8 | data[at + 2] << 16) % sizeof(image);
    size_t length = data[at + 3];
    at += 4;
    if (length > size - at) length = size - at;
    if (length > sizeof(image) - offset) length = sizeof(image) - offset;
    std::memcpy(image + offset, data + at, length);
    at += length;
  }
  if (!DecodeInputSettings(image, sizeof(image), settings)) return 0;
  IndexMacros(settings, macros);

  for (int f = 0; f < kInGameFunctionCount; ++f) functions[f] = f % 7 == 3 ? nullptr : Called;
  MacroEnvironment env{1000, functions, DeleteFile};
  ResetInjectionState(state);
  ArmTimedTriggers(settings, due, env.now);
  for (size_t p = 0; p < scripted; ++p) {
    const uint8_t* step = script + p * 4;
    uint8_t keys[kKeyCount] = {};
    keys[step[0]] = kPressed;
    keys[step[1]] = kPressed;
    for (int b = 0; b < 8; ++b) state.lastMouseButtons[b] = (step[2] >> b & 1) ? kPressed : 0;
    env.now += step[3] * 16u;
    // Now and then the game's buffer is smaller than the 266 slots, as a plain keyboard's is.
    uint8_t out[kSlotCount + 8];
    KeyboardPoll(state, settings, macros, due, env, keys, out, step[3] & 1 ? kKeyCount : sizeof(out));
    CheckState();
    QueuedEvent record;
    for (uint32_t read = 0; read < 4; ++read) {
      if (!ServeBufferedRead(state, settings, read == 3 && (step[2] & 0x80) ? 8 : 1, record)) break;
      if (record.offset >= kKeyCount) std::abort();
      CheckState();
    }
  }
  return 0;
}
