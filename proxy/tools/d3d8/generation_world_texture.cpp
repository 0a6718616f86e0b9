// The world texture: tiles of image files (or the default cell texture) drawn where the
// settings program places them, saved as "world.dds".
#include "core/build_variant.h"
#include "graphics/graphics_state.h"
#include "tools/d3d8/generation_state.h"
#include "tools/d3d8/generation_texts.h"
#include "tools/d3d8/texture_job.h"
#include "tools/d3d8/texture_quads.h"

namespace {

// Asks for a single mip level and takes size and format from the file. The caller owns the texture
// and must release it.
HRESULT LoadImageTexture(const char* path, IDirect3DTexture8** texture) {
  return D3DXCreateTextureFromFileExA(realDevice, path, D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN,
                                      D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, texture);
}

// Returns 0 on success. On failure the run is already closed, so the caller must return without
// touching the state again.
BYTE CreateWorldQuad() {
  DistantLandGenState& s = *genState;
  HRESULT hr = realDevice->CreateVertexBuffer(4 * sizeof(WorldQuadVertex), D3DUSAGE_WRITEONLY | D3DUSAGE_DONOTCLIP,
                                              kWorldQuadFvf, D3DPOOL_DEFAULT, &s.worldQuad);
  if (FAILED(hr)) return FailGeneration(gentext::kCreateWorldQuad, hr);
  BYTE* bytes = nullptr;
  hr = s.worldQuad->Lock(0, 0, &bytes, 0);
  if (FAILED(hr)) return FailGeneration(gentext::kLockWorldQuad, hr);
  FillWorldQuad(reinterpret_cast<WorldQuadVertex*>(bytes));
  s.worldQuad->Unlock();
  return 0;
}

}  // namespace

// Sets up the job and, on success, leaves the scene and the effect's pass open for the tile calls.
// The targets come before BeginJobScene, which binds their surface, and the effect before Frac is
// set in it. Each failure returns at once, because FailGeneration has closed the run that s refers
// to.
extern "C" BYTE WINAPI Vyr_DL_BeginWorldTexCreation(float frac, DWORD compress, DWORD mipmaps, DWORD size) {
  if (kReducedBuild) return GenerationNotInThisBuild();
  if (!genState || !realDevice) return FailGeneration(gentext::kCreateWorldQuad, D3DERR_INVALIDCALL);
  DistantLandGenState& s = *genState;
  // Only the low byte counts: 1 switches the option on, 0x100 leaves it off. Both flags must be
  // set before CreateJobTargets, which reads them.
  s.compress = (compress & 0xFF) != 0;
  s.mipmaps = (mipmaps & 0xFF) != 0;
  if (CreateWorldQuad() || CreateJobTargets(size)) return 1;
  HRESULT hr = D3DXCreateEffectFromFileA(realDevice, gentext::kWorldEffectFile, &s.effect, nullptr);
  if (FAILED(hr)) return FailGeneration(gentext::kWorldEffect, hr);
  if (BeginJobScene(D3DCULL_CW)) return 1;
  hr = realDevice->SetStreamSource(0, s.worldQuad, sizeof(WorldQuadVertex));
  if (FAILED(hr)) return FailGeneration(gentext::kSetStreamSource, hr);
  hr = s.effect->SetFloat("Frac", frac);
  if (FAILED(hr)) return FailGeneration(gentext::kShaderVariables, hr);
  UINT passes = 0;
  hr = s.effect->Begin(&passes, 0);
  if (FAILED(hr)) return FailGeneration(gentext::kBeginEffect, hr);
  hr = s.effect->Pass(0);
  if (FAILED(hr)) return FailGeneration(gentext::kBeginPass, hr);
  hr = LoadImageTexture(gentext::kDefaultTextureFile, &s.defaultTexture);
  if (FAILED(hr)) return FailGeneration(gentext::kLoadDefaultTexture, hr);
  return 0;
}

// Draws one tile into the scene that the Begin call left open. A null path selects the default
// texture, but a path that fails to load ends the run instead of falling back to it.
extern "C" BYTE WINAPI Vyr_DL_RenderWorldTexture(const char* path, float x, float y) {
  if (kReducedBuild) return GenerationNotInThisBuild();
  if (!genState || !genState->effect) return FailGeneration(gentext::kSetTexture, D3DERR_INVALIDCALL);
  DistantLandGenState& s = *genState;
  IDirect3DTexture8* tile = nullptr;
  if (path) {
    const HRESULT hr = LoadImageTexture(path, &tile);
    if (FAILED(hr)) return FailGeneration(gentext::kLoadTileTexture, hr);
  }
  HRESULT hr = realDevice->SetTexture(0, tile ? tile : s.defaultTexture);
  if (SUCCEEDED(hr)) {
    const D3DXVECTOR4 position(x, y, 0.5f, 1.0f);
    hr = s.effect->SetVector("Pos", &position);
    // Our effects take parameter values when a pass is applied.
    if (SUCCEEDED(hr)) hr = s.effect->Pass(0);
    if (FAILED(hr)) {
      // The tile goes before FailGeneration closes the device it was created on.
      if (tile) tile->Release();
      return FailGeneration(gentext::kShaderVariables, hr);
    }
    hr = realDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    // The device holds its own reference to the bound texture, so ours can be dropped right after
    // the draw.
    if (tile) tile->Release();
    if (FAILED(hr)) return FailGeneration(gentext::kDrawPrimitive, hr);
    return 0;
  }
  if (tile) tile->Release();
  return FailGeneration(gentext::kSetTexture, hr);
}

// Does nothing if a failure has already closed the run. The scene is ended first, so that drawing
// is finished and the target unbound before it is copied. The run itself stays open.
extern "C" void WINAPI Vyr_DL_EndWorldTexCreation() {
  if (kReducedBuild || !genState || !genState->renderTarget) return;
  DistantLandGenState& s = *genState;
  EndJobScene();
  // Each step needs the one before it: the mip chain grows from the copied level 0, and the file
  // is written only if both succeeded.
  if (SUCCEEDED(CopyRenderTarget()) && SUCCEEDED(BuildMipChain())) SaveOutput(gentext::kWorldTextureFile);
  ReleaseJobTargets();
  if (s.defaultTexture) s.defaultTexture->Release();
  if (s.worldQuad) s.worldQuad->Release();
  // Cleared so that closing the run later does not release them a second time.
  s.defaultTexture = nullptr;
  s.worldQuad = nullptr;
}
