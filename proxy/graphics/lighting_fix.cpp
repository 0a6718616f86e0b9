/*
 * Follows the game's light switches and holds some of its switch-offs back from the device.
 * LightEnableThroughFix first notes what the game asked for in lightEnableState and
 * enabledLightCount, then passes the switch on or, for a light going off, puts it in keptLights
 * and leaves it burning. SwitchKeptLightsOff darkens the kept lights without emptying the list,
 * and the next switch made with the fix active in a world scene relights them. deviceLights caches
 * the device's real switches, apart from the game's wishes.
 */
#include "graphics/lighting_fix.h"

#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "graphics/graphics_messages.h"
#include "graphics/graphics_state.h"
#include "graphics/player_location.h"

namespace {

constexpr int kFixedFunctionLights = 8;

void Remember(DWORD index, bool known, bool on) {
  if (index >= kLightIndexLimit || lights.recordingStateBlock) return;
  // A switch or question that failed leaves the light unknown, so IsLit asks the device next time
  // instead of trusting an old answer.
  lights.deviceLights[index] = !known ? kDeviceLightUnknown : on ? kDeviceLightOn : kDeviceLightOff;
}

// Every switch of a light while the proxy wraps the device goes through here.
HRESULT SwitchLight(DWORD index, BOOL enable) {
  const HRESULT hr = realDevice->LightEnable(index, enable);
  Remember(index, SUCCEEDED(hr), enable != FALSE);
  return hr;
}

// Closes the gap in order, so the last entry stays the one kept most recently, which is the first
// to give way. The position must be a valid one, since the count drops regardless.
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
  for (int i = 0; i < lights.keptLightCount; ++i) SwitchLight(lights.keptLights[i], FALSE);
}

// The index is beyond the table: the fix cannot follow this game and switches itself off.
void GiveUpOnFix() {
  // Must come before the count and the setting are cleared, as both are read here. Past the world
  // scenes the kept lights are already off.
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
    // With 6 lights on, kept lights 1 and 2 fit (7, then 8); the third would make 9, so the list
    // is cut to two.
    if (i + 1 + lights.enabledLightCount > kFixedFunctionLights) {
      lights.keptLightCount = i;
      return;
    }
    SwitchLight(lights.keptLights[i], TRUE);
  }
}

bool IsLit(DWORD index) {
  if (index < kLightIndexLimit && !lights.recordingStateBlock && lights.deviceLights[index] != kDeviceLightUnknown) {
    return lights.deviceLights[index] == kDeviceLightOn;
  }
  BOOL on = FALSE;
  const bool known = SUCCEEDED(realDevice->GetLightEnable(index, &on));
  Remember(index, known, on != FALSE);
  return known && on;
}

}  // namespace

bool LightingFixActive() { return settings.lightingFix == 3 || (settings.lightingFix == 2 && PlayerInInterior()); }

HRESULT LightEnableThroughFix(DWORD index, BOOL enable) {
  if (settings.lightingFix == 0) return SwitchLight(index, enable);
  const bool on = enable != FALSE;
  if (index < kLightIndexLimit) {
    // Kept as 0 or 1: a game may say on with any nonzero value, and a second "on" in
    // another spelling must not count the light twice.
    if (lights.lightEnableState[index] == (on ? 1u : 0u)) return D3D_OK;
    lights.lightEnableState[index] = on ? 1u : 0u;
  } else {
    GiveUpOnFix();
    BOOL current = FALSE;
    if (FAILED(realDevice->GetLightEnable(index, &current))) return D3DERR_INVALIDCALL;
    if ((current != FALSE) == on) return D3D_OK;
  }
  // Counted before the tests below, so their totals include this switch.
  lights.enabledLightCount += on ? 1 : -1;

  if (!LightingFixActive() || settings.sceneIndex >= frame.worldSceneLimit) return SwitchLight(index, enable);
  if (lights.reEnableKeptLights) ReEnableKeptLights();

  if (on) {
    // The light is the game's again; left in the list it would count twice.
    ForgetKept(index);
    // With 7 lights on, this one included, and 2 kept, the total is 9: the newest kept light goes
    // off before this one goes on.
    if (lights.keptLightCount > 0 && lights.enabledLightCount + lights.keptLightCount > kFixedFunctionLights) {
      SwitchLight(lights.keptLights[lights.keptLightCount - 1], FALSE);
      --lights.keptLightCount;
    }
    return SwitchLight(index, enable);
  }
  // With 5 still on and 2 kept there is room to keep this one as the eighth; with 3 kept it really
  // goes off.
  if (lights.enabledLightCount + lights.keptLightCount >= kFixedFunctionLights) return SwitchLight(index, enable);
  if (IsLit(index) && lights.keptLightCount < kMaxKeptLights) {
    lights.keptLights[lights.keptLightCount++] = index;
    return D3D_OK;
  }
  return SwitchLight(index, enable);
}

void SwitchKeptLightsOff() {
  DisableKeptLights();
  lights.reEnableKeptLights = true;
}

void ForgetDeviceLights() {
  for (uint8_t& light : lights.deviceLights) light = kDeviceLightUnknown;
}

void StateBlockRecordingBegins() { lights.recordingStateBlock = true; }

void StateBlockRecordingEnds() {
  lights.recordingStateBlock = false;
  ForgetDeviceLights();
}
