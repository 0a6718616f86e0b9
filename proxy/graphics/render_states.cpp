// The render and texture-stage states the proxy owns or rewrites, and the material's specular.
#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "distantland/distant_land_triggers.h"
#include "graphics/float_bits.h"
#include "graphics/graphics_state.h"
#include "graphics/interceptions.h"
#include "graphics/script_overrides.h"

namespace {

// These states are set by the proxy from the settings and the hotkeys; the game's own values
// would undo the player's choice.
bool OwnedByProxy(D3DRENDERSTATETYPE state) {
  switch (state) {
    case D3DRS_FILLMODE:
    case D3DRS_DITHERENABLE:
    case D3DRS_SPECULARENABLE:
    case D3DRS_FOGTABLEMODE:
    case D3DRS_FOGVERTEXMODE:
      return true;
    case D3DRS_FOGENABLE:
      return settings.fogEnabled == 0;
    default:
      return false;
  }
}

bool AllColourBytesSet(D3DCOLOR c) { return (c & 0xFF0000) && (c & 0xFF00) && (c & 0xFF); }

// A fog colour with a black channel is the game's fade to black, not its weather colour.
void RecordFogColour(DWORD value) {
  if (AllColourBytesSet(value)) overrides.fogColourOverride.colour = value;
}

DWORD WorldSceneOverride(D3DRENDERSTATETYPE state, DWORD value) {
  if (!overrides.overridesOn) {
    if (state == D3DRS_FOGCOLOR) RecordFogColour(value);
    return value;
  }
  if (state == D3DRS_AMBIENT) {
    if (overrides.ambientOverride.on) return overrides.ambientOverride.colour;
    overrides.ambientOverride.colour = value;
  } else if (state == D3DRS_FOGCOLOR) {
    if (overrides.fogColourOverride.on) return overrides.fogColourOverride.colour;
    RecordFogColour(value);
  }
  return value;
}

}  // namespace

HRESULT InterceptSetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (state == D3DRS_ZWRITEENABLE && value == 1) {
    // Distant land goes in before the first depth-writing geometry of the first scene.
    DistantLandAtDepthWrites();
  } else if (OwnedByProxy(state)) {
    return D3D_OK;
  } else if (state == D3DRS_FOGSTART || state == D3DRS_FOGEND) {
    float game = BitsFloat(value);
    (state == D3DRS_FOGSTART ? frame.recordedFogStart : frame.recordedFogEnd) = game;
    value = FloatBits(DistantFogApplied() ? DistantFogDistance(state == D3DRS_FOGSTART) : game * frame.fogMultiplier);
  }
  if (settings.sceneIndex < frame.worldSceneLimit) value = WorldSceneOverride(state, value);
  if (state == D3DRS_AMBIENT && settings.sceneIndex == frame.overlaySceneIndex && overrides.lastSceneAmbient.on) {
    value = overrides.lastSceneAmbient.colour;
  }
  return realDevice->SetRenderState(state, value);
}

DWORD InterceptStageStateValue(DWORD stage, DWORD type, DWORD value) {
  if (stage != 0) return value;
  if ((type == d3d8::D3DTSS_MAGFILTER || type == d3d8::D3DTSS_MINFILTER) && value == D3DTEXF_LINEAR) {
    return settings.magMinFilter;
  }
  if (type == d3d8::D3DTSS_MIPFILTER && value == D3DTEXF_LINEAR) return settings.mipFilter;
  if (type == d3d8::D3DTSS_MIPMAPLODBIAS && settings.lodBias != 0) return FloatBits(static_cast<float>(settings.lodBias));
  return value;
}

HRESULT InterceptSetMaterial(const D3DMaterial* material) {
  if (!settings.specular || !material) return realDevice->SetMaterial(material);
  // Field by field: a copy of the whole record compiles to a string move, which takes longer
  // to start than these few stores.
  D3DMaterial copy;
  copy.Diffuse = material->Diffuse;
  copy.Ambient = material->Ambient;
  copy.Emissive = material->Emissive;
  copy.Specular = D3DCOLORVALUE{0.01f, 0.01f, 0.01f, 1.0f};
  copy.Power = 10.0f;
  return realDevice->SetMaterial(&copy);
}

void InterceptSetRenderTarget(D3DSurface* target) {
  frame.renderingToBackBuffer = target == deviceResources.backBuffer;
  realDevice->SetRenderState(D3DRS_RANGEFOGENABLE, frame.renderingToBackBuffer ? settings.rangeFog : FALSE);
  if (frame.renderingToBackBuffer && settings.sceneIndex == 1) settings.sceneIndex = 0;
  if (frame.renderingToBackBuffer) DistantLandAtFirstScene();
}
