#pragma once
// The state names an effect pass may assign, what each one sets on the device, and the enum
// names its values may use (without their D3D prefixes). The numbers are the Direct3D 8 ones.
#include <cstdint>
#include <string_view>

namespace d3dx8pure {

enum class StateKind : uint8_t {
  Render,          // SetRenderState(id)
  Stage,           // SetTextureStageState(index, id)
  Texture,         // SetTexture(index)
  Transform,       // SetTransform(id + index)
  Light,           // one member (LightField id) of light `index`
  LightEnable,     // LightEnable(index)
  Material,        // one member (MaterialField id) of the material
  VertexShader,    // SetVertexShader
  PixelShader,     // SetPixelShader
  VertexConstant,  // SetVertexShaderConstant(index, ..., id registers; 0: by the value)
  PixelConstant,   // SetPixelShaderConstant, the same
};

enum class ValueType : uint8_t {
  Dword,    // integers and enum names
  Float,    // a float passed as its bits (FogStart, PointSize, ...)
  Color,    // a packed ARGB colour: a number, or (r, g, b, a) in 0..1
  Vector,   // up to four floats (light and material colours, positions, directions)
  Scalar,   // one float member (light range, material power)
  Matrix,   // sixteen floats, row by row
  Texture,  // a texture parameter or NULL
  Shader,   // a shader block, an FVF or NULL
  Constant, // shader constant registers
};

enum LightField : uint32_t {
  kLightType, kLightDiffuse, kLightSpecular, kLightAmbient, kLightPosition, kLightDirection,
  kLightRange, kLightFalloff, kLightAttenuation0, kLightAttenuation1, kLightAttenuation2,
  kLightTheta, kLightPhi,
};
enum MaterialField : uint32_t {
  kMaterialDiffuse, kMaterialAmbient, kMaterialSpecular, kMaterialEmissive, kMaterialPower,
};

struct EnumName {
  std::string_view name;
  uint32_t value;
};
struct EnumTable {
  const EnumName* names;
  uint32_t count;
  bool flags;  // values may be combined with '|'
};

struct StateInfo {
  std::string_view name;
  StateKind kind;
  uint32_t id;
  ValueType type;
  const EnumTable* enums;  // may be null
  uint32_t indexCount;     // 0: the state takes no [n]
};

// Case-insensitive; nullptr for an unknown name.
const StateInfo* FindState(std::string_view name);
// Case-insensitive lookup in a state's enum table, then True/False for every state.
bool FindEnumValue(const StateInfo& state, std::string_view name, uint32_t* value);
// Vertex format names (XYZ, Diffuse, Tex1, ...) for `VertexShader = XYZ | Diffuse;`.
bool FindFvfName(std::string_view name, uint32_t* value);

bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace d3dx8pure
