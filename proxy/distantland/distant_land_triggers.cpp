// When the device proxy draws distant land: at the first depth-write switch of the frame's
// first back-buffer scene, or failing that at the end of that scene. The reduced builds do
// not read the game's memory: no interior test, no scene count of the previous frame, and
// their first scene is the one after a Present or a switch back to the back buffer.
#include "core/build_variant.h"
#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "distantland/distant_land_triggers.h"
#include "graphics/camera.h"
#include "graphics/graphics_state.h"
#include "graphics/player_location.h"

namespace {

bool& reducedFirstScene = distantLandState.reducedFirstScene;

bool InFirstScene() { return kReducedBuild ? reducedFirstScene : settings.sceneIndex == 0; }

void Draw() {
  frame.distantLandDrawnThisFrame = true;
  DrawDistantLand();
}

}  // namespace

void DistantLandAtDepthWrites() {
  if (!InFirstScene() || !frame.renderingToBackBuffer || !settings.distantLand || frame.distantLandDrawnThisFrame) {
    return;
  }
  if (kReducedBuild) {
    Draw();
    return;
  }
  if (!gameLocationsReady) return;
  if (!PlayerInInterior()) {
    Draw();
  } else if (DistantFogApplied()) {
    RestoreGameFog();
  }
}

void DistantLandAtEndScene() {
  if (kReducedBuild) {
    if (reducedFirstScene && frame.renderingToBackBuffer && settings.distantLand &&
        !frame.distantLandDrawnThisFrame && !frame.specialView) {
      Draw();
    }
    reducedFirstScene = false;
    return;
  }
  if (gameLocationsReady && !PlayerInInterior() && settings.distantLand && settings.sceneIndex == 1 &&
      frame.lastFrameSceneCount >= 2 && !frame.distantLandDrawnThisFrame && !frame.specialView &&
      frame.renderingToBackBuffer) {
    Draw();
  }
}

void DistantLandAtFirstScene() { reducedFirstScene = true; }

void DistantLandAtViewCaptured() {
  const bool check = kReducedBuild ? settings.distantLand && !frame.specialView
                                   : gameLocationsReady && !PlayerInInterior() && settings.distantLand &&
                                         frame.lastFrameSceneCount >= 2 && !frame.specialView;
  if (check) CheckCameraCell(CurrentEyePos().x, CurrentEyePos().y);
}
