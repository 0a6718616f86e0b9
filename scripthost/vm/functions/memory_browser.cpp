/*
 * Prints blocks of the game's memory as hexadecimal and text and lets the user walk from one block
 * to the next. FUNCMEMLOOK starts at the current reference and hands over to BrowseMemory, which
 * loops: resolve the address, read, print, wait for a typed word. The block shown last is kept as
 * a copy, so a typed index can be resolved without reading the game again.
 */
#include "vm/functions/memory_browser.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "scripthost_messages.h"
#include "vm/game_addresses.h"
#include "vm/korv_machine.h"

namespace {

std::FILE* consoleIn = nullptr;
std::FILE* consoleOut = nullptr;

// Both block sizes are multiples of kRow (three and eight rows); PrintBlock indexes whole rows and
// would run past the end of any other size.
constexpr uint32_t kFirstBlock = 96, kBlock = 256, kRow = 32;
constexpr uint32_t kLastIndex = 64;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

void Separator(std::FILE* out, uint32_t column) {
  switch (column) {
    case 3:
    case 11:
    case 19:
    case 27:
      std::fputs(" ", out);
      break;
    case 7:
    case 23:
      std::fputs("  ", out);
      break;
    case 15:
      std::fputs(" | ", out);
      break;
    default:
      break;
  }
}

void PrintBlock(std::FILE* out, const std::vector<uint8_t>& block) {
  for (uint32_t row = 0; row < block.size(); row += kRow) {
    for (uint32_t i = 0; i < kRow; ++i) {
      std::fprintf(out, "%02X", block[row + i]);
      Separator(out, i);
    }
    std::fputs(" ", out);
    for (uint32_t i = 0; i < kRow; ++i) {
      const uint8_t c = block[row + i];
      std::fputc((c >= 32 && c < 127) ? c : '.', out);
      Separator(out, i);
    }
    std::fputs("\n", out);
  }
}

}  // namespace

void SetBrowserConsole(std::FILE* in, std::FILE* out) {
  consoleIn = in;
  consoleOut = out;
}

void BrowseMemory(KORVMACHINE& m, uint32_t address, std::FILE* in, std::FILE* out) {
  std::vector<uint8_t> shown;
  uint32_t size = kFirstBlock;
  for (;;) {
    // A small number picks a word of the block shown last, to follow a pointer in it.
    if (address <= kLastIndex) {
      // Input is hexadecimal, so typing 10 means index 16 and takes the word at bytes 64 to 67. An
      // index beyond the block shown leaves word at 0, and address 0 is tried next.
      const uint32_t at = 4 * address;
      uint32_t word = 0;
      if (at + 4 <= shown.size()) std::memcpy(&word, &shown[at], 4);
      address = word;
    }
    std::fprintf(out, msg::kBrowserRange, static_cast<unsigned long>(address), static_cast<unsigned long>(address + size));
    std::vector<uint8_t> block(size);
    if (!m.ReadMem(address, block.data(), size)) break;
    PrintBlock(out, block);
    shown = block;
    size = kBlock;
    // The output has to be visible before the next read blocks on input.
    std::fflush(out);
    char word[1021] = "";
    // Only the first character is tested; strtoul then stops at the first one that is no digit, so
    // 12xz browses 0x12. End of input also leaves the loop.
    if (std::fscanf(in, "%1020s", word) != 1 || !IsHexDigit(word[0])) break;
    address = static_cast<uint32_t>(std::strtoul(word, nullptr, 16));
  }
  std::fflush(out);
}

FUNCMEMLOOK::FUNCMEMLOOK(KORVMACHINE* machine) : FUNCTION(machine), m(*machine) {}

bool FUNCMEMLOOK::Execute() {
  uint32_t reference = 0;
  if (!m.ReadWord(m.ImageBase() + game::kCurrentReference, reference) || reference == 0) return true;
  std::FILE* in = consoleIn ? consoleIn : stdin;
  std::FILE* out = consoleOut ? consoleOut : stdout;
  uint32_t recordWord = 0;
  std::memcpy(&recordWord, m.ScriptRecord(), 4);
  std::fprintf(out, msg::kBrowserHeader, static_cast<unsigned long>(m.GetScript()),
               static_cast<unsigned long>(recordWord));
  BrowseMemory(m, reference, in, out);
  return true;
}
