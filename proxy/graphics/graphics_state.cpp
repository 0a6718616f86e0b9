/*
 * Defines the shared state of the graphics proxy and puts it back to its defaults, together with
 * the shader, distant-land and script state kept elsewhere. It also stores status messages with
 * their expiry time and fills the vertices of the fullscreen quad.
 */
#include "graphics/graphics_state.h"

#include <cstring>

#include "distantland/distant_land.h"
#include "graphics/lighting_fix.h"
#include "graphics/script_overrides.h"
#include "graphics/script_resources.h"
#include "graphics/shader_chain.h"
#include "graphics/shader_variables.h"

D3DDevice* realDevice;
DeviceResources deviceResources;
FrameState frame;
StatusState status;
ScriptOverrides overrides;
LightState lights;

// Pointers are overwritten, not released, so whatever they own has to be released before this
// call.
void ResetGraphicsState() {
  realDevice = nullptr;
  deviceResources = DeviceResources{};
  // Before the first device the automatic view-distance bounds are these.
  deviceResources.minAutoViewDistance = 2500.0f;
  deviceResources.maxAutoViewDistance = 7168.0f;
  frame = FrameState{};
  frame.zoom = 4.0f;
  frame.fogMultiplier = 1.0f;
  D3DXMatrixIdentity(&frame.rotationMatrix);
  D3DXMatrixIdentity(&frame.swayMatrix);
  D3DXMatrixIdentity(&frame.viewMatrix);
  D3DXMatrixIdentity(&frame.projMatrix);
  // No earlier frame has given a scene count yet, so the scene indices start at the largest
  // uint8_t value.
  frame.overlaySceneIndex = 255;
  frame.worldSceneLimit = 255;
  frame.textureOverrideScene = 255;
  status = StatusState{};
  status.fpsRect = RECT{5, 20, 600, 35};
  status.statusRect = RECT{5, 5, 600, 20};
  for (float& c : status.textColour) c = 255.0f;
  overrides = ScriptOverrides{};
  lights = LightState{};
  // The chain's effects died with the previous device; the time values start from zero.
  shaderChain = ShaderChain{};
  shaderVariables = ShaderVariables{};
  scriptShadersActive = 0;
  ResetDistantLandState();
  ResetScriptResources();
}

void ShowStatus(const char* text) {
  // strncpy() writes no terminator when the text fills the space, hence the explicit one below.
  std::strncpy(status.statusText, text, sizeof(status.statusText) - 1);
  status.statusText[sizeof(status.statusText) - 1] = '\0';
  status.statusExpiry = GetTickCount() + 5000;
}

void FillFullscreenQuad(QuadVertex out[4], float width, float height) {
  // Direct3D 8 and 9 put pixel centres at whole coordinates, so the half-pixel shift lines texels
  // up with pixels: a width of 640 runs from -0.5 to 639.5. The corners go top left, bottom left,
  // top right, bottom right, the order of a triangle strip.
  const float xs[4] = {-0.5f, -0.5f, width - 0.5f, width - 0.5f};
  const float ys[4] = {-0.5f, height - 0.5f, -0.5f, height - 0.5f};
  const float us[4] = {0, 0, 1, 1};
  const float vs[4] = {0, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    out[i] = QuadVertex{};
    out[i].x = xs[i];
    out[i].y = ys[i];
    out[i].z = 0.0f;
    out[i].rhw = 1.0f;
    for (auto& set : out[i].uv) {
      set[0] = us[i];
      set[1] = vs[i];
    }
  }
}
