#pragma once
// The three scene limits of a frame, from the scene count N of the frame before.
// Pure logic: no platform header.
#include <cstdint>

struct SceneLimits {
  uint8_t overlaySceneIndex;     // view and projection changes act only below it
  uint8_t worldSceneLimit;       // lighting fix, world overrides and script meshes act below it
  uint8_t textureOverrideScene;  // the scene the scene texture override binds in; 255: none
};

constexpr uint8_t kNoScene = 255;

// N <= 2 frames have no world scenes the features could tell apart.
SceneLimits LimitsForFrame(uint8_t sceneCount, bool interior, bool gameUsesPixelShaders);
