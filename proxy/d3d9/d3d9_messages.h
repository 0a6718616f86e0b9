#pragma once
// The Direct3D 9 back-end's own texts and file names, in one place so tests can compare them.

namespace msg {
constexpr const char* kUnwrapped = "A function was called which the DX9 Vyr wrapper does not currently wrap";
constexpr const char* kUnexpectedVertexShader =
    "Duskvale attempted to create a vertex shader which Vyr did not expect";
constexpr const char* kUnexpectedPixelShader = "Duskvale tried to create an unexpected pixel shader";
// A replacement water shader that is missing or does not assemble: the player is told which
// file to put right, followed by the assembler's first line when it gave one.
constexpr const char* kWaterShaderFailed = "Vyr could not assemble the water shader ";
constexpr const char* kWaterShaderMissing = "The file could not be opened.";
constexpr const char* kHdrChainFailed = "HDR: Stretch chain creation failed";
}  // namespace msg

namespace water {
// By the order in which the game creates its shaders: vertex shaders 1 to 4, pixel shaders 1 to 9.
constexpr const char* kVertexShaderFiles[4] = {
    "Data Files\\shaders\\water\\vs1.txt", "Data Files\\shaders\\water\\vs2.txt",
    "Data Files\\shaders\\water\\vs3.txt", "Data Files\\shaders\\water\\vs4.txt"};
constexpr const char* kPixelShaderFiles[9] = {
    "Data Files\\shaders\\water\\ps1.txt", "Data Files\\shaders\\water\\ps2.txt",
    "Data Files\\shaders\\water\\ps3.txt", "Data Files\\shaders\\water\\ps4.txt",
    "Data Files\\shaders\\water\\ps5.txt", "Data Files\\shaders\\water\\ps6.txt",
    "Data Files\\shaders\\water\\ps7.txt", "Data Files\\shaders\\water\\ps8.txt",
    "Data Files\\shaders\\water\\ps9.txt"};
}  // namespace water
