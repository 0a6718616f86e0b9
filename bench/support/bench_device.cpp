#include "support/bench_device.h"

#include <algorithm>
#include <cstdio>

#include "graphics/d3d8/d3d8_proxy.h"
#include "test_support/game_folder.h"
#include "test_support/test_window.h"

namespace bench {

GraphicsSettings AllFeatureSettings() {
  GraphicsSettings s = dvtest::EnabledSettings();
  s.useVideoMemory = 1;
  s.hardwareShader = 1;
  s.aaColourFix = 1;
  s.showFps = 1;
  s.showMessages = 1;
  s.blankTextEachScene = 1;
  s.specular = 1;
  s.lodBias = -2;
  s.magMinFilter = 3;
  s.mipFilter = 2;
  s.lightingFix = 3;
  s.autoViewDistance = 1;
  s.targetFps = 30;
  s.fpsTolerance = 5;
  s.shaderVariables = 1;
  s.hdrVariable = 1;
  return s;
}

IDirect3DDevice8* CreateGameDevice(D3D8Proxy* d3d, const char* title, int side, UINT width, UINT height) {
  // The corners of a 2 x 2 grid on the display. Where a window stands moved its frames by 2%
  // against another's (the display server copies each frame into place), so every window
  // stands at the same offset within a 512-pixel column.
  const int x = (side & 1) * 512, y = (side >> 1) * 384;
  HWND window = dvtest::OpenTestWindow(title, x, y, static_cast<int>(width), static_cast<int>(height));
  D3DPRESENT_PARAMETERS pp = WindowedGameParameters(window, width, height);
  IDirect3DDevice8* device = nullptr;
  HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &pp, &device);
  if (FAILED(hr)) std::fprintf(stderr, "bench: CreateDevice failed 0x%08lx\n", hr);
  return SUCCEEDED(hr) ? device : nullptr;
}

int SideInTurn(int rep, int n, int k) {
  int order[4] = {0, 1, 2, 3};
  int permutations = 1;
  for (int i = 2; i <= n; ++i) permutations *= i;
  for (int p = rep % permutations; p > 0; --p) std::next_permutation(order, order + n);
  return order[k];
}

double SecondsSince(int64_t start) {
  static const int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  return static_cast<double>(Ticks() - start) / static_cast<double>(frequency);
}

int64_t Ticks() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart;
}

}  // namespace bench
