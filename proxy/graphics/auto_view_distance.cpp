/*
 * Steers the view distance by feedback: each update moves it by the gap between measured and
 * wanted frame rate, and the adjusting flag carries over to the next.
 */
#include "graphics/auto_view_distance.h"

#include <algorithm>

#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "graphics/graphics_state.h"

ViewDistanceStep StepViewDistance(bool adjusting, float fps, float target, float tolerance, float distance,
                                  float minimum, float maximum) {
  // With target 60 and tolerance 4, adjusting starts above 64 or below 56 and stops within 58 to
  // 62. At 70 the distance grows by 10, up to the maximum.
  const float band = adjusting ? tolerance / 2 : tolerance;
  if (fps > target + band) return {true, std::min(distance + (fps - target), maximum)};
  if (fps < target - band) return {true, std::max(distance - (target - fps), minimum)};
  // Inside the band: an adjustment in progress stops, an idle one stays idle.
  return {false, distance};
}

void UpdateAutoViewDistance() {
  if (!settings.autoViewDistance || !gameLocationsReady) return;
  ViewDistanceStep step = StepViewDistance(frame.viewDistanceAdjusting, status.fps, settings.targetFps,
                                           settings.fpsTolerance, *gameLocations.viewDistance[0],
                                           deviceResources.minAutoViewDistance, deviceResources.maxAutoViewDistance);
  frame.viewDistanceAdjusting = step.adjusting;
  if (step.adjusting) SetGameViewDistance(step.distance);
}
