// The cell textures: each cell is a sheet of 64 x 64 squares, each blended by the cell
// effect from four source textures and four colours; every finished cell is saved to its
// own file. The render target is not cleared between cells: each cell paints every square.
#include "core/build_variant.h"
#include "graphics/graphics_state.h"
#include "tools/d3d8/generation_state.h"
#include "tools/d3d8/generation_texts.h"
#include "tools/d3d8/texture_job.h"
#include "tools/d3d8/texture_quads.h"

namespace {

// D3DCOLOR holds alpha, red, green and blue from the high byte down; the vector has red first and
// alpha last, each from 0 to 1. 0xFF804000 becomes about (0.502, 0.251, 0, 1).
D3DXVECTOR4 ColourVector(D3DCOLOR c) {
  return D3DXVECTOR4(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                     ((c >> 24) & 0xFF) / 255.0f);
}

// Makes one vertex buffer per square, 64 * 64 = 4096 in all, so drawing a square only means
// binding its buffer. On failure the run is already closed and s points to freed memory, so the
// caller must return at once.
BYTE CreateCellQuads(uint32_t size) {
  DistantLandGenState& s = *genState;
  for (uint32_t r = 0; r < kCellSquares; ++r) {
    for (uint32_t c = 0; c < kCellSquares; ++c) {
      // A reference to the slot in the state: if a later quad fails, CloseGeneration finds and
      // releases the ones made so far.
      IDirect3DVertexBuffer8*& quad = s.cellQuads[CellQuadIndex(c, r)];
      HRESULT hr = realDevice->CreateVertexBuffer(4 * sizeof(CellQuadVertex), D3DUSAGE_WRITEONLY | D3DUSAGE_DONOTCLIP,
                                                  kCellQuadFvf, D3DPOOL_DEFAULT, &quad);
      if (FAILED(hr)) return FailGeneration(gentext::kCreateCellQuad, hr);
      BYTE* bytes = nullptr;
      hr = quad->Lock(0, 0, &bytes, 0);
      if (FAILED(hr)) return FailGeneration(gentext::kLockCellQuad, hr);
      FillCellQuad(c, r, size, reinterpret_cast<CellQuadVertex*>(bytes));
      quad->Unlock();
    }
  }
  return 0;
}

}  // namespace

// Call this once, then Vyr_DL_RenderCellTexture for the squares and Vyr_DL_SaveCellTexture for
// each cell, and Vyr_DL_EndCellTexCreation last. A result of 1 means the whole run was closed, so
// the device has to be created again before another try.
extern "C" BYTE WINAPI Vyr_DL_BeginCellTexCreation(DWORD compress, DWORD mipmaps, DWORD size) {
  if (kReducedBuild) return GenerationNotInThisBuild();
  if (!genState || !realDevice) return FailGeneration(gentext::kCreateCellQuad, D3DERR_INVALIDCALL);
  DistantLandGenState& s = *genState;
  // Only the low byte decides: 0x100 is off and 0x101 is on.
  s.compress = (compress & 0xFF) != 0;
  s.mipmaps = (mipmaps & 0xFF) != 0;
  if (CreateCellQuads(size) || CreateJobTargets(size)) return 1;
  HRESULT hr = D3DXCreateEffectFromFileA(realDevice, gentext::kCellEffectFile, &s.effect, nullptr);
  if (FAILED(hr)) return FailGeneration(gentext::kCellEffect, hr);
  if (BeginJobScene(D3DCULL_CCW)) return 1;
  hr = realDevice->SetVertexShader(kCellQuadFvf);
  if (FAILED(hr)) return FailGeneration(gentext::kVertexFormat, hr);
  UINT passes = 0;
  // Begun once for all cells; drawing a square only applies pass 0 again.
  hr = s.effect->Begin(&passes, 0);
  if (FAILED(hr)) return FailGeneration(gentext::kBeginEffect, hr);
  s.effect->Pass(0);
  return 0;
}

