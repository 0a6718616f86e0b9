// BeginScene, EndScene and the calls that depend on the scene being drawn: Clear, SetTexture
// and CreatePixelShader.
#include "core/build_variant.h"
#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land_triggers.h"
#include "graphics/device_proxy.h"
#include "graphics/graphics_state.h"
#include "graphics/lighting_fix.h"
#include "graphics/overlay.h"
#include "graphics/marker_texture.h"
#include "graphics/player_location.h"
#include "graphics/script_resources.h"
#include "graphics/script_overrides.h"

namespace {

constexpr D3DCOLOR kOpaqueWhite = 0xFFFFFFFF;

void ApplyAmbientOverrides() {
  const uint8_t scene = settings.sceneIndex;
  if (frame.overlaySceneIndex <= 1) {
    realDevice->SetRenderState(D3DRS_AMBIENT, kOpaqueWhite);
  } else if (scene == frame.overlaySceneIndex - 1) {
    realDevice->SetRenderState(D3DRS_AMBIENT, kOpaqueWhite);
  } else if (scene == frame.overlaySceneIndex && overrides.lastSceneAmbient.on) {
    realDevice->SetRenderState(D3DRS_AMBIENT, overrides.lastSceneAmbient.colour);
  }
  if (scene == 0) {
    realDevice->SetRenderState(D3DRS_AMBIENT,
                               overrides.firstSceneAmbient.on ? overrides.firstSceneAmbient.colour : kOpaqueWhite);
  }
}

}  // namespace

HRESULT STDMETHODCALLTYPE DeviceProxy::BeginScene() {
  if (!Current()) return real->BeginScene();
  if (kReducedBuild) return realDevice->BeginScene();
  if (LightingFixActive() && settings.sceneIndex == frame.worldSceneLimit) SwitchKeptLightsOff();
  if (overrides.overridesOn) ApplyAmbientOverrides();
  return realDevice->BeginScene();
}

HRESULT STDMETHODCALLTYPE DeviceProxy::EndScene() {
  if (!Current()) return real->EndScene();
  if (kReducedBuild) {
    DistantLandAtEndScene();
  } else {
    if (frame.renderingToBackBuffer) ++settings.sceneIndex;
    // Unless the first depth-writing state change of the first scene already drew it.
    DistantLandAtEndScene();
    if (scriptResources.meshCount > 0 && settings.sceneIndex == frame.worldSceneLimit) DrawScriptMeshes();
  }
  if (settings.blankTextEachScene) DrawOverlayText(" ", status.statusRect);
  return realDevice->EndScene();
}

HRESULT STDMETHODCALLTYPE DeviceProxy::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                                             DWORD stencil) {
  if (!Current()) return real->Clear(count, rects, flags, colour, z, stencil);
  if (!kReducedBuild && overrides.overridesOn) {
    if (overrides.clearColourOverride.on) {
      colour = overrides.clearColourOverride.colour;
    } else {
      overrides.clearColourOverride.colour = colour;
    }
  }
  return realDevice->Clear(count, rects, flags, colour, z, stencil);
}

HRESULT STDMETHODCALLTYPE DeviceProxy::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) {
  if (!Current()) return real->SetTexture(stage, texture);
  if (!kReducedBuild && settings.markerTextures) texture = BindMarker(stage, texture);
  if (!kReducedBuild && overrides.overridesOn && overrides.sceneTextureOverride && !PlayerInInterior() &&
      settings.sceneIndex == frame.textureOverrideScene) {
    texture = overrides.sceneTextureOverride;
  }
  return realDevice->SetTexture(stage, texture);
}

HRESULT STDMETHODCALLTYPE DeviceProxy::CreatePixelShader(const DWORD* byteCode, DWORD* shader) {
  if (!Current()) return real->CreatePixelShader(byteCode, shader);
  if (!kReducedBuild) frame.gameUsesPixelShaders = true;
  return realDevice->CreatePixelShader(byteCode, shader);
}
