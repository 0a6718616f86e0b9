/*
 * Counts back from the last scene: for n = 6 outdoors the overlay is 5, the texture override 4 and
 * the world limit 3, or 2 with pixel shaders.
 */
#include "graphics/scene_limits.h"

SceneLimits LimitsForFrame(uint8_t n, bool interior, bool gameUsesPixelShaders) {
  if (n <= 2) return SceneLimits{1, kNoScene, kNoScene};
  SceneLimits limits;
  limits.overlaySceneIndex = static_cast<uint8_t>(n - 1);
  limits.textureOverrideScene = interior ? kNoScene : static_cast<uint8_t>(n - 2);
  if (interior) {
    limits.worldSceneLimit = static_cast<uint8_t>(n - 2);
  } else {
    limits.worldSceneLimit = static_cast<uint8_t>(gameUsesPixelShaders ? n - 4 : n - 3);
  }
  return limits;
}
