#pragma once
// The platform's D3DX 9 assembler behind the effect parser's shader blocks (Windows only).
#include <string_view>

#include "d3dx8pure/shader_asm.h"

namespace fx2 {
// Assembles one `asm { }` block; a failure carries the assembler's first message line.
d3dx8pure::AsmOutput AssembleWithD3DX9(std::string_view source, int firstLine);
}  // namespace fx2
