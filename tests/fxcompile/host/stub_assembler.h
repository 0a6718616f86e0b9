#pragma once
// A stand-in for the platform's assembler where there is none (host build): a shader of the
// version its first word names, with no instructions. Enough for the writer and the checker.
#include <string>
#include <string_view>

#include "d3dx8pure/shader_asm.h"

inline d3dx8pure::AsmOutput StubAssemble(std::string_view source, int firstLine) {
  d3dx8pure::AsmOutput out;
  size_t start = source.find_first_not_of(" \t\r\n");
  std::string word(source.substr(start == std::string_view::npos ? source.size() : start, 6));
  for (char& c : word) c = c == '.' ? '_' : c;
  uint32_t kind = word.compare(0, 3, "vs_") == 0 ? 0xFFFE : word.compare(0, 3, "ps_") == 0 ? 0xFFFF : 0;
  if (!kind || word.size() < 6 || word[3] < '1' || word[3] > '3' || word[5] < '0' || word[5] > '4') {
    out.error = {firstLine, "no shader version"};
    return out;
  }
  out.major = word[3] - '0';
  out.minor = word[5] - '0';
  out.tokens = {kind << 16 | uint32_t(out.major) << 8 | uint32_t(out.minor), 0x0000FFFF};
  out.isPixelShader = kind == 0xFFFF;
  out.ok = true;
  return out;
}
