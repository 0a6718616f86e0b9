#include "graphics/graphics_state.h"

#include <cstring>

IDirect3DDevice8* realDevice;
DeviceResources deviceResources;
FrameState frame;
StatusState status;

void ResetGraphicsState() {
  realDevice = nullptr;
  deviceResources = DeviceResources{};
  // Before the first device the automatic view-distance bounds are these.
  deviceResources.minAutoViewDistance = 2500.0f;
  deviceResources.maxAutoViewDistance = 7168.0f;
  frame = FrameState{};
  frame.zoom = 4.0f;
  frame.fogMultiplier = 1.0f;
  status = StatusState{};
}

void ShowStatus(const char* text) {
  std::strncpy(status.statusText, text, sizeof(status.statusText) - 1);
  status.statusText[sizeof(status.statusText) - 1] = '\0';
  status.statusExpiry = GetTickCount() + 5000;
}

void FillFullscreenQuad(QuadVertex out[4], float width, float height) {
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
