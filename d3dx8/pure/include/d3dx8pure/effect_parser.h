#pragma once
// The effect compiler: effect text to an EffectDescription, or "file(line): message".
#include <string>
#include <string_view>

#include "d3dx8pure/effect_model.h"

namespace d3dx8pure {

struct EffectParseResult {
  bool ok = false;
  EffectDescription effect;
  std::string error;
};

EffectParseResult ParseEffect(std::string_view text, std::string_view fileName);

}  // namespace d3dx8pure
