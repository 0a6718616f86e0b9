// CreateTexture and the four draws of the DeviceProxy: with marker textures on, the texture
// the game creates for a marker file is a MarkerTexture, and while a marker's effect has
// several passes each of the game's draws runs once per pass.
#include "core/build_variant.h"
#include "core/graphics_settings.h"
#include "graphics/device_proxy.h"
#include "graphics/graphics_state.h"
#include "graphics/marker_texture.h"
#include "graphics/script_resources.h"

namespace {

bool MarkersOn() { return !kReducedBuild && settings.markerTextures; }

// The passes' results ORed, as one result for the game.
template <class Draw>
HRESULT EveryPass(ID3DXEffect* effect, Draw draw) {
  HRESULT all = D3D_OK;
  for (UINT i = 0; i < scriptResources.markerPassCount; ++i) {
    effect->Pass(i);
    all |= draw();
  }
  return all;
}

}  // namespace

HRESULT STDMETHODCALLTYPE DeviceProxy::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                                     D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) {
  if (!Current()) return real->CreateTexture(width, height, levels, usage, format, pool, texture);
  if (MarkersOn() && CreatePendingMarker(width, height, texture)) return D3D_OK;
  return realDevice->CreateTexture(width, height, levels, usage, format, pool, texture);
}

HRESULT STDMETHODCALLTYPE DeviceProxy::DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) {
  if (!Current()) return real->DrawPrimitive(type, start, count);
  ID3DXEffect* effect = MarkersOn() ? MultiPassMarkerEffect() : nullptr;
  if (!effect) return realDevice->DrawPrimitive(type, start, count);
  return EveryPass(effect, [&] { return realDevice->DrawPrimitive(type, start, count); });
}

HRESULT STDMETHODCALLTYPE DeviceProxy::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices,
                                                            UINT startIndex, UINT count) {
  if (!Current()) return real->DrawIndexedPrimitive(type, minIndex, vertices, startIndex, count);
  ID3DXEffect* effect = MarkersOn() ? MultiPassMarkerEffect() : nullptr;
  // Indexed draws take the first pass only.
  if (effect) effect->Pass(0);
  return realDevice->DrawIndexedPrimitive(type, minIndex, vertices, startIndex, count);
}

HRESULT STDMETHODCALLTYPE DeviceProxy::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data,
                                                       UINT stride) {
  if (!Current()) return real->DrawPrimitiveUP(type, count, data, stride);
  ID3DXEffect* effect = MarkersOn() ? MultiPassMarkerEffect() : nullptr;
  if (!effect) return realDevice->DrawPrimitiveUP(type, count, data, stride);
  return EveryPass(effect, [&] { return realDevice->DrawPrimitiveUP(type, count, data, stride); });
}

HRESULT STDMETHODCALLTYPE DeviceProxy::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices,
                                                              UINT count, const void* indices, D3DFORMAT format,
                                                              const void* data, UINT stride) {
  if (!Current()) return real->DrawIndexedPrimitiveUP(type, minIndex, vertices, count, indices, format, data, stride);
  ID3DXEffect* effect = MarkersOn() ? MultiPassMarkerEffect() : nullptr;
  auto draw = [&] {
    return realDevice->DrawIndexedPrimitiveUP(type, minIndex, vertices, count, indices, format, data, stride);
  };
  return effect ? EveryPass(effect, draw) : draw();
}