// Paints one square of the current cell. A failure closes the run, and a further call then fails
// at the genState test and replaces the error texts, so they should be fetched before calling
// again.
extern "C" BYTE WINAPI Vyr_DL_RenderCellTexture(IDirect3DTexture8* t1, IDirect3DTexture8* t2, IDirect3DTexture8* t3,
                                                IDirect3DTexture8* t4, D3DCOLOR c1, D3DCOLOR c2, D3DCOLOR c3,
                                                D3DCOLOR c4, DWORD column, DWORD row) {
  if (kReducedBuild) return GenerationNotInThisBuild();
  if (!genState || !genState->effect) return FailGeneration(gentext::kShaderVariables, D3DERR_INVALIDCALL);
  DistantLandGenState& s = *genState;
  IDirect3DTexture8* textures[4] = {t1, t2, t3, t4};
  const D3DCOLOR colours[4] = {c1, c2, c3, c4};
  const char* textureNames[4] = {"t1", "t2", "t3", "t4"};
  const char* colourNames[4] = {"c1", "c2", "c3", "c4"};
  HRESULT hr = D3D_OK;
  for (int i = 0; i < 4; ++i) {
    const D3DXVECTOR4 colour = ColourVector(colours[i]);
    // Or-ing keeps the top bit that FAILED tests, so one failure among the eight calls is enough.
    // The combined number may be a code that none of them returned.
    hr |= s.effect->SetTexture(textureNames[i], textures[i]);
    hr |= s.effect->SetVector(colourNames[i], &colour);
  }
  if (FAILED(hr)) return FailGeneration(gentext::kShaderVariables, hr);
  // A square outside the sheet has no quad to draw with.
  if (column >= kCellSquares || row >= kCellSquares) return FailGeneration(gentext::kSetStreamSource, D3DERR_INVALIDCALL);
  hr = realDevice->SetStreamSource(0, s.cellQuads[CellQuadIndex(column, row)], sizeof(CellQuadVertex));
  if (FAILED(hr)) return FailGeneration(gentext::kSetStreamSource, hr);
  // Our effects take parameter values when a pass is applied.
  hr = s.effect->Pass(0);
  if (FAILED(hr)) return FailGeneration(gentext::kShaderVariables, hr);
  // Two triangles in a strip use four vertices, the number each quad buffer was made for.
  hr = realDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  if (FAILED(hr)) return FailGeneration(gentext::kDrawPrimitive, hr);
  return 0;
}

// To be called once the cell's squares are painted. Each of the three steps has its own message,
// so the error text tells which of them stopped the run.
extern "C" BYTE WINAPI Vyr_DL_SaveCellTexture(const char* path) {
  if (kReducedBuild) return GenerationNotInThisBuild();
  if (!genState || !genState->renderTarget) return FailGeneration(gentext::kCopyRenderTarget, D3DERR_INVALIDCALL);
  HRESULT hr = CopyRenderTarget();
  if (FAILED(hr)) return FailGeneration(gentext::kCopyRenderTarget, hr);
  hr = BuildMipChain();
  if (FAILED(hr)) return FailGeneration(gentext::kMipChain, hr);
  hr = SaveOutput(path);
  if (FAILED(hr)) return FailGeneration(gentext::kSaveTexture, hr);
  return 0;
}

// Does nothing once the run is closed, so a caller may still call it after a failure. genState and
// the device stay alive here; CloseGeneration ends those.
extern "C" void WINAPI Vyr_DL_EndCellTexCreation() {
  if (kReducedBuild || !genState || !genState->renderTarget) return;
  DistantLandGenState& s = *genState;
  // The scene ends before the targets it was drawn to are released.
  EndJobScene();
  ReleaseJobTargets();
  // Taken by reference so the slot itself becomes null; CloseGeneration walks the same array later
  // and would otherwise release each quad twice.
  for (IDirect3DVertexBuffer8*& quad : s.cellQuads) {
    if (quad) quad->Release();
    quad = nullptr;
  }
}
