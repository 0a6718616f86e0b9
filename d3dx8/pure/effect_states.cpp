/*
 * Turns the names of Direct3D 8 device states and of their values into ids and numeric values.
 * FindState matches a state name against kStates and returns an entry with its kind, id, value
 * type and, where the state has symbolic values, a pointer to a table of them. FindEnumValue takes
 * that entry and a value name and searches the table, so the state has to be found first.
 * FindFvfName goes straight to the vertex format names without a state. The data is constexpr, and
 * the lookups ignore ASCII case and keep nothing between calls.
 */
#include "d3dx8pure/effect_states.h"

namespace d3dx8pure {
namespace {

// Defines an array of name and number pairs and an EnumTable that points to it, with the length
// worked out by sizeof so that a new pair needs no count updated. The pairs have to be the
// variadic part because the preprocessor splits at commas inside braces: {"UseW", 2} arrives as
// two arguments and __VA_ARGS__ joins them again. flags is true for tables whose numbers can be
// combined with a bitwise or, such as kColorWrite, where Red and Blue give 1 | 4 = 5. The lookups
// below do not read it.
#define TABLE(var, flags, ...)                                                       \
  constexpr EnumName var##Names[] = {__VA_ARGS__};                                   \
  constexpr EnumTable var = {var##Names, sizeof(var##Names) / sizeof(EnumName), flags};

// The numbers are the Direct3D 8 values, so gaps are real, as in kOrder with 1, 3 and 5. kZBuffer
// lists only UseW because FindEnumValue supplies True and False. Two names may share a number, as
// U and Coord0 do in kWrap. Not every name in a flags table is a single bit: in kFvf the positions
// are codes, so XYZ | XYZRHW = 0x002 | 0x004 = 0x006 equals XYZB1. One position, one Tex name and
// single bits do combine: XYZ | Normal | Tex1 = 0x112.
TABLE(kZBuffer, false, {"UseW", 2})
TABLE(kFill, false, {"Point", 1}, {"Wireframe", 2}, {"Solid", 3})
TABLE(kShade, false, {"Flat", 1}, {"Gouraud", 2}, {"Phong", 3})
TABLE(kBlend, false, {"Zero", 1}, {"One", 2}, {"SrcColor", 3}, {"InvSrcColor", 4},
      {"SrcAlpha", 5}, {"InvSrcAlpha", 6}, {"DestAlpha", 7}, {"InvDestAlpha", 8},
      {"DestColor", 9}, {"InvDestColor", 10}, {"SrcAlphaSat", 11}, {"BothSrcAlpha", 12},
      {"BothInvSrcAlpha", 13})
TABLE(kCull, false, {"None", 1}, {"CW", 2}, {"CCW", 3})
TABLE(kCmp, false, {"Never", 1}, {"Less", 2}, {"Equal", 3}, {"LessEqual", 4}, {"Greater", 5},
      {"NotEqual", 6}, {"GreaterEqual", 7}, {"Always", 8})
TABLE(kFog, false, {"None", 0}, {"Exp", 1}, {"Exp2", 2}, {"Linear", 3})
TABLE(kStencilOp, false, {"Keep", 1}, {"Zero", 2}, {"Replace", 3}, {"IncrSat", 4},
      {"DecrSat", 5}, {"Invert", 6}, {"Incr", 7}, {"Decr", 8})
TABLE(kMaterialSource, false, {"Material", 0}, {"Color1", 1}, {"Color2", 2})
TABLE(kVertexBlend, false, {"Disable", 0}, {"1Weights", 1}, {"2Weights", 2}, {"3Weights", 3},
      {"Tweening", 255}, {"0Weights", 256})
TABLE(kBlendOp, false, {"Add", 1}, {"Subtract", 2}, {"RevSubtract", 3}, {"Min", 4}, {"Max", 5})
TABLE(kPatchEdge, false, {"Discrete", 0}, {"Continuous", 1})
TABLE(kOrder, false, {"Linear", 1}, {"Cubic", 3}, {"Quintic", 5})
TABLE(kWrap, true, {"U", 1}, {"V", 2}, {"W", 4}, {"Coord0", 1}, {"Coord1", 2}, {"Coord2", 4},
      {"Coord3", 8})
TABLE(kColorWrite, true, {"Red", 1}, {"Green", 2}, {"Blue", 4}, {"Alpha", 8})
TABLE(kTextureOp, false, {"Disable", 1}, {"SelectArg1", 2}, {"SelectArg2", 3}, {"Modulate", 4},
      {"Modulate2x", 5}, {"Modulate4x", 6}, {"Add", 7}, {"AddSigned", 8}, {"AddSigned2x", 9},
      {"Subtract", 10}, {"AddSmooth", 11}, {"BlendDiffuseAlpha", 12},
      {"BlendTextureAlpha", 13}, {"BlendFactorAlpha", 14}, {"BlendTextureAlphaPM", 15},
      {"BlendCurrentAlpha", 16}, {"PreModulate", 17}, {"ModulateAlpha_AddColor", 18},
      {"ModulateColor_AddAlpha", 19}, {"ModulateInvAlpha_AddColor", 20},
      {"ModulateInvColor_AddAlpha", 21}, {"BumpEnvMap", 22}, {"BumpEnvMapLuminance", 23},
      {"DotProduct3", 24}, {"MultiplyAdd", 25}, {"Lerp", 26})
TABLE(kTextureArg, true, {"Diffuse", 0}, {"Current", 1}, {"Texture", 2}, {"TFactor", 3},
      {"Specular", 4}, {"Temp", 5}, {"Complement", 0x10}, {"AlphaReplicate", 0x20})
TABLE(kFilter, false, {"None", 0}, {"Point", 1}, {"Linear", 2}, {"Anisotropic", 3},
      {"FlatCubic", 4}, {"GaussianCubic", 5})
TABLE(kAddress, false, {"Wrap", 1}, {"Mirror", 2}, {"Clamp", 3}, {"Border", 4},
      {"MirrorOnce", 5})
TABLE(kTexCoordIndex, true, {"PassThru", 0}, {"CameraSpaceNormal", 0x10000},
      {"CameraSpacePosition", 0x20000}, {"CameraSpaceReflectionVector", 0x30000})
TABLE(kTextureTransform, true, {"Disable", 0}, {"Count1", 1}, {"Count2", 2}, {"Count3", 3},
      {"Count4", 4}, {"Projected", 256})
TABLE(kLightTypes, false, {"Point", 1}, {"Spot", 2}, {"Directional", 3})
TABLE(kFvf, true, {"XYZ", 0x002}, {"XYZRHW", 0x004}, {"XYZB1", 0x006}, {"XYZB2", 0x008},
      {"XYZB3", 0x00A}, {"XYZB4", 0x00C}, {"XYZB5", 0x00E}, {"Normal", 0x010},
      {"PSize", 0x020}, {"Diffuse", 0x040}, {"Specular", 0x080}, {"Tex0", 0x000},
      {"Tex1", 0x100}, {"Tex2", 0x200}, {"Tex3", 0x300}, {"Tex4", 0x400}, {"Tex5", 0x500},
      {"Tex6", 0x600}, {"Tex7", 0x700}, {"Tex8", 0x800})
#undef TABLE

using K = StateKind;
using V = ValueType;

// Each row holds the name, kind, id, value type, table of value names or null, and size of the
// index range, 0 where the state takes no index. What the id means depends on the kind: the
// Direct3D number for render, stage and transform states, but a constant such as kLightRange for
// lights and the material. Aliases such as View and ViewTransform are separate rows with the same
// id. FindState returns the first match, so a new name must differ from the others by more than
// case.
constexpr StateInfo kStates[] = {
    // Render states.
    {"ZEnable", K::Render, 7, V::Dword, &kZBuffer, 0},
    {"FillMode", K::Render, 8, V::Dword, &kFill, 0},
    {"ShadeMode", K::Render, 9, V::Dword, &kShade, 0},
    {"LinePattern", K::Render, 10, V::Dword, nullptr, 0},
    {"ZWriteEnable", K::Render, 14, V::Dword, nullptr, 0},
    {"AlphaTestEnable", K::Render, 15, V::Dword, nullptr, 0},
    {"LastPixel", K::Render, 16, V::Dword, nullptr, 0},
    {"SrcBlend", K::Render, 19, V::Dword, &kBlend, 0},
    {"DestBlend", K::Render, 20, V::Dword, &kBlend, 0},
    {"CullMode", K::Render, 22, V::Dword, &kCull, 0},
    {"ZFunc", K::Render, 23, V::Dword, &kCmp, 0},
    {"AlphaRef", K::Render, 24, V::Dword, nullptr, 0},
    {"AlphaFunc", K::Render, 25, V::Dword, &kCmp, 0},
    {"DitherEnable", K::Render, 26, V::Dword, nullptr, 0},
    {"AlphaBlendEnable", K::Render, 27, V::Dword, nullptr, 0},
    {"FogEnable", K::Render, 28, V::Dword, nullptr, 0},
    {"SpecularEnable", K::Render, 29, V::Dword, nullptr, 0},
    {"ZVisible", K::Render, 30, V::Dword, nullptr, 0},
    {"FogColor", K::Render, 34, V::Color, nullptr, 0},
    {"FogTableMode", K::Render, 35, V::Dword, &kFog, 0},
    {"FogStart", K::Render, 36, V::Float, nullptr, 0},
    {"FogEnd", K::Render, 37, V::Float, nullptr, 0},
    {"FogDensity", K::Render, 38, V::Float, nullptr, 0},
    {"EdgeAntialias", K::Render, 40, V::Dword, nullptr, 0},
    {"ZBias", K::Render, 47, V::Dword, nullptr, 0},
    {"RangeFogEnable", K::Render, 48, V::Dword, nullptr, 0},
    {"StencilEnable", K::Render, 52, V::Dword, nullptr, 0},
    {"StencilFail", K::Render, 53, V::Dword, &kStencilOp, 0},
    {"StencilZFail", K::Render, 54, V::Dword, &kStencilOp, 0},
    {"StencilPass", K::Render, 55, V::Dword, &kStencilOp, 0},
    {"StencilFunc", K::Render, 56, V::Dword, &kCmp, 0},
    {"StencilRef", K::Render, 57, V::Dword, nullptr, 0},
    {"StencilMask", K::Render, 58, V::Dword, nullptr, 0},
    {"StencilWriteMask", K::Render, 59, V::Dword, nullptr, 0},
    {"TextureFactor", K::Render, 60, V::Color, nullptr, 0},
    {"Wrap0", K::Render, 128, V::Dword, &kWrap, 0},
    {"Wrap1", K::Render, 129, V::Dword, &kWrap, 0},
    {"Wrap2", K::Render, 130, V::Dword, &kWrap, 0},
    {"Wrap3", K::Render, 131, V::Dword, &kWrap, 0},
    {"Wrap4", K::Render, 132, V::Dword, &kWrap, 0},
    {"Wrap5", K::Render, 133, V::Dword, &kWrap, 0},
    {"Wrap6", K::Render, 134, V::Dword, &kWrap, 0},
    {"Wrap7", K::Render, 135, V::Dword, &kWrap, 0},
    {"Clipping", K::Render, 136, V::Dword, nullptr, 0},
    {"Lighting", K::Render, 137, V::Dword, nullptr, 0},
    {"Ambient", K::Render, 139, V::Color, nullptr, 0},
    {"FogVertexMode", K::Render, 140, V::Dword, &kFog, 0},
    {"ColorVertex", K::Render, 141, V::Dword, nullptr, 0},
    {"LocalViewer", K::Render, 142, V::Dword, nullptr, 0},
    {"NormalizeNormals", K::Render, 143, V::Dword, nullptr, 0},
    {"DiffuseMaterialSource", K::Render, 145, V::Dword, &kMaterialSource, 0},
    {"SpecularMaterialSource", K::Render, 146, V::Dword, &kMaterialSource, 0},
    {"AmbientMaterialSource", K::Render, 147, V::Dword, &kMaterialSource, 0},
    {"EmissiveMaterialSource", K::Render, 148, V::Dword, &kMaterialSource, 0},
    {"VertexBlend", K::Render, 151, V::Dword, &kVertexBlend, 0},
    {"ClipPlaneEnable", K::Render, 152, V::Dword, nullptr, 0},
    {"PointSize", K::Render, 154, V::Float, nullptr, 0},
    {"PointSize_Min", K::Render, 155, V::Float, nullptr, 0},
    {"PointSpriteEnable", K::Render, 156, V::Dword, nullptr, 0},
    {"PointScaleEnable", K::Render, 157, V::Dword, nullptr, 0},
    {"PointScale_A", K::Render, 158, V::Float, nullptr, 0},
    {"PointScale_B", K::Render, 159, V::Float, nullptr, 0},
    {"PointScale_C", K::Render, 160, V::Float, nullptr, 0},
    {"MultiSampleAntialias", K::Render, 161, V::Dword, nullptr, 0},
    {"MultiSampleMask", K::Render, 162, V::Dword, nullptr, 0},
    {"PatchEdgeStyle", K::Render, 163, V::Dword, &kPatchEdge, 0},
    {"PatchSegments", K::Render, 164, V::Float, nullptr, 0},
    {"PointSize_Max", K::Render, 166, V::Float, nullptr, 0},
    {"IndexedVertexBlendEnable", K::Render, 167, V::Dword, nullptr, 0},
    {"ColorWriteEnable", K::Render, 168, V::Dword, &kColorWrite, 0},
    {"TweenFactor", K::Render, 170, V::Float, nullptr, 0},
    {"BlendOp", K::Render, 171, V::Dword, &kBlendOp, 0},
    {"PositionOrder", K::Render, 172, V::Dword, &kOrder, 0},
    {"NormalOrder", K::Render, 173, V::Dword, &kOrder, 0},
    // Texture stage states, eight stages.
    {"ColorOp", K::Stage, 1, V::Dword, &kTextureOp, 8},
    {"ColorArg1", K::Stage, 2, V::Dword, &kTextureArg, 8},
    {"ColorArg2", K::Stage, 3, V::Dword, &kTextureArg, 8},
    {"AlphaOp", K::Stage, 4, V::Dword, &kTextureOp, 8},
    {"AlphaArg1", K::Stage, 5, V::Dword, &kTextureArg, 8},
    {"AlphaArg2", K::Stage, 6, V::Dword, &kTextureArg, 8},
    {"BumpEnvMat00", K::Stage, 7, V::Float, nullptr, 8},
    {"BumpEnvMat01", K::Stage, 8, V::Float, nullptr, 8},
    {"BumpEnvMat10", K::Stage, 9, V::Float, nullptr, 8},
    {"BumpEnvMat11", K::Stage, 10, V::Float, nullptr, 8},
    {"TexCoordIndex", K::Stage, 11, V::Dword, &kTexCoordIndex, 8},
    {"AddressU", K::Stage, 13, V::Dword, &kAddress, 8},
    {"AddressV", K::Stage, 14, V::Dword, &kAddress, 8},
    {"BorderColor", K::Stage, 15, V::Color, nullptr, 8},
    {"MagFilter", K::Stage, 16, V::Dword, &kFilter, 8},
    {"MinFilter", K::Stage, 17, V::Dword, &kFilter, 8},
    {"MipFilter", K::Stage, 18, V::Dword, &kFilter, 8},
    {"MipMapLodBias", K::Stage, 19, V::Float, nullptr, 8},
    {"MaxMipLevel", K::Stage, 20, V::Dword, nullptr, 8},
    {"MaxAnisotropy", K::Stage, 21, V::Dword, nullptr, 8},
    {"BumpEnvLScale", K::Stage, 22, V::Float, nullptr, 8},
    {"BumpEnvLOffset", K::Stage, 23, V::Float, nullptr, 8},
    {"TextureTransformFlags", K::Stage, 24, V::Dword, &kTextureTransform, 8},
    {"AddressW", K::Stage, 25, V::Dword, &kAddress, 8},
    {"ColorArg0", K::Stage, 26, V::Dword, &kTextureArg, 8},
    {"AlphaArg0", K::Stage, 27, V::Dword, &kTextureArg, 8},
    {"ResultArg", K::Stage, 28, V::Dword, &kTextureArg, 8},
    {"Texture", K::Texture, 0, V::Texture, nullptr, 8},
    // Transforms: D3DTS_VIEW 2, PROJECTION 3, TEXTURE0 16, WORLDMATRIX(n) 256 + n.
    {"View", K::Transform, 2, V::Matrix, nullptr, 0},
    {"ViewTransform", K::Transform, 2, V::Matrix, nullptr, 0},
    {"Projection", K::Transform, 3, V::Matrix, nullptr, 0},
    {"ProjectionTransform", K::Transform, 3, V::Matrix, nullptr, 0},
    {"World", K::Transform, 256, V::Matrix, nullptr, 256},
    {"WorldTransform", K::Transform, 256, V::Matrix, nullptr, 256},
    {"TextureTransform", K::Transform, 16, V::Matrix, nullptr, 8},
    // Lights and the material.
    {"LightEnable", K::LightEnable, 0, V::Dword, nullptr, 8},
    {"LightType", K::Light, kLightType, V::Dword, &kLightTypes, 8},
    {"LightDiffuse", K::Light, kLightDiffuse, V::Vector, nullptr, 8},
    {"LightSpecular", K::Light, kLightSpecular, V::Vector, nullptr, 8},
    {"LightAmbient", K::Light, kLightAmbient, V::Vector, nullptr, 8},
    {"LightPosition", K::Light, kLightPosition, V::Vector, nullptr, 8},
    {"LightDirection", K::Light, kLightDirection, V::Vector, nullptr, 8},
    {"LightRange", K::Light, kLightRange, V::Scalar, nullptr, 8},
    {"LightFalloff", K::Light, kLightFalloff, V::Scalar, nullptr, 8},
    {"LightAttenuation0", K::Light, kLightAttenuation0, V::Scalar, nullptr, 8},
    {"LightAttenuation1", K::Light, kLightAttenuation1, V::Scalar, nullptr, 8},
    {"LightAttenuation2", K::Light, kLightAttenuation2, V::Scalar, nullptr, 8},
    {"LightTheta", K::Light, kLightTheta, V::Scalar, nullptr, 8},
    {"LightPhi", K::Light, kLightPhi, V::Scalar, nullptr, 8},
    {"MaterialDiffuse", K::Material, kMaterialDiffuse, V::Vector, nullptr, 0},
    {"MaterialAmbient", K::Material, kMaterialAmbient, V::Vector, nullptr, 0},
    {"MaterialSpecular", K::Material, kMaterialSpecular, V::Vector, nullptr, 0},
    {"MaterialEmissive", K::Material, kMaterialEmissive, V::Vector, nullptr, 0},
    {"MaterialPower", K::Material, kMaterialPower, V::Scalar, nullptr, 0},
    // Shaders and their constants (id: registers per assignment, 0 = as many as the value).
    {"VertexShader", K::VertexShader, 0, V::Shader, &kFvf, 0},
    {"PixelShader", K::PixelShader, 0, V::Shader, nullptr, 0},
    {"VertexShaderConstant", K::VertexConstant, 0, V::Constant, nullptr, 96},
    {"VertexShaderConstant1", K::VertexConstant, 1, V::Constant, nullptr, 96},
    {"VertexShaderConstant2", K::VertexConstant, 2, V::Constant, nullptr, 96},
    {"VertexShaderConstant3", K::VertexConstant, 3, V::Constant, nullptr, 96},
    {"VertexShaderConstant4", K::VertexConstant, 4, V::Constant, nullptr, 96},
    {"PixelShaderConstant", K::PixelConstant, 0, V::Constant, nullptr, 8},
    {"PixelShaderConstant1", K::PixelConstant, 1, V::Constant, nullptr, 8},
    {"PixelShaderConstant2", K::PixelConstant, 2, V::Constant, nullptr, 8},
    {"PixelShaderConstant3", K::PixelConstant, 3, V::Constant, nullptr, 8},
    {"PixelShaderConstant4", K::PixelConstant, 4, V::Constant, nullptr, 8},
};

// Folds only A to Z, so the result does not depend on the locale, and a char with a negative value
// passes through unchanged. 'Z' becomes 'z'; digits and '_' stay as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

// Compares byte by byte after folding ASCII case, so "zfunc" equals "ZFunc". Two empty names are
// equal.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Equal lengths are what make b[i] valid in the loop, which is bounded by a alone. The test also
  // keeps "PointSize" from matching "PointSize_Min".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Walks kStates from the top and hands back a pointer into that static array, so the result stays
// valid for the whole run and must not be freed. Null means the name is unknown. No index is
// parsed here: "Wrap3" is found because it has its own row, while "ColorOp" has one row for its
// eight stages.
const StateInfo* FindState(std::string_view name) {
  for (const StateInfo& s : kStates)
    if (EqualsNoCase(s.name, name)) return &s;
  return nullptr;
}

// Shared by the two public value lookups. On a match it writes the number and returns true;
// otherwise *value keeps what it had, which lets FindEnumValue go on to other names after a failed
// search. With kCull, "ccw" matches the third pair and gives 3.
static bool FindIn(const EnumTable& t, std::string_view name, uint32_t* value) {
  for (uint32_t i = 0; i < t.count; ++i) {
    if (EqualsNoCase(t.names[i].name, name)) {
      *value = t.names[i].value;
      return true;
    }
  }
  return false;
}

// Looks in the state's own table first and then tries the two Boolean words, which work for every
// state whether or not it has a table. For ZEnable, "UseW" gives 2 from kZBuffer and "true" gives
// 1 from the fallback. For AlphaTestEnable, whose enums is null, only the Boolean words are known.
// A false result leaves *value unchanged.
bool FindEnumValue(const StateInfo& state, std::string_view name, uint32_t* value) {
  // The null test must come before the dereference, since many rows have no table.
  if (state.enums && FindIn(*state.enums, name, value)) return true;
  if (EqualsNoCase(name, "True")) return *value = 1, true;
  if (EqualsNoCase(name, "False")) return *value = 0, true;
  return false;
}

// Searches kFvf with no state at hand and without the True and False fallback, so those two words
// fail here. It takes one name per call: "XYZRHW" gives 0x004, while a combination such as XYZ |
// Diffuse has to be split by the caller and its parts joined to 0x042.
bool FindFvfName(std::string_view name, uint32_t* value) { return FindIn(kFvf, name, value); }

}  // namespace d3dx8pure
