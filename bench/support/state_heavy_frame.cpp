/*
 * Draws a fixed, repeatable load of many state changes around one-triangle draws. The constructor
 * makes the textures, the triangle and the matrices once, so that Draw only issues device calls
 * and counts them. The device pointer is borrowed without a reference, so the device must outlive
 * this object.
 */
#include "support/state_heavy_frame.h"

#include <cstring>

#include "support/device_work.h"

namespace bench {
namespace {

// The field order is the one kFvf prescribes: position, diffuse colour, then one texture
// coordinate pair.
struct Vertex {
  float x, y, z;
  DWORD colour;
  float u, v;
};
constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

D3DMATRIX Matrix(float tx, float ty, float tz, float s) {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = s;
  m._44 = 1;
  m._41 = tx;
  m._42 = ty;
  m._43 = tz;
  return m;
}

}  // namespace

StateHeavyFrame::StateHeavyFrame(IDirect3DDevice8* device) : device_(device) {
  for (auto& t : textures_) {
    device_->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t);
    D3DLOCKED_RECT lr{};
    if (t && SUCCEEDED(t->LockRect(0, &lr, nullptr, 0))) {
      for (int y = 0; y < 64; ++y) {
        // Rows are stepped by Pitch, which may be larger than the 256 bytes of 64 texels.
        auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(lr.pBits) + y * lr.Pitch);
        // x * 4 reaches at most 63 * 4 = 252, so red and green stay within their bytes.
        for (int x = 0; x < 64; ++x) row[x] = 0xFF000000u | (x * 4 << 16) | (y * 4 << 8) | 0x80;
      }
      t->UnlockRect(0);
    }
  }
  device_->CreateVertexBuffer(3 * sizeof(Vertex), D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED, &vertices_);
  BYTE* data = nullptr;
  if (vertices_ && SUCCEEDED(vertices_->Lock(0, 0, &data, 0))) {
    const Vertex tri[3] = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {1, 0, 0, 0xFFFF8080, 1, 0}, {0, 1, 0, 0xFF8080FF, 0, 1}};
    std::memcpy(data, tri, sizeof(tri));
    vertices_->Unlock();
  }
  for (int i = 0; i < kWorldMatrices; ++i) {
    // An 8 by 8 grid: i = 63 gives column 7, row 7, so x = 6 and y = 4.5.
    world_[i] = Matrix(-8.0f + (i % 8) * 2.0f, -6.0f + (i / 8) * 1.5f, 20.0f, 0.4f);
  }
  view_ = Matrix(0, 0, 0, 1);
  projection_ = Matrix(0, 0, 0, 1);
  projection_._11 = 1.3f;
  projection_._22 = 1.73f;
  // Depth comes out as (z - 1) / z: the objects at z = 20 land at 19 / 20 = 0.95.
  projection_._33 = 1.0f;
  projection_._34 = 1.0f;
  projection_._43 = -1.0f;
  projection_._44 = 0.0f;
}

StateHeavyFrame::~StateHeavyFrame() {
  for (auto* t : textures_) {
    if (t) t->Release();
  }
  if (vertices_) vertices_->Release();
}

long StateHeavyFrame::Draw() {
  long calls = 0;
  IDirect3DDevice8* d = device_;
  for (int s = 0; s < kFrameScenes; ++s) {
    d->BeginScene();
    // Only the first scene clears the colour, so later scenes draw over the same picture with
    // fresh depth.
    d->Clear(0, nullptr, s == 0 ? D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER : D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
    d->SetTransform(D3DTS_VIEW, &view_);
    d->SetTransform(D3DTS_PROJECTION, &projection_);
    d->SetVertexShader(kFvf);
    d->SetStreamSource(0, vertices_, sizeof(Vertex));
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Fog distances are passed as the bits of a float: 32.0 here and 512.0 below.
    d->SetRenderState(D3DRS_FOGSTART, 0x42000000);
    d->SetRenderState(D3DRS_FOGEND, 0x44000000);
    calls += 9;
    for (int i = 0; i < kFrameObjectsPerScene; ++i) {
      d->SetTransform(D3DTS_WORLD, &world_[i % kWorldMatrices]);
      d->SetRenderState(D3DRS_ZWRITEENABLE, (i & 1) ? TRUE : FALSE);
      d->SetRenderState(D3DRS_ALPHABLENDENABLE, (i % 3) == 0);
      d->SetRenderState(D3DRS_CULLMODE, (i & 2) ? D3DCULL_NONE : D3DCULL_CCW);
      // Large i carries into the top byte, but the OR keeps it at FF; the lower 24 bits differ for
      // every object.
      d->SetRenderState(D3DRS_AMBIENT, 0xFF000000u | (i * 0x010203u));
      d->SetTexture(0, textures_[i % kTextures]);
      // Both filter calls repeat the same value for each object, so the frame also holds redundant
      // state calls.
      d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
      d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
      d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
      calls += 9;
    }
    d->EndScene();
    calls += 1;
  }
  d->Present(nullptr, nullptr, nullptr, nullptr);
  // In all 4 * (9 + 500 * 9 + 1) + 1 = 18041 calls; the counts above must follow any call added or
  // removed.
  return calls + 1;
}

void StateHeavyFrame::Finish() { FinishDeviceWork(device_); }

}  // namespace bench
