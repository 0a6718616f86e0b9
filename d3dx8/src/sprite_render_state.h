#pragma once
// The device state that screen-space textured quads (sprites and glyphs) need, and a state
// block holding exactly the states it changes, so the caller's values come back afterwards.
#include <d3d8.h>

// Pretransformed, coloured, textured: no transforms, lights or shaders involved.
struct SpriteVertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
  float u, v;
};
constexpr DWORD kSpriteVertexFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class SpriteRenderState {
 public:
  explicit SpriteRenderState(D3DTEXTUREFILTERTYPE filter) : filter_(filter) {}
  SpriteRenderState(const SpriteRenderState&) = delete;
  SpriteRenderState& operator=(const SpriteRenderState&) = delete;

  // Records the state block. State blocks do not survive a device reset, so the owner
  // releases it in OnLostDevice and creates it again in OnResetDevice.
  HRESULT Create(IDirect3DDevice8* device);
  void Release(IDirect3DDevice8* device);
  bool ready() const { return recorded_; }

  // Save captures the caller's values and sets ours; Restore puts the caller's back.
  HRESULT Save(IDirect3DDevice8* device);
  HRESULT Restore(IDirect3DDevice8* device);

 private:
  void SetOurs(IDirect3DDevice8* device);

  D3DTEXTUREFILTERTYPE filter_;
  DWORD block_ = 0;
  bool recorded_ = false;
};
