#pragma once
// The fix for the fixed-function eight-light limit: lights the game switches off between
// objects of the world scenes stay lit while fewer than eight are on, are switched off at
// the first non-world scene and on again at the first LightEnable of the next frame's world.
#include "graphics/device_calls.h"

#include <cstdint>

constexpr uint32_t kLightIndexLimit = 1024;
constexpr int kMaxKeptLights = 8;

struct LightState {
  uint32_t recordedLights[kLightIndexLimit];  // every SetLight of the frame
  uint32_t recordedLightCount;                // reset by Present
  uint32_t lightEnableState[kLightIndexLimit];
  int32_t enabledLightCount;
  uint32_t keptLights[kMaxKeptLights];
  int keptLightCount;
  bool reEnableKeptLights;
};
extern LightState lights;

// lightingFix 3, or 2 while the player is in an interior.
bool LightingFixActive();
// LightEnable through the fix.
HRESULT LightEnableThroughFix(DWORD index, BOOL enable);
// BeginScene of the first non-world scene: switch the kept lights off until the next frame.
void SwitchKeptLightsOff();
