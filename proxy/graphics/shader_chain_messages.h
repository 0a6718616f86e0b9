#pragma once
// Texts, file names and effect variable names of the fullscreen shader chain, in one place
// so tests and the effect checker can compare them. Pure data.

namespace msg {
constexpr const char* kShaderNameTooLong = "Shader name is greater than 256 characters long";
}  // namespace msg

// Relative to the game folder, which is the game's working folder.
constexpr const char* kShaderListFile = "Data Files\\shaders\\default\\active.sav";
constexpr const char* kShaderTextureFolder = "Data Files\\Textures\\";
constexpr const char* kShaderTechnique = "T0";

constexpr int kMaxChainEffects = 32;
// The texture path of a "texname" string must fit in this many characters.
constexpr unsigned kMaxShaderTexturePath = 63;

// The variables every effect receives by name.
namespace shader_names {
// Textures and the back buffer's reciprocal size, bound once per effect.
constexpr const char* kThisFrame = "thisframe";
constexpr const char* kLastFrame = "lastframe";
constexpr const char* kLastPass = "lastpass";
constexpr const char* kLastShader = "lastshader";
constexpr const char* kRcpRes = "rcpres";
// The effect's own textures: string "texname<n>" names the file for texture "tex<n>".
constexpr const char* kTextureNamePrefix = "texname";
constexpr const char* kTexturePrefix = "tex";
// Vectors set every frame while shaderVariables is on, and the tick count with them.
constexpr const char* kSinVar = "sinvar";
constexpr const char* kLinVar = "linvar";
constexpr const char* kEyeVec = "eyevec";
constexpr const char* kEyePos = "eyepos";
constexpr const char* kSunVec = "sunvec";
constexpr const char* kSunCol = "suncol";
constexpr const char* kSunAmb = "sunamb";
constexpr const char* kTickCount = "tickcount";
// Set while hdrVariable is on.
constexpr const char* kHdr = "HDR";
}  // namespace shader_names
