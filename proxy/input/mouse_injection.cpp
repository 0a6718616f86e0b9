#include "input/mouse_injection.h"

#if !PROXY_REDUCED
#include <cmath>

namespace {

// Whole counts move at once; the fraction is carried so a slow speed still moves on average.
void MoveContinuously(float speed, float& carry, int32_t& axis, float frameDelta) {
  if (speed == 0.0f) return;
  float m = frameDelta * speed;
  // A script may set any speed; a move no mouse can make is not worth an overflow.
  if (!(std::fabs(m) < 1.0e9f)) return;
  axis += static_cast<int32_t>(m);
  float f = std::fmod(std::fabs(m), 1.0f);
  if (speed > 0) {
    carry += f;
    if (carry > 1.0f) {
      axis += 1;
      carry -= 1.0f;
    }
  } else {
    carry -= f;
    if (carry < -1.0f) {
      axis -= 1;
      carry += 1.0f;
    }
  }
}

}  // namespace

void ApplyMouseInjection(MouseInjection& mouse, int32_t& x, int32_t& y, float frameDelta) {
  if (mouse.mouseFrozen) x = y = 0;
  if (mouse.pendingMouseX != 0) {
    x += mouse.pendingMouseX;
    mouse.pendingMouseX = 0;
  }
  if (mouse.pendingMouseY != 0) {
    y += mouse.pendingMouseY;
    mouse.pendingMouseY = 0;
  }
  MoveContinuously(mouse.mouseSpeedX, mouse.mouseCarryX, x, frameDelta);
  MoveContinuously(mouse.mouseSpeedY, mouse.mouseCarryY, y, frameDelta);
}

void FreezeMouse(MouseInjection& mouse, bool frozen) { mouse.mouseFrozen = frozen; }

void AddPendingMovement(MouseInjection& mouse, int32_t dx, int32_t dy) {
  mouse.pendingMouseX = static_cast<int16_t>(static_cast<uint16_t>(mouse.pendingMouseX) + static_cast<uint16_t>(dx));
  mouse.pendingMouseY = static_cast<int16_t>(static_cast<uint16_t>(mouse.pendingMouseY) + static_cast<uint16_t>(dy));
}

void SetMouseSpeed(MouseInjection& mouse, float x, float y) {
  mouse.mouseSpeedX = x;
  mouse.mouseSpeedY = y;
}
#endif
