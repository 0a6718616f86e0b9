// The script tables' lifetime: empty at start-up, emptied when the device goes.
#include "graphics/marker_texture.h"
#include "graphics/script_resources.h"
#include "graphics/shader_chain.h"

ScriptResources scriptResources;

namespace {

void ClearMarkerState(ScriptResources& r) {
  for (MarkerSlot& s : r.markers) s = MarkerSlot{nullptr, false, kNoSlot, kNoSlot, {}};
  r.currentMarkerSlot = kNoSlot;
  r.activeMarkerEffect = kNoSlot;
}

}  // namespace

void ResetScriptResources() {
  scriptResources = ScriptResources{};
  ClearMarkerState(scriptResources);
}

// Only the tables' own references go: what a mesh, HUD element or marker shares with a slot
// carries its own reference, and markers the game still holds outlive the device.
void ReleaseScriptResources() {
  ScriptResources& r = scriptResources;
  for (int i = 0; i < kMeshSlots; ++i) {
    if (r.meshes[i].used) FreeMesh(i);
  }
  // FreeEffect ends a marker effect begun for the game's draws.
  for (int i = 0; i < kEffectSlots; ++i) {
    if (r.effects[i].effect) FreeEffect(i);
  }
  for (int i = 0; i < kTextureSlots; ++i) {
    if (r.textures[i].texture) FreeTexture(i);
  }
  for (int i = 0; i < kHudSlots; ++i) {
    if (r.huds[i].texture) FreeHud(i);
  }
  ReleaseMarkers();
  r.meshCount = 0;
  r.hudActive = 0;
  r.markerPending = false;
  ClearMarkerState(r);
  scriptShadersActive = 0;
}
