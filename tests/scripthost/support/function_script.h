#pragma once
// Scripts that call extension functions by name: a line whose first word names a function
// becomes its opcode, everything else goes to the script assembler as it is.
//   push guard
//   getref          -> .u16 0x3C1D
// Each family of functions adds its names to the table in function_script.cpp.
#include <cstdint>
#include <string>
#include <vector>

namespace scriptasm {

std::vector<uint8_t> BytesWithFunctions(const std::string& source);

}  // namespace scriptasm
