// CreateTexture and the four draws of the game: with marker textures on, the texture
// the game creates for a marker file is a MarkerTexture, and while a marker's effect has
// several passes each of the game's draws runs once per pass.
#include "core/build_variant.h"
#include "core/graphics_settings.h"
#include "graphics/graphics_state.h"
#include "graphics/interceptions.h"
#include "graphics/marker_texture.h"
#include "graphics/script_resources.h"

namespace {

bool MarkersOn() { return !kReducedBuild && settings.markerTextures; }

// The passes' results ORed, as one result for the game.
template <class Draw>
HRESULT EveryPass(ID3DXEffect* effect, Draw draw) {
  HRESULT all = D3D_OK;
  for (UINT i = 0; i < scriptResources.markerPassCount; ++i) {
    BeginEffectPass(effect, i);
    all |= draw();
    EndEffectPass(effect);
  }
  return all;
}

}  // namespace

bool InterceptCreateTexture(UINT width, UINT height, d3d8::IDirect3DTexture8** texture) {
  return MarkersOn() && CreatePendingMarker(width, height, texture);
}

HRESULT InterceptDrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) {
  ID3DXEffect* effect = MarkersOn() ? MultiPassMarkerEffect() : nullptr;
  if (!effect) return realDevice->DrawPrimitive(type, start, count);
  return EveryPass(effect, [&] { return realDevice->DrawPrimitive(type, start, count); });
}

HRESULT InterceptDrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertices,
                                      UINT startIndex, UINT count) {
  ID3DXEffect* effect = MarkersOn() ? MultiPassMarkerEffect() : nullptr;
  if (!effect) return DrawIndexed(type, baseVertex, minIndex, vertices, startIndex, count);
  // Indexed draws take the first pass only.
  BeginEffectPass(effect, 0);
  HRESULT hr = DrawIndexed(type, baseVertex, minIndex, vertices, startIndex, count);
  EndEffectPass(effect);
  return hr;
}

HRESULT InterceptDrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data, UINT stride) {
  ID3DXEffect* effect = MarkersOn() ? MultiPassMarkerEffect() : nullptr;
  if (!effect) return realDevice->DrawPrimitiveUP(type, count, data, stride);
  return EveryPass(effect, [&] { return realDevice->DrawPrimitiveUP(type, count, data, stride); });
}

HRESULT InterceptDrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices, UINT count,
                                        const void* indices, D3DFORMAT format, const void* data, UINT stride) {
  ID3DXEffect* effect = MarkersOn() ? MultiPassMarkerEffect() : nullptr;
  auto draw = [&] {
    return realDevice->DrawIndexedPrimitiveUP(type, minIndex, vertices, count, indices, format, data, stride);
  };
  return effect ? EveryPass(effect, draw) : draw();
}
