/*
 * Holds the registers, the address spaces and the current script of the machine that runs the
 * game's scripts. SetScript reads the script's record, and Interrupt then uses the size and data
 * address in it to copy the code into the script region and reset the stack. That order matters,
 * since Interrupt reads nothing but the stored record to find the code. Memory access goes through
 * the address spaces entered by the constructor.
 */
#include "vm/korv_machine.h"

#include <cstdio>
#include <cstring>

#include "scripthost_messages.h"
#include "vm/game_addresses.h"
#include "vm/machine_log.h"
#include "vm/text_values.h"

namespace {
constexpr uint32_t kCopyPiece = 512;
// The stack starts at 0 and grows downward, so its addresses are negative when read as signed;
// this limit leaves it 64 KiB.
constexpr int32_t kLowestStackPointer = -0x10000;

uint32_t WordAt(const uint8_t* bytes, uint32_t offset) {
  return bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
         (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}
}  // namespace

// An address space the machine refuses is deleted here, gameMemory included, so the caller gives
// that object up in either case. scriptRegion_ is also set to null then, which is why its later
// uses test it.
KORVMACHINE::KORVMACHINE(void* processHandle, uint32_t imageBase, ADDRESSSPACE* gameMemory)
    : scriptRegion_(new BUFSPACE), process_(processHandle), imageBase_(imageBase) {
  if (!AddAddressSpace(kScriptMemBase, scriptRegion_)) {
    MachineLog("%s", msg::kAddScriptMemFailed);
    delete scriptRegion_;
    scriptRegion_ = nullptr;
  }
  BUFSPACE* stack = new BUFSPACE;
  if (!AddAddressSpace(kStackMemBase, stack)) {
    MachineLog("%s", msg::kAddStackMemFailed);
    delete stack;
  }
  if (!AddAddressSpace(kGeneralMemBase, gameMemory)) {
    MachineLog("%s", msg::kAddGeneralMemFailed);
    delete gameMemory;
  }
  AddGameInstructions(*this);
}

bool KORVMACHINE::GetRegister(uint32_t number, uint32_t& value) {
  if (number == kRegInstructionPointer) {
    value = ip_;
  } else if (number == kRegStackPointerChecked) {
    value = registers_[0];
  } else if (number <= 16) {
    value = registers_[number];
  } else {
    return false;
  }
  return true;
}

// Only the numbered registers update the flags. Moving the instruction pointer or the checked
// stack pointer leaves them alone, so a conditional jump still sees the last value set.
bool KORVMACHINE::SetRegister(uint32_t number, uint32_t value) {
  if (number == kRegInstructionPointer) {
    ip_ = value;
  } else if (number == kRegStackPointerChecked) {
    // The comparison must be signed: -0x10000 is still accepted, -0x10004 is refused and the
    // pointer keeps its old value.
    if (static_cast<int32_t>(value) < kLowestStackPointer) return false;
    registers_[0] = value;
  } else if (number <= 16) {
    SetFlags(value);
    registers_[number] = value;
  } else {
    return false;
  }
  return true;
}

// Data beyond the 64 KiB script region is cut: the copy stops at the region's end instead
// of running on into the game's memory, and the load reports failure. The rest of the
// region is cleared, so nothing of the previous script can pass for this one's code.
bool KORVMACHINE::Interrupt(uint32_t kind) {
  if (kind != 1) return false;
  const uint32_t size = ScriptSize();
  const uint32_t source = WordAt(record_, game::kScriptDataAddress);
  const uint32_t wanted = size < BUFSPACE::kSize ? size : BUFSPACE::kSize;
  bool ok = size <= BUFSPACE::kSize;
  uint8_t piece[kCopyPiece];
  uint32_t copied = 0;
  while (copied < wanted) {
    // The last piece may be short: 1300 bytes are copied as 512, 512 and 276. A size of 0 skips
    // the loop, and the whole region is cleared.
    uint32_t n = wanted - copied < kCopyPiece ? wanted - copied : kCopyPiece;
    if (!ReadMem(source + copied, piece, n) || !scriptRegion_ || !scriptRegion_->Write(copied, piece, n)) {
      ok = false;
      break;
    }
    copied += n;
  }
  if (scriptRegion_) scriptRegion_->Clear(copied);
  // After a failed piece this counts just the pieces that arrived whole, not the size the record
  // promised.
  loaded_ = copied;
  InternedTexts().Forget();
  SetRegister(kRegStackPointerChecked, 0);
  return ok;
}

void KORVMACHINE::dumpmem(uint32_t address, uint32_t length) {
  uint8_t row[16];
  for (uint32_t offset = 0; offset < length; offset += 16) {
    // The last row covers just what remains: a length of 20 gives rows of 16 and 4 bytes.
    uint32_t n = length - offset < 16 ? length - offset : 16;
    if (!ReadMem(address + offset, row, n)) {
      MachineLog("%s", msg::kDumpMemFailed);
      return;
    }
    std::string line = "\t";
    // Room for two digits, the space and the terminating zero.
    char hex[4];
    for (uint32_t i = 0; i < n; ++i) {
      std::snprintf(hex, sizeof(hex), "%02X ", row[i]);
      line += hex;
    }
    line += "\t";
    for (uint32_t i = 0; i < n; ++i) line += (row[i] >= 32 && row[i] < 127) ? static_cast<char>(row[i]) : '.';
    // The row goes in as an argument, not as the format, because its text column may contain
    // percent signs.
    MachineLog("%s\n", line.c_str());
  }
}

// A value is either an interned text, when above kLastLiteralTextValue, or the machine address of
// a length byte followed by up to 255 characters. A literal is interned before it is returned,
// because the local string dies with this call. A zero length gives an empty text, while null
// stands for value 0 or a failed read.
const char* KORVMACHINE::GetString(uint32_t value) {
  if (value == 0) return nullptr;
  if (value > kLastLiteralTextValue) return InternedTexts().Text(value);
  uint8_t length = 0;
  if (!ReadMem(value, &length, 1)) return nullptr;
  std::string text(length, '\0');
  if (length && !ReadMem(value + 1, &text[0], length)) return nullptr;
  return InternedTexts().Text(InternedTexts().Intern(text));
}

// Until the next load nothing of the region counts as this script's code.
bool KORVMACHINE::SetScript(uint32_t address) {
  script_ = address;
  loaded_ = 0;
  if (ReadMem(address, record_, sizeof(record_))) return true;
  // A failed read may have filled part of the record; clearing it makes ScriptSize return 0
  // instead of a stray number.
  std::memset(record_, 0, sizeof(record_));
  return false;
}

uint32_t KORVMACHINE::ScriptSize() const { return WordAt(record_, game::kScriptDataSize); }

// One breakpoint can be pending at a time: a second one is refused until null has been passed to
// clear the first.
bool KORVMACHINE::SetPendingBreakpoint(HWBREAKPOINT* breakpoint) {
  if (pending_ && breakpoint) return false;
  pending_ = breakpoint;
  return true;
}

// On failure value is left as the caller set it.
bool KORVMACHINE::ReadWord(uint32_t address, uint32_t& value) {
  uint8_t b[4];
  if (!ReadMem(address, b, 4)) return false;
  value = WordAt(b, 0);
  return true;
}
