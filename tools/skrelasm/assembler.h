#pragma once
// The extender's instruction set from text to the bytes a game script embeds:
//   loop:  push 5        one instruction per line, a label before it if wanted
//   jumpshort loop       operands: numbers (12, -3, 0x10), 'c', floats (2.5), labels (loop, name+1)
//   .u8 1 2 / .u16 0x1000 / .u32 7    raw bytes, several values to a line
//   .text "abc\n"        a literal as scripts hold it: a length byte, then the characters
//   .origin 0x120        the script address of the first byte, before any code
// '#' starts a comment. Pure code.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skrelasm {

struct AsmError {
  int line = 0;
  std::string message;
};

// One source line and where its bytes went.
struct ListedLine {
  int line = 0;
  uint32_t address = 0;  // script address of its first byte
  size_t offset = 0;     // into bytes
  size_t size = 0;
  std::string source;
};

struct AsmResult {
  bool ok = false;
  uint32_t origin = 0;
  std::vector<uint8_t> bytes;
  std::vector<ListedLine> lines;
  std::vector<AsmError> errors;  // in line order; empty when ok
};

AsmResult Assemble(std::string_view source, uint32_t origin = 0);

// "file(line): message".
std::string FormatError(std::string_view fileName, const AsmError& error);
// Addresses, bytes and source side by side, one row per eight bytes.
std::string Listing(const AsmResult& result);

}  // namespace skrelasm
