/*
 * Gives the extension functions checked access to the game's memory and to the machine's stack.
 * The typed reads all end in Read, which throws when an address is refused or unreadable, while
 * the writes end in Write, which returns false, so callers have to handle both. Arguments are
 * taken by checking the stack's depth, reading the words, and only then moving the stack pointer.
 */
#include "vm/functions/game_data.h"

#include <cctype>
#include <cstring>

#include "vm/game_addresses.h"
#include "vm/korv_machine.h"
#include "vm/text_values.h"

namespace {
// A game's attachment list is short; a longer walk means a corrupt or cyclic list.
constexpr int kMaxAttachments = 256;
constexpr uint32_t kPage = 0x1000;
}  // namespace

GAMEDATA::GAMEDATA(KORVMACHINE& machine) : machine_(machine), base_(machine.ImageBase()) {}

bool GAMEDATA::IsGameAddress(uint32_t address, uint32_t length) {
  // Summed in 64 bits so that a range near the top cannot wrap: 0xFFFFFFFC plus 8 is 0x100000004,
  // past the window, and not 4.
  const uint64_t end = static_cast<uint64_t>(address) + length;
  return address >= kGeneralMemBase && end <= static_cast<uint64_t>(kGeneralMemBase) + kGeneralMemSize;
}

void GAMEDATA::Read(uint32_t address, void* destination, uint32_t length) {
  if (!IsGameAddress(address, length) || !machine_.ReadMem(address, destination, length)) {
    throw REMOTEREADERROR(address);
  }
}

uint32_t GAMEDATA::Word(uint32_t address) {
  uint8_t b[4];
  Read(address, b, 4);
  // Little-endian; the top byte is cast first so that its shift does not reach the sign bit of an
  // int.
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

uint16_t GAMEDATA::Half(uint32_t address) {
  uint8_t b[2];
  Read(address, b, 2);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

float GAMEDATA::Float(uint32_t address) {
  uint32_t bits = Word(address);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// Read up to the end of the page first, so that a short text just before an unreadable
// page is still found; the rest only when no terminator came.
std::string GAMEDATA::Text(uint32_t address) {
  char text[game::kGameTextSize];
  // For an address ending in 0xFD0 this is 0x1000 - 0xFD0 = 48 bytes, leaving 80 for the second
  // read. At the start of a page it is 4096, cut to 128 below.
  uint32_t first = kPage - address % kPage;
  if (first > game::kGameTextSize) first = game::kGameTextSize;
  Read(address, text, first);
  const void* zero = std::memchr(text, 0, first);
  if (!zero && first < game::kGameTextSize) {
    Read(address + first, text + first, game::kGameTextSize - first);
    zero = std::memchr(text, 0, game::kGameTextSize);
  }
  size_t length = zero ? static_cast<const char*>(zero) - text : game::kGameTextSize;
  return std::string(text, length);
}

bool GAMEDATA::Write(uint32_t address, const void* source, uint32_t length) {
  return IsGameAddress(address, length) && machine_.WriteMem(address, source, length);
}

bool GAMEDATA::WriteWord(uint32_t address, uint32_t value) {
  uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                  static_cast<uint8_t>(value >> 24)};
  return Write(address, b, 4);
}

bool GAMEDATA::WriteFloat(uint32_t address, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return WriteWord(address, bits);
}

bool GAMEDATA::WriteTextArgument(const std::string& text) {
  // The longest text accepted is 127 characters, as the zero takes the last byte.
  if (text.size() + 1 > game::kTextArgumentCapacity) return false;
  return WriteWord(Global(game::kTextArgumentLength), static_cast<uint32_t>(text.size())) &&
         Write(Global(game::kTextArgument), text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

uint32_t GAMEDATA::Attachment(uint32_t reference, uint32_t type) {
  uint32_t node = Word(reference + game::kReferenceAttachments);
  for (int i = 0; i < kMaxAttachments && node; ++i) {
    // One read takes the whole node: type at 0, next node at 4, data at 8. A failed read throws
    // out of the walk, whereas a list without the type gives 0.
    GameRecord<12> n = Record<12>(node);
    if (n.Word(0) == type) return n.Word(8);
    node = n.Word(4);
  }
  return 0;
}

namespace {
// The words on the stack: it grows down from 2^32, and 0 is the empty stack.
uint32_t StackWords(KORVMACHINE& m) {
  uint32_t sp = 0;
  if (!m.GetRegister(kRegStackPointerChecked, sp) || sp == 0 || sp < kStackMemBase) return 0;
  // With the stack pointer at 0xFFFFFFF8 this is 8 / 4 = 2 words. The constant needs 64 bits,
  // since 2^32 does not fit in 32.
  return static_cast<uint32_t>((0x100000000ull - sp) / 4);
}
}  // namespace

bool PeekArguments(KORVMACHINE& m, uint32_t* words, uint32_t count) {
  // Checked before any read, so a short stack leaves the caller's words unset; they may be used
  // only after a true result.
  if (StackWords(m) < count) return false;
  uint32_t sp = 0;
  m.GetRegister(kRegStackPointerChecked, sp);
  for (uint32_t i = 0; i < count; ++i) {
    if (!m.ReadWord(sp + 4 * i, words[i])) return false;
  }
  return true;
}

bool PopArguments(KORVMACHINE& m, uint32_t* words, uint32_t count) {
  if (!PeekArguments(m, words, count)) return false;
  uint32_t sp = 0;
  m.GetRegister(kRegStackPointerChecked, sp);
  // Taking the last word moves the pointer from 0xFFFFFFFC to 0, which is the empty stack again.
  return m.SetRegister(kRegStackPointerChecked, sp + 4 * count);
}

bool PushText(KORVMACHINE& m, const std::string& text) { return m.Push(InternedTexts().Intern(text)); }

bool PutResults(KORVMACHINE& m, const uint32_t* words, uint32_t count) {
  uint8_t bytes[4 * 8];
  uint32_t sp = 0;
  // The buffer holds eight words, so a larger count is refused before the pointer moves. On an
  // empty stack two words put the pointer at 0 - 8 = 0xFFFFFFF8.
  if (count > 8 || !m.GetRegister(kRegStackPointerChecked, sp) ||
      !m.SetRegister(kRegStackPointerChecked, sp - 4 * count)) {
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<uint8_t>(words[i] >> (8 * b));
  }
  return m.WriteMem(sp - 4 * count, bytes, 4 * count);
}

bool SameIdentifier(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
    // have.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}
