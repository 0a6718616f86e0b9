// Markers at the device: made by CreateTexture, swapped for their texture by SetTexture, and
// their effect's passes run by the game's draws.
#include <new>

#include "graphics/marker_texture.h"
#include "graphics/script_resources.h"

namespace {

ID3DXEffect* EffectAt(uint8_t index) {
  return index < kEffectSlots ? scriptResources.effects[index].effect : nullptr;
}

void EndMarkerEffect() {
  ScriptResources& r = scriptResources;
  if (r.markerPassCount == 0) return;
  if (ID3DXEffect* effect = EffectAt(r.activeMarkerEffect)) {
    // A one-pass effect keeps its pass begun while the marker is bound.
    if (r.markerPassCount == 1) EndEffectPass(effect);
    effect->End();
  }
  r.markerPassCount = 0;
}

}  // namespace

bool CreatePendingMarker(UINT width, UINT height, d3d8::IDirect3DTexture8** out) {
  ScriptResources& r = scriptResources;
  if (!r.markerPending || !out) return false;
  r.markerPending = false;
  if (r.currentMarkerSlot >= kMarkerSlots) return false;
  MarkerSlot& s = r.markers[r.currentMarkerSlot];
  // The same marker file loaded again hands out the slot's one marker once more.
  if (s.marker) {
    s.marker->AddRef();
    *out = s.marker;
    return true;
  }
  MarkerTexture* marker = new (std::nothrow) MarkerTexture(r.currentMarkerSlot, width, height);
  if (!marker) return false;
  s.marker = marker;
  *out = marker;
  return true;
}

D3DBaseTexture* BindMarker(DWORD stage, d3d8::IDirect3DBaseTexture8* texture) {
  ScriptResources& r = scriptResources;
  if (stage < kMarkerStages && r.stageMarker[stage]) {
    MarkerTexture* previous = r.stageMarker[stage];
    r.stageMarker[stage] = nullptr;
    previous->Release();
  }
  if (stage == 0) EndMarkerEffect();
  MarkerTexture* marker = AsMarkerTexture(texture);
  if (!marker) return DeviceTextureOf(texture);
  // A marker whose device has gone, or a stage past the table, binds nothing of ours.
  if (marker->slot >= kMarkerSlots || stage >= kMarkerStages) return nullptr;
  const MarkerSlot& s = r.markers[marker->slot];
  r.stageMarker[stage] = marker;
  marker->AddRef();
  // Only stage 0 runs the effect, so only it names the effect the draws use.
  if (stage == 0) {
    r.activeMarkerEffect = s.effectIndex;
    if (ID3DXEffect* effect = EffectAt(s.effectIndex)) {
      UINT passes = 0;
      if (SUCCEEDED(effect->Begin(&passes, 0))) {
        r.markerPassCount = passes;
        if (passes == 1) BeginEffectPass(effect, 0);
      }
    }
  }
  return s.textureIndex < kTextureSlots ? r.textures[s.textureIndex].texture : nullptr;
}

ID3DXEffect* MultiPassMarkerEffect() {
  const ScriptResources& r = scriptResources;
  return r.markerPassCount >= 2 ? EffectAt(r.activeMarkerEffect) : nullptr;
}

void ReleaseMarkers() {
  ScriptResources& r = scriptResources;
  EndMarkerEffect();
  for (MarkerTexture*& bound : r.stageMarker) {
    MarkerTexture* marker = bound;
    bound = nullptr;
    if (marker) marker->Release();
  }
  // The game may still hold its markers; they live on without a slot until it lets them go.
  for (MarkerSlot& s : r.markers) {
    MarkerTexture* marker = s.marker;
    const int references = s.ownsResources ? 1 : 2;
    s = MarkerSlot{nullptr, false, kNoSlot, kNoSlot, {}};
    if (!marker) continue;
    marker->slot = kNoSlot;
    for (int i = 0; i < references; ++i) {
      if (marker->Release() == 0) break;
    }
  }
}
