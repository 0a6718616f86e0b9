#pragma once
// Scripts that call extension functions by name. skrelasm knows every function's mnemonic,
// so this is the plain assembler; the name stays for the tests written against it.
#include <cstdint>
#include <string>
#include <vector>

namespace scriptasm {

std::vector<uint8_t> BytesWithFunctions(const std::string& source);

}  // namespace scriptasm
