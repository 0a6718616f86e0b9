#include "graphics/lighting_fix.h"

#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "graphics/graphics_messages.h"
#include "graphics/graphics_state.h"
#include "graphics/player_location.h"

namespace {

constexpr int kFixedFunctionLights = 8;

void RemoveKept(int position) {
  for (int i = position; i + 1 < lights.keptLightCount; ++i) lights.keptLights[i] = lights.keptLights[i + 1];
  --lights.keptLightCount;
}

void ForgetKept(DWORD index) {
  for (int i = 0; i < lights.keptLightCount; ++i) {
    if (lights.keptLights[i] == index) {
      RemoveKept(i);
      return;
    }
  }
}

void DisableKeptLights() {
  for (int i = 0; i < lights.keptLightCount; ++i) realDevice->LightEnable(lights.keptLights[i], FALSE);
}

// The index is beyond the table: the fix cannot follow this game and switches itself off.
void GiveUpOnFix() {
  if (settings.lightingFix > 1 && settings.sceneIndex < frame.worldSceneLimit) DisableKeptLights();
  if (settings.lightingFix > 1) {
    lights.keptLightCount = 0;
    lights.reEnableKeptLights = false;
  }
  ShowStatus(msg::kLightIdOutOfRange);
  settings.lightingFix = 0;
}

// The k-th kept light (from 1) goes on again while the game's own lights and it stay within eight.
void ReEnableKeptLights() {
  lights.reEnableKeptLights = false;
  for (int i = 0; i < lights.keptLightCount; ++i) {
    if (i + 1 + lights.enabledLightCount > kFixedFunctionLights) {
      lights.keptLightCount = i;
      return;
    }
    realDevice->LightEnable(lights.keptLights[i], TRUE);
  }
}

bool IsLit(DWORD index) {
  BOOL on = FALSE;
  return SUCCEEDED(realDevice->GetLightEnable(index, &on)) && on;
}

}  // namespace

bool LightingFixActive() { return settings.lightingFix == 3 || (settings.lightingFix == 2 && PlayerInInterior()); }

HRESULT LightEnableThroughFix(DWORD index, BOOL enable) {
  if (settings.lightingFix == 0) return realDevice->LightEnable(index, enable);
  const bool on = enable != FALSE;
  if (index < kLightIndexLimit) {
    if (lights.lightEnableState[index] == static_cast<uint32_t>(enable)) return D3D_OK;
    lights.lightEnableState[index] = enable;
  } else {
    GiveUpOnFix();
    BOOL current = FALSE;
    if (FAILED(realDevice->GetLightEnable(index, &current))) return D3DERR_INVALIDCALL;
    if ((current != FALSE) == on) return D3D_OK;
  }
  lights.enabledLightCount += on ? 1 : -1;

  if (!LightingFixActive() || settings.sceneIndex >= frame.worldSceneLimit) return realDevice->LightEnable(index, enable);
  if (lights.reEnableKeptLights) ReEnableKeptLights();

  if (on) {
    ForgetKept(index);
    if (lights.keptLightCount > 0 && lights.enabledLightCount + lights.keptLightCount > kFixedFunctionLights) {
      realDevice->LightEnable(lights.keptLights[lights.keptLightCount - 1], FALSE);
      --lights.keptLightCount;
    }
    return realDevice->LightEnable(index, enable);
  }
  if (lights.enabledLightCount + lights.keptLightCount >= kFixedFunctionLights) return realDevice->LightEnable(index, enable);
  if (IsLit(index) && lights.keptLightCount < kMaxKeptLights) {
    lights.keptLights[lights.keptLightCount++] = index;
    return D3D_OK;
  }
  return realDevice->LightEnable(index, enable);
}

void SwitchKeptLightsOff() {
  DisableKeptLights();
  lights.reEnableKeptLights = true;
}
