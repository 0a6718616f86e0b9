#pragma once
// The state of one distant-land generation run in the settings program: the tool device is
// open from Vyr_DL_CreateDevice to Vyr_DL_CloseDevice, or to the first failing call, which
// closes it. The two error texts outlive the run.
#include <d3d8.h>

#include <cstdint>

#include "graphics/device_calls.h"

struct DistantLandGenState {
  IDirect3DVertexBuffer8* cellQuads[64 * 64];  // quad (column c, row r) is r + 64 c
  IDirect3DVertexBuffer8* worldQuad;
  ID3DXEffect* effect;
  IDirect3DTexture8* defaultTexture;
  IDirect3DTexture8* renderTarget;
  IDirect3DSurface8* renderTargetSurface;
  IDirect3DTexture8* outputTexture;  // system memory: receives the image and is saved
  IDirect3DSurface8* outputSurface;
  uint32_t reserved;
  bool compress;
  bool mipmaps;
  bool sceneOpen;  // a job's BeginScene is waiting for its End
};
// Null while no run is open.
extern DistantLandGenState* genState;

struct GenerationErrors {
  const char* lastError;        // what failed; may be null
  const char* lastErrorDetail;  // a fixed text, or detailBuffer with the D3DX text of a result
  char detailBuffer[1024];
  char problemList[4096];
};
extern GenerationErrors genErrors;

// Sets both texts: what failed and the D3DX text of hr.
void SetGenerationError(const char* what, HRESULT hr);
// SetGenerationError, then closes the device; returns 1, the boolean exports' failure.
BYTE FailGeneration(const char* what, HRESULT hr);
// Releases everything the run holds, then the tool device; safe when nothing is open.
void CloseGeneration();
// The reduced build's answer to the generation exports: both texts say it has no generation;
// returns 1, the boolean exports' failure.
BYTE GenerationNotInThisBuild();
