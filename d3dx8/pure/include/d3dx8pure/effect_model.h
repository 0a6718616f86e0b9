#pragma once
// A parsed effect: its parameters with their initial values, its techniques and passes, and the
// shaders its passes use. Pure data; the Direct3D side applies it.
#include <cstdint>
#include <string>
#include <vector>

#include "d3dx8pure/effect_states.h"

namespace d3dx8pure {

enum class ParamType : uint8_t { Dword, Float, Vector, Matrix, Texture, String };

struct EffectParameter {
  std::string name;
  ParamType type = ParamType::Dword;
  uint32_t dword = 0;     // Dword
  float floats[16] = {};  // Float: [0]; Vector: [0..3]; Matrix: row by row
  std::string text;       // String
  int line = 0;
};

struct EffectShader {
  bool pixel = false;
  int major = 1, minor = 0;
  std::vector<uint32_t> declaration;  // vertex shaders: stream declaration with its end token
  std::vector<uint32_t> function;
};

struct StateAssignment {
  const StateInfo* state = nullptr;
  uint32_t index = 0;  // the [n]
  // The value, unless `param` names a parameter to read when the pass is applied:
  uint32_t dword = 0;         // Dword, Float (bits), Color, FVF (Shader with shader < 0)
  std::vector<float> floats;  // Vector, Scalar, Matrix, Constant
  int param = -1;             // index into EffectDescription::parameters
  int shader = -1;            // Shader: index into EffectDescription::shaders
  int line = 0;
};

struct EffectPass {
  std::string name;
  std::vector<StateAssignment> states;
};

struct EffectTechnique {
  std::string name;
  std::vector<EffectPass> passes;
  std::vector<bool> usesParameter;  // per parameter: referenced by one of the passes
};

struct EffectDescription {
  std::vector<EffectParameter> parameters;
  std::vector<EffectTechnique> techniques;
  std::vector<EffectShader> shaders;
  int FindParameter(const std::string& name) const;  // case-sensitive, -1 when absent
  int FindTechnique(const std::string& name) const;
};

// Registers a VertexShaderConstant/PixelShaderConstant assignment fills: the count in the state
// name, else 4 for a matrix parameter, 1 for other parameters, or as many as the literal holds.
uint32_t ConstantRegisterCount(const StateAssignment& a, const EffectDescription& fx);

}  // namespace d3dx8pure
