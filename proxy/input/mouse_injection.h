#pragma once
// Mouse movement the script extender injects: freezing, one-shot movement and continuous
// speed. The reduced builds have no script link, so they carry none of it and the mouse
// poll leaves the movement alone.
#include <cstdint>

#include "core/build_variant.h"

#if PROXY_REDUCED
struct MouseInjection {};
inline void ApplyMouseInjection(MouseInjection&, int32_t&, int32_t&, float) {}
#else
struct MouseInjection {
  bool mouseFrozen;
  int16_t pendingMouseX, pendingMouseY;  // one-shot, wraps at 16 bits like the commands that fill it
  float mouseSpeedX, mouseSpeedY;        // counts per second of frameDelta; 0 = off
  float mouseCarryX, mouseCarryY;        // sub-count remainder carried between polls
};
// Freeze, then one-shot movement, then continuous movement, in that order.
void ApplyMouseInjection(MouseInjection& mouse, int32_t& x, int32_t& y, float frameDelta);

void FreezeMouse(MouseInjection& mouse, bool frozen);
void AddPendingMovement(MouseInjection& mouse, int32_t dx, int32_t dy);
void SetMouseSpeed(MouseInjection& mouse, float x, float y);
#endif
