// SetLight (recording, the sun capture, the sun overrides) and LightEnable (the lighting fix).
#include "core/build_variant.h"
#include "core/graphics_settings.h"
#include "graphics/graphics_state.h"
#include "graphics/interceptions.h"
#include "graphics/lighting_fix.h"
#include "graphics/script_overrides.h"
#include "graphics/sun_light.h"

namespace {

constexpr DWORD kSunLight = 6;

D3DXVECTOR4 Vector4(const D3DCOLORVALUE& c) { return D3DXVECTOR4(c.r, c.g, c.b, c.a); }

// The game sets its sun many times a frame and shaders read it once: the direction is
// normalised (a square root and three divisions) when it is read.
void CaptureSun(const D3DLight& light) {
  frame.sunDirection = light.Direction;
  frame.sunVecPending = true;
  frame.sunCol = Vector4(light.Diffuse);
  frame.sunAmb = Vector4(light.Ambient);
}

// While an override is off, its value follows the game's light, so it holds the game's latest
// setting at the moment it is turned on. The light itself is const, so the overrides go into a
// copy whose other fields reach the device unchanged.
HRESULT SetSunWithOverrides(const D3DLight& light) {
  D3DLight copy = light;
  if (overrides.sunDirectionOverride.on) {
    copy.Direction = overrides.sunDirectionOverride.value;
  } else {
    overrides.sunDirectionOverride.value = light.Direction;
  }
  if (overrides.sunColourOverride.on) {
    copy.Diffuse = overrides.sunColourOverride.value;
  } else {
    overrides.sunColourOverride.value = light.Diffuse;
  }
  return realDevice->SetLight(kSunLight, &copy);
}

}  // namespace

// Only the first read after a capture normalises; later ones return the stored vector. A direction
// of (0, 3, 4) becomes (0, 0.6, 0.8), and w is carried over. The result refers to frame state, so
// a later call can change it.
const D3DXVECTOR4& CurrentSunVec() {
  if (frame.sunVecPending) {
    frame.sunVecPending = false;
    D3DXVECTOR3 direction(frame.sunDirection.x, frame.sunDirection.y, frame.sunDirection.z);
    D3DXVec3Normalize(&direction, &direction);
    frame.sunVec = D3DXVECTOR4(direction.x, direction.y, direction.z, frame.sunVec.w);
  }
  return frame.sunVec;
}

HRESULT InterceptSetLight(DWORD index, const D3DLight* light) {
  // A null light goes straight to the runtime, because the sun's path dereferences it.
  if (kReducedBuild || !light) return realDevice->SetLight(index, light);
  // Once the list is full, further lights go unrecorded but still reach the device.
  if (lights.recordedLightCount < kLightIndexLimit) lights.recordedLights[lights.recordedLightCount++] = index;
  if (index != kSunLight) return realDevice->SetLight(index, light);
  // Captured before the overrides, so the frame holds the game's own sun.
  if (settings.shaderVariables || settings.distantLand) CaptureSun(*light);
  if (overrides.overridesOn) return SetSunWithOverrides(*light);
  return realDevice->SetLight(index, light);
}

HRESULT InterceptLightEnable(DWORD index, BOOL enable) {
  if (kReducedBuild) return realDevice->LightEnable(index, enable);
  return LightEnableThroughFix(index, enable);
}

// Each true needs its false: until then the fix stores no device switches and IsLit asks the
// device every time.
void InterceptStateBlockRecording(bool recording) {
  if (recording) {
    StateBlockRecordingBegins();
  } else {
    StateBlockRecordingEnds();
  }
}

void InterceptStateBlockApplied() { ForgetDeviceLights(); }
