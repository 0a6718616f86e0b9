// BeginScene, EndScene and the calls that depend on the scene being drawn: Clear, SetTexture
// and CreatePixelShader.
#include "core/build_variant.h"
#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land_triggers.h"
#include "graphics/graphics_state.h"
#include "graphics/interceptions.h"
#include "graphics/lighting_fix.h"
#include "graphics/overlay.h"
#include "graphics/marker_texture.h"
#include "graphics/player_location.h"
#include "graphics/script_resources.h"
#include "graphics/script_overrides.h"

namespace {

constexpr D3DCOLOR kOpaqueWhite = 0xFFFFFFFF;

// Writes straight to the real device, so InterceptSetRenderState neither records nor replaces
// these colours. With overlaySceneIndex 5, scene 4 gets white, scene 5 the last-scene colour if
// that is on, and scenes 1 to 3 keep what they had.
void ApplyAmbientOverrides() {
  const uint8_t scene = settings.sceneIndex;
  if (frame.overlaySceneIndex <= 1) {
    realDevice->SetRenderState(D3DRS_AMBIENT, kOpaqueWhite);
  } else if (scene == frame.overlaySceneIndex - 1) {
    realDevice->SetRenderState(D3DRS_AMBIENT, kOpaqueWhite);
  } else if (scene == frame.overlaySceneIndex && overrides.lastSceneAmbient.on) {
    realDevice->SetRenderState(D3DRS_AMBIENT, overrides.lastSceneAmbient.colour);
  }
  // Comes last so that the first scene's colour wins over the white set above when
  // overlaySceneIndex is 1 or less.
  if (scene == 0) {
    realDevice->SetRenderState(D3DRS_AMBIENT,
                               overrides.firstSceneAmbient.on ? overrides.firstSceneAmbient.colour : kOpaqueWhite);
  }
}

}  // namespace

HRESULT InterceptBeginScene() {
  if (kReducedBuild) return realDevice->BeginScene();
  // sceneIndex counts the scenes already ended, so equality means that the first scene past the
  // world scenes is about to begin.
  if (LightingFixActive() && settings.sceneIndex == frame.worldSceneLimit) SwitchKeptLightsOff();
  if (overrides.overridesOn) ApplyAmbientOverrides();
  return realDevice->BeginScene();
}

HRESULT InterceptEndScene() {
  if (kReducedBuild) {
    DistantLandAtEndScene();
  } else {
    // Counted before the mesh test below: with a limit of 3, the end of scene 2 raises the index
    // to 3, and the meshes are drawn inside that last world scene, ahead of the real EndScene.
    if (frame.renderingToBackBuffer) ++settings.sceneIndex;
    // Unless the first depth-writing state change of the first scene already drew it.
    DistantLandAtEndScene();
    if (scriptResources.meshCount > 0 && settings.sceneIndex == frame.worldSceneLimit) DrawScriptMeshes();
  }
  if (settings.blankTextEachScene) DrawOverlayText(" ", status.statusRect);
  return realDevice->EndScene();
}

HRESULT InterceptClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) {
  if (!kReducedBuild && overrides.overridesOn) {
    if (overrides.clearColourOverride.on) {
      colour = overrides.clearColourOverride.colour;
    } else {
      // While the override is off, its colour field follows the game's latest clear colour.
      overrides.clearColourOverride.colour = colour;
    }
  }
  return realDevice->Clear(count, rects, flags, colour, z, stencil);
}

HRESULT InterceptSetTexture(DWORD stage, d3d8::IDirect3DBaseTexture8* gameTexture) {
  D3DBaseTexture* texture =
      !kReducedBuild && settings.markerTextures ? BindMarker(stage, gameTexture) : DeviceTextureOf(gameTexture);
  // The scene limits come from an earlier frame, so the interior state is tested again here, at
  // the time of the call. The override replaces the result of BindMarker, which has run by then.
  if (!kReducedBuild && overrides.overridesOn && overrides.sceneTextureOverride && !PlayerInInterior() &&
      settings.sceneIndex == frame.textureOverrideScene) {
    texture = overrides.sceneTextureOverride;
  }
  return realDevice->SetTexture(stage, texture);
}

void InterceptCreatePixelShader() {
  // Not cleared here once set. SceneBookkeeping passes it to LimitsForFrame, where it takes one
  // more scene off the outdoor world limit.
  if (!kReducedBuild) frame.gameUsesPixelShaders = true;
}
