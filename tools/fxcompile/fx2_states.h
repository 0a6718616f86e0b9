#pragma once
// Which operation of the compiled form carries a state assignment of our effect language.
#include <cstdint>
#include <string>

#include "d3dx8pure/effect_model.h"

namespace fx2 {

struct MappedState {
  uint32_t operation;
  uint32_t index;
};

// False, with the reason, for a state Direct3D 9 no longer has (LinePattern, ZBias ...) and for
// the shader constants, which travel in the shaders' constant tables instead.
bool MapState(const d3dx8pure::StateAssignment& a, MappedState* out, std::string* why);

}  // namespace fx2
