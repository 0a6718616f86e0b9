/*
 * Finds parameters and techniques by exact, case-sensitive name, giving -1 for none, and works out
 * how many constant registers an assignment fills.
 */
#include "d3dx8pure/effect_model.h"

namespace d3dx8pure {

int EffectDescription::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

int EffectDescription::FindTechnique(const std::string& name) const {
  for (size_t i = 0; i < techniques.size(); ++i)
    if (techniques[i].name == name) return int(i);
  return -1;
}

uint32_t ConstantRegisterCount(const StateAssignment& a, const EffectDescription& fx) {
  if (a.state->id) return a.state->id;
  if (a.param >= 0) return fx.parameters[size_t(a.param)].type == ParamType::Matrix ? 4 : 1;
  // Rounds up to whole registers of four floats: 5 floats give (5 + 3) / 4 = 2.
  return uint32_t((a.floats.size() + 3) / 4);
}

}  // namespace d3dx8pure
