/*
 * Keeps the device states for sprite drawing and swaps them with the caller's through one state
 * block. SetOurs serves twice: inside Create its calls are recorded, which fixes the list of
 * states the block covers, and inside Save they take effect. The order is Create, then Save, Draw
 * and Restore as often as needed, then Release. recorded_ stands for the block and the vertex
 * buffer together, and the other methods check it before touching either.
 */
#include "sprite_render_state.h"

#include <cstring>

namespace {

struct RenderStateValue {
  D3DRENDERSTATETYPE state;
  DWORD value;
};

// Plain alpha blending over the target, without depth, stencil, fog or lighting. A source alpha of
// 0.25 gives a quarter of the sprite and three quarters of what was there.
const RenderStateValue kRenderStates[] = {
    {D3DRS_ZENABLE, D3DZB_FALSE},
    {D3DRS_ZWRITEENABLE, FALSE},
    {D3DRS_ALPHATESTENABLE, FALSE},
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_CULLMODE, D3DCULL_NONE},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_LIGHTING, FALSE},
    {D3DRS_FOGENABLE, FALSE},
    {D3DRS_SPECULARENABLE, FALSE},
    {D3DRS_STENCILENABLE, FALSE},
    {D3DRS_CLIPPING, TRUE},
    {D3DRS_CLIPPLANEENABLE, 0},
    {D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
    {D3DRS_WRAP0, 0},
    {D3DRS_EDGEANTIALIAS, FALSE},
    {D3DRS_COLORWRITEENABLE, 0xF},
};

struct StageStateValue {
  DWORD stage;
  D3DTEXTURESTAGESTATETYPE state;
  DWORD value;
};

// Stage 0 multiplies texel by vertex colour, so opaque white leaves the texture unchanged; stage 1
// ends the chain. Clamping stops filtering at the quad's edges from wrapping to the opposite side.
const StageStateValue kStageStates[] = {
    {0, D3DTSS_COLOROP, D3DTOP_MODULATE},
    {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
    {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
    {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
    {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    {0, D3DTSS_TEXCOORDINDEX, 0},
    {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
    {0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP},
    {0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP},
    {0, D3DTSS_MIPFILTER, D3DTEXF_NONE},
    {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
    {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
};

}  // namespace

// A state that drawing changes must be set here, or the block will not cover it and the caller's
// value is lost.
void SpriteRenderState::SetOurs(IDirect3DDevice8* device) {
  for (const RenderStateValue& s : kRenderStates) device->SetRenderState(s.state, s.value);
  for (const StageStateValue& s : kStageStates)
    device->SetTextureStageState(s.stage, s.state, s.value);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, filter_);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, filter_);
  // The null is a placeholder: recording it puts the stage 0 texture in the block, so the caller's
  // texture returns after a sprite's was bound.
  device->SetTexture(0, nullptr);
  device->SetVertexShader(kSpriteVertexFvf);
  device->SetPixelShader(0);
  // Recording stream 0 brings the caller's stream back after ours was bound for drawing.
  device->SetStreamSource(0, nullptr, 0);
}

HRESULT SpriteRenderState::Create(IDirect3DDevice8* device) {
  if (recorded_) return D3D_OK;
  HRESULT hr = device->CreateVertexBuffer(capacity_ * sizeof(SpriteVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                          kSpriteVertexFvf, D3DPOOL_DEFAULT, &buffer_);
  if (FAILED(hr)) return hr;
  // From here to EndStateBlock the Set calls are recorded into the block instead of changing the
  // device.
  hr = device->BeginStateBlock();
  if (FAILED(hr)) {
    // Undone by hand because Release returns early while recorded_ is false.
    buffer_->Release();
    buffer_ = nullptr;
    return hr;
  }
  SetOurs(device);
  DWORD block = 0;
  hr = device->EndStateBlock(&block);
  if (FAILED(hr)) {
    buffer_->Release();
    buffer_ = nullptr;
    return hr;
  }
  block_ = block;
  recorded_ = true;
  return D3D_OK;
}

void SpriteRenderState::Release(IDirect3DDevice8* device) {
  if (!recorded_) return;
  device->DeleteStateBlock(block_);
  block_ = 0;
  buffer_->Release();
  buffer_ = nullptr;
  recorded_ = false;
}

HRESULT SpriteRenderState::Draw(IDirect3DDevice8* device, D3DPRIMITIVETYPE type, UINT primitives,
                                const SpriteVertex* vertices, UINT count) {
  if (!recorded_ || count > capacity_) return D3DERR_INVALIDCALL;
  BYTE* data = nullptr;
  // The whole buffer is discarded and refilled from the start for each draw, so vertices the
  // device may still be reading are not overwritten.
  HRESULT hr = buffer_->Lock(0, count * sizeof(SpriteVertex), &data, D3DLOCK_DISCARD);
  if (FAILED(hr)) return hr;
  std::memcpy(data, vertices, count * sizeof(SpriteVertex));
  buffer_->Unlock();
  device->SetStreamSource(0, buffer_, sizeof(SpriteVertex));
  return device->DrawPrimitive(type, 0, primitives);
}

HRESULT SpriteRenderState::Save(IDirect3DDevice8* device) {
  if (!recorded_) return D3DERR_INVALIDCALL;
  // Capture must precede SetOurs, since it refreshes the block with whatever the device holds at
  // that moment.
  HRESULT hr = device->CaptureStateBlock(block_);
  if (FAILED(hr)) return hr;
  SetOurs(device);
  return D3D_OK;
}

HRESULT SpriteRenderState::Restore(IDirect3DDevice8* device) {
  if (!recorded_) return D3DERR_INVALIDCALL;
  // Applies what the last Save captured; before a first Save the block holds only the sprite's own
  // values.
  return device->ApplyStateBlock(block_);
}
