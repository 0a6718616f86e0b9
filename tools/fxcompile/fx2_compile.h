#pragma once
// Effect text to a checked compiled effect: parse with the given assembler, write, and walk the
// result as the platform's reader would before anything loads it. Pure code.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "d3dx8pure/effect_parser.h"

namespace fx2 {

struct CompileResult {
  bool ok = false;
  std::vector<uint8_t> bytes;
  std::string error;  // "file(line): what" for the text, or what the check found
};

CompileResult CompileEffect(std::string_view text, std::string_view fileName, const d3dx8pure::ShaderAssembler& assemble);

}  // namespace fx2
