#pragma once
// The tests' short way to script bytes: skrelasm's assembler, with a source error ending the
// test program (a test's own script is never meant to be wrong).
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
