// One frame's distant land: the world mesh with its far projection, a depth clear, the grid
// of cells with the near one, then a second depth clear so that everything the game draws
// afterwards lies in front of it. Results are not examined: a failed call leaves that piece
// undrawn and the frame goes on.
#include "core/build_variant.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "distantland/distant_mesh_format.h"
#include "distantland/distant_projections.h"
#include "graphics/camera.h"
#include "graphics/graphics_state.h"
#include "graphics/sun_light.h"
#include "graphics/script_overrides.h"

namespace {

DistantLandState& dl = distantLandState;
constexpr DWORD kSunLight = 6;

Matrix16 ToMatrix16(const D3DXMATRIX& m) {
  Matrix16 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out.m[r][c] = m.m[r][c];
  }
  return out;
}

D3DXMATRIX FromMatrix16(const Matrix16& m) {
  D3DXMATRIX out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out.m[r][c] = m.m[r][c];
  }
  return out;
}

void SetWorldViewProj(const D3DXMATRIX& world, const D3DXMATRIX& projection) {
  D3DXMATRIX m;
  D3DXMatrixMultiply(&m, &world, &frame.viewMatrix);
  D3DXMatrixMultiply(&m, &m, &projection);
  dl.effect->SetMatrix("worldviewproj", &m);
}

// The builds without the device proxy's sun capture read the game's sun from the device.
void SetSun() {
  if (!kReducedBuild) {
    dl.effect->SetVector("SunVec", &CurrentSunVec());
    dl.effect->SetVector("SunCol", &frame.sunCol);
    dl.effect->SetVector("SunAmb", &frame.sunAmb);
    return;
  }
  D3DLight sun{};
  if (FAILED(realDevice->GetLight(kSunLight, &sun))) return;
  D3DXVECTOR4 direction(sun.Direction.x, sun.Direction.y, sun.Direction.z, 1.0f);
  D3DXVECTOR4 colour(sun.Diffuse.r, sun.Diffuse.g, sun.Diffuse.b, 1.0f);
  dl.effect->SetVector("SunVec", &direction);
  dl.effect->SetVector("SunCol", &colour);
}

void DrawWorldMesh() {
  realDevice->SetTexture(0, dl.worldPiece.texture);
  SetIndexBuffer(dl.worldIndices);
  SetVertexStream(0, dl.worldPiece.vertices, sizeof(DistantVertex));
  DrawIndexed(D3DPT_TRIANGLELIST, 0, 0, dl.worldVertexCount, 0, dl.worldTriangleCount);
}

void DrawCells() {
  const int side = dl.grid.Side();
  for (int c = 0; c < side; ++c) {
    for (int r = 0; r < side; ++r) {
      const DistantMesh& slot = dl.grid.At(c, r);
      if (!slot.loaded) continue;
      SetWorldViewProj(slot.world, dl.cellProjection);
      CommitEffectPass(dl.effect, 0);
      const DistantMesh& piece = slot.texture ? slot : dl.defaultPiece;
      realDevice->SetTexture(0, piece.texture);
      SetVertexStream(0, piece.vertices, sizeof(DistantVertex));
      DrawIndexed(D3DPT_TRIANGLELIST, 0, 0, kCellVertexCount, 0, kCellTriangleCount);
    }
  }
}

void ClearDepth() { realDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0); }

}  // namespace

void RefreshDistantProjections() {
  // The radius the grid was loaded with: it is read once.
  const DistantProjections p =
      MakeDistantProjections(ToMatrix16(frame.projMatrix), static_cast<uint8_t>(dl.grid.radius));
  dl.cellProjection = FromMatrix16(p.cells);
  dl.worldProjection = FromMatrix16(p.world);
}

void DrawDistantLand() {
  // Between a Reset the runtime refused and the next, nothing can be loaded onto the device.
  if (deviceResources.lost) return;
  if (!dl.loaded) LoadDistantLand();
  if (!frame.renderingToBackBuffer) return;
  if (!dl.distantFogApplied) ApplyDistantFog();
  if (frame.zoomEnabled || frame.zoomEnabled != dl.lastZoomEnabled) RefreshDistantProjections();
  dl.lastZoomEnabled = frame.zoomEnabled;
  dl.grid.cameraTested = false;

  SetWorldViewProj(dl.worldPiece.world, dl.worldProjection);
  SetSun();
  dl.effect->SetVector("EyePos", &CurrentEyePos());
  // The 32-byte vertices by their format; the effect's Direct3D 8 form declares them itself.
  VertexProcessing processing{};
  SaveVertexProcessing(&processing);
  SetVertexFormat(kDistantVertexFvf);
  UINT passes = 0;
  dl.effect->Begin(&passes, 0);
  BeginEffectPass(dl.effect, 0);
  if (settings.fogEnabled) {
    realDevice->SetRenderState(D3DRS_FOGENABLE, settings.fogEnabled);
    realDevice->SetRenderState(D3DRS_FOGCOLOR, overrides.fogColourOverride.colour);
  }
  DrawWorldMesh();
  SetIndexBuffer(dl.cellIndexBuffer);
  ClearDepth();
  DrawCells();
  EndEffectPass(dl.effect);
  dl.effect->End();
  RestoreVertexProcessing(&processing);
  ClearDepth();
}
