#pragma once
// Assembler for Direct3D 8 shaders: vs.1.0/vs.1.1 and ps.1.0 to ps.1.4 source text into the
// Direct3D 8 token stream. Pure code: no platform header.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
