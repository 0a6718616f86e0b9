/*
 * Draws textured quads in screen space on the CPU-transformed path: Draw builds a matrix from
 * scale, rotation and offset, DrawTransform turns it into four finished vertices, and
 * SpriteRenderState uploads and draws them. Begin saves the caller's device state and End restores
 * it; a draw outside such a pair opens and closes its own. Around a device reset, OnLostDevice
 * must run first to free the device objects and OnResetDevice afterwards to make them again.
 */
#include <new>

#include "com_object.h"
#include "d3dx8core.h"
#include "sprite_render_state.h"

// {CDAD5FDB-8B00-4542-88CE-046B1A53ADF4}
EXTERN_C const GUID IID_ID3DXSprite = {
    0xcdad5fdb, 0x8b00, 0x4542, {0x88, 0xce, 0x04, 0x6b, 0x1a, 0x53, 0xad, 0xf4}};

namespace {

class Sprite final : public ComObject<ID3DXSprite, IID_ID3DXSprite> {
 public:
  // Four vertices are enough, since each draw sends a single quad.
  explicit Sprite(IDirect3DDevice8* device) : device_(device), state_(D3DTEXF_LINEAR, 4) {
    device_->AddRef();
  }
  ~Sprite() {
    // The state block is deleted through the device, so this comes before the device reference is
    // dropped.
    state_.Release(device_);
    device_->Release();
  }
  HRESULT Init() { return state_.Create(device_); }


  HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** device) override {
    if (!device) return D3DERR_INVALIDCALL;
    // The reference added here belongs to the caller, who must release it.
    device_->AddRef();
    *device = device_;
    return D3D_OK;
  }

  HRESULT STDMETHODCALLTYPE Begin() override {
    // A second Begin must not save again, or the sprite's own states would be captured as the
    // caller's. Calls are not counted: one End closes the scope.
    if (begun_) return D3D_OK;
    HRESULT hr = state_.Save(device_);
    if (FAILED(hr)) return hr;
    begun_ = true;
    return D3D_OK;
  }
  HRESULT STDMETHODCALLTYPE End() override {
    if (!begun_) return D3DERR_INVALIDCALL;
    // Cleared before restoring, so the scope is closed even if Restore fails.
    begun_ = false;
    return state_.Restore(device_);
  }

  HRESULT STDMETHODCALLTYPE Draw(IDirect3DTexture8* texture, const RECT* sourceRect,
                                 const D3DXVECTOR2* scaling, const D3DXVECTOR2* rotationCentre,
                                 FLOAT rotation, const D3DXVECTOR2* translation,
                                 D3DCOLOR colour) override {
    D3DXVECTOR2 scale = scaling ? *scaling : D3DXVECTOR2(1, 1);
    D3DXVECTOR2 centre = rotationCentre ? *rotationCentre : D3DXVECTOR2(0, 0);
    D3DXVECTOR2 offset = translation ? *translation : D3DXVECTOR2(0, 0);
    D3DXMATRIX s, toCentre, r, fromCentre, t;
    D3DXMatrixScaling(&s, scale.x, scale.y, 1);
    D3DXMatrixTranslation(&toCentre, -centre.x, -centre.y, 0);
    D3DXMatrixRotationZ(&r, rotation);
    D3DXMatrixTranslation(&fromCentre, centre.x, centre.y, 0);
    D3DXMatrixTranslation(&t, offset.x, offset.y, 0);
    // Applied left to right, so the centre is measured in scaled pixels. Point (10,5) at scale 2
    // is (20,10); centre (10,10) makes it (10,0), a quarter turn (0,10), moving back (10,20), and
    // offset (5,0) ends at (15,20).
    D3DXMATRIX transform = s * toCentre * r * fromCentre * t;
    return DrawTransform(texture, sourceRect, &transform, colour);
  }

  HRESULT STDMETHODCALLTYPE DrawTransform(IDirect3DTexture8* texture, const RECT* sourceRect,
                                          const D3DXMATRIX* transform, D3DCOLOR colour) override {
    if (!texture || !transform) return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc{};
    HRESULT hr = texture->GetLevelDesc(0, &desc);
    if (FAILED(hr)) return hr;
    if (desc.Width == 0 || desc.Height == 0) return D3DERR_INVALIDCALL;
    RECT source = {0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    if (sourceRect) source = *sourceRect;
    float w = static_cast<float>(source.right - source.left);
    float h = static_cast<float>(source.bottom - source.top);
    // Pixel edges become fractions of the top level: 16 to 48 in a texture 64 wide gives a quad 32
    // wide with u from 0.25 to 0.75.
    float u0 = source.left / static_cast<float>(desc.Width);
    float u1 = source.right / static_cast<float>(desc.Width);
    float v0 = source.top / static_cast<float>(desc.Height);
    float v1 = source.bottom / static_cast<float>(desc.Height);

    // Strip order is top left, top right, bottom left, bottom right, so the two triangles share
    // the middle pair.
    SpriteVertex quad[4] = {
        Corner(*transform, 0, 0, colour, u0, v0),
        Corner(*transform, w, 0, colour, u1, v0),
        Corner(*transform, 0, h, colour, u0, v1),
        Corner(*transform, w, h, colour, u1, v1),
    };
    bool ownScope = !begun_;
    if (ownScope) {
      hr = Begin();
      if (FAILED(hr)) return hr;
    }
    // Has to follow Begin, because saving the state also clears the stage 0 texture.
    device_->SetTexture(0, texture);
    hr = state_.Draw(device_, D3DPT_TRIANGLESTRIP, 2, quad, 4);
    if (ownScope) End();
    return hr;
  }

  HRESULT STDMETHODCALLTYPE OnLostDevice() override {
    // End needs the state block that the next line deletes, so an open scope is closed first.
    if (begun_) End();
    state_.Release(device_);
    return D3D_OK;
  }
  HRESULT STDMETHODCALLTYPE OnResetDevice() override { return state_.Create(device_); }

 private:
  static SpriteVertex Corner(const D3DXMATRIX& m, float x, float y, D3DCOLOR colour, float u,
                             float v) {
    // Only the 2D part of the matrix is used; its z and w terms have no effect on the quad.
    float px = x * m._11 + y * m._21 + m._41;
    float py = x * m._12 + y * m._22 + m._42;
    // Pixel centres sit on integer coordinates: the half-pixel shift maps texels 1:1.
    return {px - 0.5f, py - 0.5f, 0.0f, 1.0f, colour, u, v};
  }

  IDirect3DDevice8* device_;
  SpriteRenderState state_;
  bool begun_ = false;
};

}  // namespace

HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice8* device, LPD3DXSPRITE* out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (!device) return D3DERR_INVALIDCALL;
  Sprite* sprite = new (std::nothrow) Sprite(device);
  if (!sprite) return E_OUTOFMEMORY;
  HRESULT hr = sprite->Init();
  if (FAILED(hr)) {
    // out is still null here, and the destructor's state_.Release does nothing when Create has
    // failed.
    sprite->Release();
    return hr;
  }
  *out = sprite;
  return D3D_OK;
}
