// Present: everything that happens once per frame, in its fixed order, around the real
// Present. The reduced build has its own, shorter frame.
#include "core/build_variant.h"
#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land_triggers.h"
#include "graphics/auto_view_distance.h"
#include "graphics/frame_timing.h"
#include "graphics/graphics_state.h"
#include "graphics/hdr.h"
#include "graphics/interceptions.h"
#include "graphics/lighting_fix.h"
#include "graphics/overlay.h"
#include "graphics/scene_limits.h"
#include "graphics/script_resources.h"
#include "graphics/shader_chain.h"
#include "graphics/shader_variables.h"
#include "graphics/video_textures.h"
#include "scriptlink/script_link.h"

namespace {

void AfterPresent() {
  if (settings.sleepAfterPresent) Sleep(settings.sleepMilliseconds);
  // The frame as it was before the shader chain replaces the back buffer.
  if (settings.useVideoMemory && settings.aaColourFix && deviceResources.thisframe && deviceResources.backBuffer) {
    CopyWholeSurface(deviceResources.thisframe, deviceResources.backBuffer);
  }
}

void ScriptLinkFrameWork() {
  AdvanceFrameTiming();
  UpdateSway();
  PollScriptLink();
  lights.recordedLightCount = 0;
}

void ApplyLimits(const SceneLimits& limits) {
  frame.overlaySceneIndex = limits.overlaySceneIndex;
  frame.worldSceneLimit = limits.worldSceneLimit;
  frame.textureOverrideScene = limits.textureOverrideScene;
}

// The limits of the next frame follow from this frame's scene count.
void SceneBookkeeping() {
  const uint8_t n = settings.sceneIndex;
  if (n <= 2) {
    frame.bookkeepingPending = true;
    ApplyLimits(LimitsForFrame(n, false, false));
  } else if (frame.bookkeepingPending || n != frame.lastFrameSceneCount) {
    // By a frame of more than two scenes the game's master object exists.
    frame.playerInInterior = EnsureGameLocations() && *gameLocations.inInterior == 1;
    ApplyLimits(LimitsForFrame(n, frame.playerInInterior, frame.gameUsesPixelShaders));
    // Until the game's objects are there, try again next frame.
    frame.bookkeepingPending = !gameLocationsReady;
  }
  frame.lastFrameSceneCount = n;
  settings.sceneIndex = 0;
}

HRESULT ReducedPresent(const RECT* source, const RECT* destination, HWND window, const RGNDATA* dirty) {
  DWORD now = GetTickCount();
  frame.distantLandDrawnThisFrame = false;
  if (settings.shaderVariables) UpdateShaderTimeVariables(now);
  UpdateFpsCounter(now);
  if (settings.useVideoMemory) RunShaderChain(now);
  DrawOverlay(now);
  HRESULT hr = realDevice->Present(source, destination, window, dirty);
  AfterPresent();
  DistantLandAtFirstScene();
  return hr;
}

}  // namespace

HRESULT InterceptPresent(const RECT* source, const RECT* destination, HWND window, const RGNDATA* dirty) {
  if (settings.hdrVariable) RunHdrStep(GetTickCount());
  if (kReducedBuild) return ReducedPresent(source, destination, window, dirty);
  UpdateVideoTextures();
  DWORD now = GetTickCount();
  frame.distantLandDrawnThisFrame = false;
  if (settings.shaderVariables) UpdateShaderTimeVariables(now);
  if (scriptResources.hudActive) DrawHudElements();
  UpdateFpsCounter(now);
  UpdateAutoViewDistance();
  if (settings.useVideoMemory) RunShaderChain(now);
  DrawOverlay(now);
  HRESULT hr = realDevice->Present(source, destination, window, dirty);
  AfterPresent();
  if (settings.scriptConnection != 0) ScriptLinkFrameWork();
  SceneBookkeeping();
  return hr;
}
