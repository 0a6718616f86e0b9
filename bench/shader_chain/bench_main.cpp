// The cost of the fullscreen shader chain at 1024 x 768: frames with the chain off, with the
// chain on but empty (its two frame copies and its scene), and with one one-pass effect (its
// pass and the copy after it), measured in interleaved rounds in one run. Prints the ratio of
// the one-effect chain to the chain off, and where the time goes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "graphics/d3d8/d3d8_proxy.h"
#include "graphics/graphics_state.h"
#include "graphics/shader_chain.h"
#include "graphics/shader_chain_messages.h"
#include "test_support/files.h"
#include "test_support/game_folder.h"
#include "test_support/paths.h"
#include "test_support/test_window.h"

namespace {

constexpr UINT kWidth = 1024, kHeight = 768;
constexpr int kFramesPerRound = 60, kRounds = 7;

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(f.QuadPart);
}

HWND Window() { return dvtest::OpenTestWindow("bench", 0, 0, kWidth, kHeight, WS_POPUP); }

IDirect3DDevice8* CreateDeviceThroughTheProxy(HWND window, IDirect3D8** proxyOut) {
  IDirect3D8* real = dvtest::SystemDirect3D8();
  if (!real) return nullptr;
  IDirect3D8* proxy = new D3D8Proxy(real);
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = kWidth;
  pp.BackBufferHeight = kHeight;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  IDirect3DDevice8* device = nullptr;
  proxy->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
  *proxyOut = proxy;
  return device;
}

// Reading the back buffer back waits for everything queued that writes it.
void Finish(IDirect3DSurface8* readBack) {
  realDevice->CopyRects(deviceResources.backBuffer, nullptr, 0, readBack, nullptr);
  D3DLOCKED_RECT lr{};
  if (SUCCEEDED(readBack->LockRect(&lr, nullptr, D3DLOCK_READONLY))) readBack->UnlockRect();
}

double TimeFrames(IDirect3DDevice8* device, IDirect3DSurface8* readBack) {
  Finish(readBack);
  double start = Now();
  for (int f = 0; f < kFramesPerRound; ++f) {
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(f, 64, 128), 1.0f, 0);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  Finish(readBack);
  return (Now() - start) / kFramesPerRound;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  ResetProxyState();
  settings = dvtest::EnabledSettings();
  settings.useVideoMemory = 1;
  settings.hardwareShader = 1;
  settings.showMessages = 0;
  settings.showFps = 0;
  std::string folder = dvtest::FreshTempDir("shader_chain_bench");
  dvtest::MakeDirs(folder + "\\Data Files\\shaders\\default");
  dvtest::CopyTo(std::string(DV_SHIPPED_SHADERS_W) + "\\invert.fx", folder + "\\Data Files\\shaders\\default\\invert.fx");
  const std::string name = "Data Files\\shaders\\default\\invert.fx";
  dvtest::Bytes list(name.begin(), name.end());
  list.push_back(0);
  dvtest::WriteBytes(folder + "\\" + kShaderListFile, list);
  SetCurrentDirectoryA(folder.c_str());

  IDirect3D8* proxy = nullptr;
  IDirect3DDevice8* device = CreateDeviceThroughTheProxy(Window(), &proxy);
  if (!device || shaderChain.count != 1) {
    std::printf("shader_chain_bench: no device or no effect (count %d)\n", device ? shaderChain.count : -1);
    return 1;
  }
  IDirect3DSurface8* readBack = nullptr;
  realDevice->CreateImageSurface(kWidth, kHeight, D3DFMT_X8R8G8B8, &readBack);

  std::vector<double> off, copies, chain;
  TimeFrames(device, readBack);  // warm-up: shaders compiled, buffers touched
  for (int r = 0; r < kRounds; ++r) {
    settings.hardwareShader = 0;
    off.push_back(TimeFrames(device, readBack));
    settings.hardwareShader = 1;
    shaderChain.count = 0;
    copies.push_back(TimeFrames(device, readBack));
    shaderChain.count = 1;
    chain.push_back(TimeFrames(device, readBack));
  }
  double tOff = Median(off), tCopies = Median(copies), tChain = Median(chain);
  std::printf("shader chain at %ux%u, %d frames x %d rounds, median ms per frame:\n", kWidth, kHeight,
              kFramesPerRound, kRounds);
  std::printf("  chain off                        %8.3f\n", tOff * 1e3);
  std::printf("  chain on, no effect              %8.3f  (thisframe and lastframe copies, one scene)\n",
              tCopies * 1e3);
  std::printf("  chain on, one one-pass effect    %8.3f  (plus the pass and its lastpass copy)\n", tChain * 1e3);
  std::printf("ratio one-effect chain / chain off: %.2f\n", tChain / tOff);
  double added = tChain - tOff;
  if (added > 0) {
    double copiesPart = tCopies - tOff, passPart = tChain - tCopies;
    std::printf("added %.3f ms per frame: thisframe/lastframe copies and the chain's scene %.3f ms (%.0f%%), "
                "the pass with its lastpass copy %.3f ms (%.0f%%)\n",
                added * 1e3, copiesPart * 1e3, 100 * copiesPart / added, passPart * 1e3, 100 * passPart / added);
  }
  readBack->Release();
  device->Release();
  proxy->Release();
  return 0;
}
