/*
 * Turns a running frame count into a rate about once a second and draws that text, together with a
 * timed status message, through the real device. UpdateFpsCounter has to run before DrawOverlay in
 * a frame for a new rate to show in that same frame.
 */
#include "graphics/overlay.h"

#include <cstdio>

#include "core/graphics_settings.h"
#include "graphics/graphics_state.h"

namespace {

uint32_t ChannelByte(float c) {
  if (c >= 1.0f) return 255;
  if (c <= 0.0f) return 0;
  // Adding 0.5 rounds to the nearest value: 0.5 gives 127.5 + 0.5 = 128.
  return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

}  // namespace

uint32_t PackTextColour(const float rgba[4]) {
  return ChannelByte(rgba[3]) << 24 | ChannelByte(rgba[0]) << 16 | ChannelByte(rgba[1]) << 8 | ChannelByte(rgba[2]);
}

bool FormatFps(float fps, char* text, size_t size) {
  // The negated comparison also refuses a NaN, which "fps <= 0.1f" would let through.
  if (!(fps > 0.1f)) return false;
  std::snprintf(text, size, "%.4g", fps);
  return true;
}

void UpdateFpsCounter(DWORD now) {
  ++status.frameCounter;
  // Unsigned subtraction keeps the interval right when the tick count wraps to zero.
  DWORD elapsed = now - status.fpsTimerStart;
  if (elapsed < 1000) return;
  // 90 frames in 1500 ms give 90 / 1.5 = 60.
  status.fps = static_cast<float>(status.frameCounter) / (static_cast<float>(elapsed) * 0.001f);
  status.frameCounter = 0;
  status.fpsTimerStart = now;
  if (settings.showFps) FormatFps(status.fps, status.fpsText, sizeof(status.fpsText));
}

void DrawOverlayText(const char* text, const RECT& rect) {
  // Between a refused Reset and the next the font has no device objects to draw with.
  if (!deviceResources.overlayFont || deviceResources.lost) return;
  RECT r = rect;
  DrawFontText(deviceResources.overlayFont, text, &r, PackTextColour(status.textColour));
}

void DrawOverlay(DWORD now) {
  if (!settings.showMessages || (!settings.showFps && status.statusExpiry == 0) || deviceResources.lost) return;
  realDevice->BeginScene();
  if (settings.showFps) DrawOverlayText(status.fpsText, status.fpsRect);
  if (status.statusExpiry != 0) {
    if (status.statusExpiry > now) {
      DrawOverlayText(status.statusText, status.statusRect);
    } else {
      // Zero means no message, so later frames can skip the scene pair altogether.
      status.statusExpiry = 0;
    }
  }
  realDevice->EndScene();
}
