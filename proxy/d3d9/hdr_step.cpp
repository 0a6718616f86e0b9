// The brightness of the finished frame's centre, once per frame: the centre is shrunk through
// a chain of render targets to one pixel, which is read back.
#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "d3d9/d3d9_messages.h"
#include "d3d9/hdr_rules.h"
#include "graphics/graphics_state.h"
#include "graphics/hdr.h"
#include "graphics/shader_variables.h"

namespace {

struct HdrState {
  bool ready;  // the chain below exists
  IDirect3DSurface9* chain[hdr::kChainLength];
  IDirect3DSurface9* last;  // 1 x 1, lockable
  RECT centre;
  float reaction;
  DWORD lastTick;
};
HdrState state;

void CreateChain() {
  HdrState& h = state;
  D3DSURFACE_DESC bb{};
  if (!deviceResources.backBuffer || FAILED(deviceResources.backBuffer->GetDesc(&bb))) ShowFatalError(msg::kHdrChainFailed);
  const hdr::Centre c = hdr::CentreOf(bb.Width, bb.Height);
  h.centre = RECT{c.left, c.top, c.right, c.bottom};
  for (int i = 0; i < hdr::kChainLength; ++i) {
    const UINT side = hdr::ChainSide(i);
    if (FAILED(realDevice->CreateRenderTarget(side, side, bb.Format, D3DMULTISAMPLE_NONE, 0, FALSE, &h.chain[i],
                                              nullptr))) {
      ShowFatalError(msg::kHdrChainFailed);
    }
  }
  if (FAILED(realDevice->CreateRenderTarget(1, 1, bb.Format, D3DMULTISAMPLE_NONE, 0, TRUE, &h.last, nullptr))) {
    ShowFatalError(msg::kHdrChainFailed);
  }
}

bool MeasureCentre(float* measured) {
  HdrState& h = state;
  realDevice->StretchRect(deviceResources.backBuffer, &h.centre, h.chain[0], nullptr, D3DTEXF_LINEAR);
  for (int i = 0; i + 1 < hdr::kChainLength; ++i) {
    realDevice->StretchRect(h.chain[i], nullptr, h.chain[i + 1], nullptr, D3DTEXF_LINEAR);
  }
  realDevice->StretchRect(h.chain[hdr::kChainLength - 1], nullptr, h.last, nullptr, D3DTEXF_LINEAR);
  D3DLOCKED_RECT locked{};
  if (FAILED(h.last->LockRect(&locked, nullptr, D3DLOCK_READONLY)) || !locked.pBits) return false;
  const uint8_t* b = static_cast<const uint8_t*>(locked.pBits);
  *measured = hdr::Measured(b[0], b[1], b[2]);
  h.last->UnlockRect();
  return true;
}

}  // namespace

void RunHdrStep(DWORD now) {
  HdrState& h = state;
  // Between a Reset the runtime refused and the next there is no back buffer to measure.
  if (!realDevice || deviceResources.lost) return;
  float seconds = static_cast<float>(now - h.lastTick) * 0.001f;
  h.lastTick = now;
  if (!h.ready) {
    // A new chain starts the adapted value from nothing, with no time passed.
    shaderVariables.hdr = D3DXVECTOR4(0, 0, 0, 0);
    seconds = 0;
    h.ready = true;
    h.reaction = settings.hdrReactionSpeed * 0.1f;
    CreateChain();
  }
  float measured = 0;
  if (!MeasureCentre(&measured)) return;
  const float adapted = hdr::Adapted(shaderVariables.hdr.x, measured, h.reaction, seconds);
  shaderVariables.hdr = D3DXVECTOR4(adapted, adapted, adapted, measured);
}

void ReleaseHdrSurfaces() {
  HdrState& h = state;
  for (IDirect3DSurface9*& s : h.chain) {
    if (s) s->Release();
    s = nullptr;
  }
  if (h.last) h.last->Release();
  h.last = nullptr;
  h.ready = false;
}
