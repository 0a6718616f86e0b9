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
  // capacity: the most vertices one Draw is given.
  SpriteRenderState(D3DTEXTUREFILTERTYPE filter, UINT capacity) : filter_(filter), capacity_(capacity) {}
  SpriteRenderState(const SpriteRenderState&) = delete;
  SpriteRenderState& operator=(const SpriteRenderState&) = delete;

  // Records the state block and makes the vertex buffer the quads are drawn from. Neither
  // survives a device reset, so the owner releases them in OnLostDevice and creates them
  // again in OnResetDevice.
  HRESULT Create(IDirect3DDevice8* device);
  void Release(IDirect3DDevice8* device);
  bool ready() const { return recorded_; }

  // Save captures the caller's values and sets ours; Restore puts the caller's back.
  HRESULT Save(IDirect3DDevice8* device);
  HRESULT Restore(IDirect3DDevice8* device);

  // Between Save and Restore: draws count vertices as primitives of type. The vertices go
  // through a buffer of our own rather than the runtime's buffer for user-pointer draws, which
  // a runtime may fail to keep straight across a Reset it refuses.
  HRESULT Draw(IDirect3DDevice8* device, D3DPRIMITIVETYPE type, UINT primitives, const SpriteVertex* vertices,
               UINT count);

 private:
  void SetOurs(IDirect3DDevice8* device);

  D3DTEXTUREFILTERTYPE filter_;
  UINT capacity_;
  DWORD block_ = 0;
  bool recorded_ = false;
  IDirect3DVertexBuffer8* buffer_ = nullptr;
};
