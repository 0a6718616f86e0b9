/*
 * Turns the performance counter into the seconds since the last timed frame and moves the running
 * fog, zoom, rotation and sway animations by rate times that delta, so their speed does not depend
 * on the frame rate. The results stay in the shared frame state, where CurrentFrameDelta() reads
 * the same delta. UpdateSway() takes its phase from the tick count instead and uses only the
 * amplitude.
 */
#include "graphics/frame_timing.h"

#include <algorithm>
#include <cmath>

#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "graphics/camera.h"
#include "graphics/graphics_state.h"
#include "graphics/script_resources.h"
#include "input/frame_delta.h"

namespace {

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

void AdvanceAnimations(float dt) {
  AnimateMeshes(dt);
  if (frame.fogAnimating) {
    // From multiplier 1.0, a rate of 0.5 and a delta of 0.02 s give 1.01.
    frame.fogMultiplier = Clamp(frame.fogMultiplier + dt * frame.fogRate, 0.01f, 2.0f);
    ApplyFogDistances();
  }
  if (settings.zoomAnimating) frame.zoom = Clamp(frame.zoom + dt * frame.zoomRate, 3.0f, 15.0f);
  if (frame.rotationAnimating) {
    frame.screenAngle += dt * frame.rotationRate;
    UpdateRotation();
  }
  if (frame.swayAnimating) frame.swayAmplitude = Clamp(frame.swayAmplitude + dt * frame.swayRate, -1000.0f, 100.0f);
}

}  // namespace

void AdvanceFrameTiming() {
  if (core.counterFrequency.QuadPart == 0) return;
  LARGE_INTEGER now;
  // On this early return frameDelta keeps its previous value.
  if (!QueryPerformanceCounter(&now) || now.QuadPart <= frame.lastCounter) return;
  // The first timed frame has nothing to measure from; the counter's zero is the machine's
  // start, not a frame.
  frame.frameDelta = frame.lastCounter == 0
                         ? 0.0f
                         : static_cast<float>(static_cast<double>(now.QuadPart - frame.lastCounter) /
                                              static_cast<double>(core.counterFrequency.QuadPart));
  frame.lastCounter = now.QuadPart;
  AdvanceAnimations(frame.frameDelta);
}

void UpdateSway() {
  if (frame.swayEnabled && frame.swayAmplitude >= 0) {
    // The tick count in seconds is the sine's angle, so one full swing takes 2 pi, about 6.3 s.
    D3DXMatrixTranslation(&frame.swayMatrix, frame.swayAmplitude * std::sin(GetTickCount() * 0.001f), 0, 0);
  }
}

float CurrentFrameDelta() { return frame.frameDelta; }
