/*
 * Carries one image from the render target to a DDS file, with all objects held in genState. A job
 * calls CreateJobTargets, creates its effect, and calls BeginJobScene before it draws. Afterwards
 * EndJobScene, CopyRenderTarget, BuildMipChain, SaveOutput and ReleaseJobTargets follow in that
 * order. The set-up calls close the run themselves on failure, while the copy, mip and save steps
 * just return their result.
 */
#include "tools/d3d8/texture_job.h"

#include "graphics/graphics_state.h"
#include "tools/d3d8/generation_state.h"
#include "tools/d3d8/generation_texts.h"

namespace {

// Takes the pointer by reference and nulls it, so a second release of the same member does
// nothing.
template <class T>
void ReleaseRef(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

const char* OutputFailureText(bool compress, bool mipmaps) {
  if (compress && mipmaps) return gentext::kCreateCompressedMipmapped;
  if (compress) return gentext::kCreateCompressed;
  if (mipmaps) return gentext::kCreateMipmapped;
  return gentext::kCreateSecondTexture;
}

}  // namespace

BYTE CreateJobTargets(uint32_t size) {
  DistantLandGenState& s = *genState;
  HRESULT hr = realDevice->CreateTexture(size, size, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                         &s.renderTarget);
  if (FAILED(hr)) return FailGeneration(gentext::kCreateRenderTarget, hr);
  hr = s.renderTarget->GetSurfaceLevel(0, &s.renderTargetSurface);
  if (FAILED(hr)) return FailGeneration(gentext::kRenderTargetSurface, hr);
  // Level count 0 asks Direct3D for the full chain down to 1x1: a size of 256 gives 9 levels.
  const UINT levels = s.mipmaps ? 0 : 1;
  hr = realDevice->CreateTexture(size, size, levels, 0, s.compress ? D3DFMT_DXT1 : D3DFMT_R8G8B8, D3DPOOL_SYSTEMMEM,
                                 &s.outputTexture);
  // Cards without 24-bit textures save the uncompressed image with a byte of padding.
  if (FAILED(hr) && !s.compress) {
    // Only the uncompressed format has this fallback; a failed DXT1 texture goes straight to the
    // error.
    hr = realDevice->CreateTexture(size, size, levels, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &s.outputTexture);
  }
  if (FAILED(hr)) return FailGeneration(OutputFailureText(s.compress, s.mipmaps), hr);
  hr = s.outputTexture->GetSurfaceLevel(0, &s.outputSurface);
  if (FAILED(hr)) return FailGeneration(gentext::kSecondTextureSurface, hr);
  return 0;
}

BYTE BeginJobScene(DWORD cullMode) {
  DistantLandGenState& s = *genState;
  HRESULT hr = realDevice->SetRenderState(D3DRS_CULLMODE, cullMode);
  if (FAILED(hr)) return FailGeneration(gentext::kSetRenderState, hr);
  hr = realDevice->BeginScene();
  if (FAILED(hr)) return FailGeneration(gentext::kBeginScene, hr);
  // Recorded as soon as BeginScene succeeds, so that the EndScene owed is known even if
  // SetRenderTarget fails next.
  s.sceneOpen = true;
  hr = realDevice->SetRenderTarget(s.renderTargetSurface, nullptr);
  if (FAILED(hr)) return FailGeneration(gentext::kSetRenderTarget, hr);
  return 0;
}

// Both surfaces are size by size, so no filter is needed; D3DX converts the pixels to the output's
// format.
HRESULT CopyRenderTarget() {
  DistantLandGenState& s = *genState;
  return D3DXLoadSurfaceFromSurface(s.outputSurface, nullptr, nullptr, s.renderTargetSurface, nullptr, nullptr,
                                    D3DX_FILTER_NONE, 0);
}

HRESULT BuildMipChain() {
  DistantLandGenState& s = *genState;
  if (!s.mipmaps) return D3D_OK;
  const DWORD levels = s.outputTexture->GetLevelCount();
  // Level 0 must already hold the image. A 4x4 output has 3 levels: the loop makes 2x2 from 4x4,
  // then 1x1 from 2x2.
  for (DWORD level = 1; level < levels; ++level) {
    IDirect3DSurface8* above = nullptr;
    IDirect3DSurface8* below = nullptr;
    HRESULT hr = s.outputTexture->GetSurfaceLevel(level - 1, &above);
    if (SUCCEEDED(hr)) hr = s.outputTexture->GetSurfaceLevel(level, &below);
    if (SUCCEEDED(hr)) {
      hr = D3DXLoadSurfaceFromSurface(below, nullptr, nullptr, above, nullptr, nullptr, D3DX_FILTER_LINEAR, 0);
    }
    // GetSurfaceLevel adds a reference each time, so both are released on every turn, before a
    // failure can leave the loop.
    ReleaseRef(above);
    ReleaseRef(below);
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}

HRESULT SaveOutput(const char* path) {
  if (!path) return D3DERR_INVALIDCALL;
  return D3DXSaveTextureToFileA(path, D3DXIFF_DDS, genState->outputTexture, nullptr);
}

// Unbinding the texture and the render target makes the device drop its references to them, so the
// releases that follow can really free them.
void EndJobScene() {
  DistantLandGenState& s = *genState;
  if (s.effect) s.effect->End();
  realDevice->SetTexture(0, nullptr);
  realDevice->SetRenderTarget(deviceResources.backBuffer, nullptr);
  if (s.sceneOpen) realDevice->EndScene();
  s.sceneOpen = false;
}

// Leaves the members null, ready for another job in the same run. The world job's quad and default
// texture are not included; that job releases them itself.
void ReleaseJobTargets() {
  DistantLandGenState& s = *genState;
  ReleaseRef(s.renderTargetSurface);
  ReleaseRef(s.renderTarget);
  ReleaseRef(s.outputSurface);
  ReleaseRef(s.outputTexture);
  ReleaseRef(s.effect);
}
