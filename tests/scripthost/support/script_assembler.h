#pragma once
// Turns lines of the extender's instruction set into compiled script bytes for tests:
//   push 5        one instruction per line, operands as numbers ('l', 2.5, -3, 0x10)
//   loop:         a label; a label name is an operand too (its offset in the output)
//   .u8 1 / .u16 0x10 / .u32 7 / .text "abc"   raw bytes and length-prefixed literals
// '#' starts a comment. Pure code: built for the host tests and the Windows tests.
#include <cstdint>
#include <string>
#include <vector>

namespace scriptasm {

struct Result {
  std::vector<uint8_t> bytes;
  std::string error;  // empty on success: "line N: ..."
};

Result Assemble(const std::string& source);
// The bytes of source; an error aborts the test program with its text.
std::vector<uint8_t> Bytes(const std::string& source);
std::string Hex(const std::vector<uint8_t>& bytes);

}  // namespace scriptasm
