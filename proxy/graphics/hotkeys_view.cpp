// In-game functions for the camera, the overlay, the shader switches, fog distance and the
// lighting fix.
#include <algorithm>

#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "graphics/camera.h"
#include "graphics/graphics_messages.h"
#include "graphics/graphics_state.h"
#include "graphics/hotkeys.h"

namespace {

// Any nonzero value counts as on and becomes 0.
uint8_t Toggled(uint8_t v) { return v ? 0 : 1; }
constexpr D3DFORMAT kThirtyTwoBitFormat = D3DFMT_X8R8G8B8;

}  // namespace

void ToggleZoom() {
  if (!realDevice) return;
  // Only the flag changes; frame.zoom keeps its factor for the next time zoom is on.
  frame.zoomEnabled = !frame.zoomEnabled;
  ShowStatus(frame.zoomEnabled ? msg::kZoomEnabled : msg::kZoomDisabled);
}

// The vertical field of view is pi / zoom, so a larger factor narrows it: 4 gives 45 degrees, the
// limit 15 gives 12, and the lower limit 3 gives 60. The zoom animation clamps to the same range.
void ZoomIn() { frame.zoom = std::min(frame.zoom + 0.1f, 15.0f); }
void ZoomOut() { frame.zoom = std::max(frame.zoom - 0.1f, 3.0f); }

void RotateScreen() {
  if (!realDevice) return;
  // A quarter turn in radians. UpdateRotation() takes no argument, so the new angle has to be
  // stored before the call.
  frame.screenAngle += 3.1415927f / 2;
  UpdateRotation();
}

void ToggleStatusMessages() { settings.showMessages = Toggled(settings.showMessages); }

// ShowStatus() leaves its text in the buffer after expiry, so a new expiry time is enough to show
// it again, here for 2000 ms.
void ShowLastMessage() { status.statusExpiry = GetTickCount() + 2000; }

void ToggleHardwareShader() {
  if (!realDevice) return;
  // A refusal only reports the reason and leaves the setting as it is.
  if (!settings.useVideoMemory) {
    ShowStatus(msg::kHardwareShaderNoVideoMemory);
    return;
  }
  settings.hardwareShader = Toggled(settings.hardwareShader);
  ShowStatus(settings.hardwareShader ? msg::kHardwareShaderOn : msg::kHardwareShaderOff);
}

void ToggleSoftwareShader() {
  if (!realDevice) return;
  // The tests run in this order and only the first failing one is reported; the setting changes
  // when all three pass.
  if (settings.backBufferFormat != kThirtyTwoBitFormat) {
    ShowStatus(msg::kSoftwareShader16Bit);
  } else if (!deviceResources.softwareShaderLoaded) {
    ShowStatus(msg::kSoftwareShaderNone);
  } else if (!settings.useVideoMemory) {
    ShowStatus(msg::kSoftwareShaderNoVideoMemory);
  } else {
    settings.softwareShader = Toggled(settings.softwareShader);
    ShowStatus(settings.softwareShader ? msg::kSoftwareShaderOn : msg::kSoftwareShaderOff);
  }
}

void ToggleFpsCounter() { settings.showFps = Toggled(settings.showFps); }

void DecreaseFogDistance() {
  if (!realDevice) return;
  // The multiplier stays at 0.01 or above, so the fog distances never collapse to zero through it:
  // 1.0 becomes 0.98, and 0.02 stops at 0.01. The fog animation keeps the same limits.
  frame.fogMultiplier = std::max(frame.fogMultiplier - 0.02f, 0.01f);
  ApplyFogDistances();
}

void IncreaseFogDistance() {
  if (!realDevice) return;
  frame.fogMultiplier = std::min(frame.fogMultiplier + 0.02f, 2.0f);
  ApplyFogDistances();
}

void CycleLightingFix() {
  if (!realDevice) return;
  // The key cycles 1 (off), 2 (interiors only), 3 (on) and back to 1. State 0 means disabled and
  // is left alone, so the key cannot turn the fix on from there.
  switch (settings.lightingFix) {
    case 0:
      ShowStatus(msg::kLightingFixDisabled);
      return;
    case 1:
      settings.lightingFix = 2;
      ShowStatus(msg::kLightingFixInteriors);
      return;
    case 2:
      settings.lightingFix = 3;
      ShowStatus(msg::kLightingFixOn);
      return;
    case 3:
      settings.lightingFix = 1;
      break;
    default:
      ++settings.lightingFix;
      break;
  }
  ShowStatus(msg::kLightingFixOff);
}

void ToggleAntialiasingColourFix() {
  if (!realDevice) return;
  if (!settings.useVideoMemory) {
    ShowStatus(msg::kAaFixNoVideoMemory);
    return;
  }
  // Reached only with useVideoMemory on, since the frame textures are made only then.
  settings.aaColourFix = Toggled(settings.aaColourFix);
  ShowStatus(settings.aaColourFix ? msg::kAaFixOn : msg::kAaFixOff);
}
