#pragma once
// Writes a parsed effect in the compiled form (fx_2_0) that the platform's D3DX 9 loads.
// Its shaders must already be Direct3D 9 code (ParseEffect with the Direct3D 9 assembler);
// the shader constant assignments of a pass become the constant table and `def`s of that
// pass's shader. Pure code.
#include <cstdint>
#include <string>
#include <vector>

#include "d3dx8pure/effect_model.h"

namespace fx2 {

struct WriteResult {
  bool ok = false;
  std::vector<uint8_t> bytes;
  std::string error;  // "line N: what" when the effect has no compiled form
};

WriteResult WriteEffect(const d3dx8pure::EffectDescription& fx);

}  // namespace fx2
