#pragma once
// The effect compiler: effect text to an EffectDescription, or "file(line): message".
#include <functional>
#include <string>
#include <string_view>

#include "d3dx8pure/effect_model.h"
#include "d3dx8pure/shader_asm.h"

namespace d3dx8pure {

struct EffectParseResult {
  bool ok = false;
  EffectDescription effect;
  std::string error;
};

EffectParseResult ParseEffect(std::string_view text, std::string_view fileName);

// The same language for another target: each `asm { }` block goes to `assemble` (its text and
// the file line it starts on) instead of this library's Direct3D 8 assembler. The effect
// compiler for Direct3D 9 uses it with the platform's Direct3D 9 assembler.
using ShaderAssembler = std::function<AsmOutput(std::string_view source, int firstLine)>;
EffectParseResult ParseEffect(std::string_view text, std::string_view fileName, const ShaderAssembler& assemble);

}  // namespace d3dx8pure
