#pragma once
// Texts and file names of the fullscreen shader chain, in one place so tests can compare them.

namespace msg {
constexpr const char* kShaderNameTooLong = "Shader name is greater than 256 characters long";
}  // namespace msg

// Relative to the game folder, which is the game's working folder.
constexpr const char* kShaderListFile = "Data Files\\shaders\\default\\active.sav";
constexpr const char* kShaderTextureFolder = "Data Files\\Textures\\";
constexpr const char* kShaderTechnique = "T0";
