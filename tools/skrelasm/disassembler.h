#pragma once
// Script bytes back to source that assembles to the same bytes: instructions by mnemonic,
// jump and call targets inside the bytes as labels, and everything that is not an
// instruction of ours (game opcodes, literals, a cut final instruction) as .u8 lines.
// Every line carries its address and bytes as a comment. Pure code.
#include <cstdint>
#include <string>
#include <vector>

namespace skrelasm {

std::string Disassemble(const std::vector<uint8_t>& bytes, uint32_t origin = 0);

}  // namespace skrelasm
