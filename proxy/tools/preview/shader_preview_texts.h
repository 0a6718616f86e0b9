#pragma once
// The texts and files of the settings program's shader preview, in one place so tests can
// compare them. Pure data.
namespace previewtext {

// The file in the settings program's folder that receives the message of a failed compile;
// it is written only when it already exists.
constexpr const char* kMessageFile = "TempShader";
// Stands in for an image the settings program does not name, scaled to the preview's size.
constexpr const char* kSplashImage = "Data Files\\Splash\\Splash_Gloomwing.tga";

// The compile messages, each ending with a newline.
constexpr const char* kNoDevice = "Error: Could not create direct 3d device\n";
constexpr const char* kNoEffect = "Error: Could not create effect\n";
constexpr const char* kValidation = "Shader validation error\n";
constexpr const char* kNoTexture = "Error: Could not load texture\n";
constexpr const char* kNoQuad = "Error: Could not create sprite\n";

// The longest message written, compiler output included.
constexpr unsigned kMaxMessage = 1000;

}  // namespace previewtext
