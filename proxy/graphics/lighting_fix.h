#pragma once
// The fix for the fixed-function eight-light limit: lights the game switches off between
// objects of the world scenes stay lit while fewer than eight are on, are switched off at
// the first non-world scene and on again at the first LightEnable of the next frame's world.
#include "graphics/device_calls.h"

#include <cstdint>

constexpr uint32_t kLightIndexLimit = 1024;
constexpr int kMaxKeptLights = 8;

// What the fix knows of a light's switch on the device.
enum DeviceLight : uint8_t { kDeviceLightUnknown = 0, kDeviceLightOff, kDeviceLightOn };

struct LightState {
  uint32_t recordedLights[kLightIndexLimit];  // every SetLight of the frame
  uint32_t recordedLightCount;                // reset by Present
  uint32_t lightEnableState[kLightIndexLimit];
  int32_t enabledLightCount;
  uint32_t keptLights[kMaxKeptLights];
  int keptLightCount;
  bool reEnableKeptLights;
  // The device's switch of each light as the fix last set or asked it: keeping a light then
  // needs no question to the device, which costs more than the switch. A state block the game
  // applies, or records (its calls then reach the block, not the device), makes it ask again.
  uint8_t deviceLights[kLightIndexLimit];
  bool recordingStateBlock;
};
extern LightState lights;

// lightingFix 3, or 2 while the player is in an interior.
bool LightingFixActive();
// LightEnable through the fix.
HRESULT LightEnableThroughFix(DWORD index, BOOL enable);
// BeginScene of the first non-world scene: switch the kept lights off until the next frame.
void SwitchKeptLightsOff();
// The device's lights were set behind the fix (a state block applied, our own draws): it asks
// the device again.
void ForgetDeviceLights();
// The game records a state block: its calls in between reach the block, not the device.
void StateBlockRecordingBegins();
void StateBlockRecordingEnds();
