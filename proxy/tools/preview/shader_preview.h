#pragma once
// The settings program's shader preview: one effect or the whole active chain drawn over a
// still image on the tool device, frame by frame as the settings program asks. The chain's
// effects live in `shaderChain` and its textures and quad in `deviceResources`, as in the
// game, so the effects are bound exactly as the game binds them.
#include <windows.h>

// Preview results of VyrShader_PreviewShaderChain.
enum PreviewResult : BYTE {
  kPreviewReady = 0,
  kPreviewNoDevice = 1,
  kPreviewEffectFailed = 3,
  kPreviewNoList = 4,
  kPreviewNoTechnique = 5,
  kPreviewNoImages = 6,
  kPreviewNoQuad = 7,
};

struct PreviewState {
  bool ended;  // set by VyrShader_EndShader: frames are no longer drawn
  bool ready;  // everything a frame needs exists
};
extern PreviewState preview;

// Releases the chain, the frame textures and the quad, then the tool device.
void ClosePreview();
