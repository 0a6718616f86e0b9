#pragma once
// What the world and cell texture jobs share: the square render target they draw into, the
// system-memory texture that receives its image (DXT1 or 24-bit, with or without a mip
// chain), and the save as a DDS file.
#include <d3d8.h>

#include <cstdint>

// Creates the render target and the output texture of the run's compress and mipmaps
// options; on failure the run is closed with the matching message and 1 is returned.
BYTE CreateJobTargets(uint32_t size);
// Copies the render target into level 0 of the output and, with mipmaps, makes each
// further level from the one above. Fails with the step's D3D result.
HRESULT CopyRenderTarget();
HRESULT BuildMipChain();
HRESULT SaveOutput(const char* path);
// Ends the job's effect and scene and puts the device's own back buffer back.
void EndJobScene();
void ReleaseJobTargets();
// The job's effect and scene set-up after its targets exist; 1 (run closed) on failure.
BYTE BeginJobScene(DWORD cullMode);
