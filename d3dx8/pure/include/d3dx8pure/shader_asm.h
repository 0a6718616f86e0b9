#pragma once
// Assembler for Direct3D 8 shaders: vs.1.0/vs.1.1 and ps.1.0 to ps.1.4 source text into the
// Direct3D 8 token stream. Pure code: no platform header.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Limits checked per version ("line N: ..." when exceeded):
//   vs.1.0/1.1: r0-r11, v0-v15, c0-c95 (c[a0.x + n] relative), a0.x written by mov only,
//     oPos, oFog, oPts, oD0-oD1, oT0-oT7; 128 instruction slots, the matrix macros costing
//     one per row (m4x4 four, m3x2 two); one constant register read per instruction.
//   ps.1.0-1.3: r0-r1, c0-c7, t0-t3, v0-v1; at most 4 texture instructions, all before the
//     8 arithmetic ones; write masks .rgba, .rgb or .a; source selectors replicate one channel.
//   ps.1.4: r0-r5, c0-c7, t0-t5 (read by texld/texcrd only), v0-v1; per phase 6 texture
//     instructions before 8 arithmetic ones; one `phase`; texld may read r# only after it.
//   Co-issued pairs (`+`) take one arithmetic slot and pair a colour with an alpha write.
// The source is read case-insensitively; "vs.1.1" and "vs_1_1" are both accepted.
namespace d3dx8pure {

struct AsmError {
  int line = 0;
  std::string message;
};

struct AsmOutput {
  // Version token, instructions, end token.
  std::vector<uint32_t> tokens;
  // Vertex shaders only: `def` becomes constant-memory tokens for the stream declaration, since
  // a Direct3D 8 vertex shader receives its constants from there, not from its function.
  std::vector<uint32_t> declConstants;
  bool isPixelShader = false;
  int major = 0, minor = 0;
  AsmError error;
  bool ok = false;
};

// firstLine is the line number of the first character of source (effects embed shaders).
AsmOutput AssembleShader(std::string_view source, int firstLine = 1);

// "line N: message", the text of the assembler's error buffer.
std::string FormatAsmError(const AsmError& error);

}  // namespace d3dx8pure
