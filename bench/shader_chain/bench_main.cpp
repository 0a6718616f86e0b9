// The cost of the fullscreen shader chain at 1024 x 768: frames with the chain off, with the
// chain on but empty (the frame copy and the chain's scene), with one one-pass effect that
// reads only the frame, and with the same effect binding lastframe and lastpass as well (so the
// chain must keep both), measured in many short interleaved blocks in one run, medians of the
// paired differences. Prints the ratio of the one-effect chain to the chain off, and how much
// of the added time is the work around the effect's own pass.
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
#include "support/bench_device.h"
#include "support/bench_stats.h"
#include "test_support/files.h"
#include "test_support/game_folder.h"
#include "test_support/paths.h"
#include "test_support/test_window.h"

namespace {

constexpr UINT kWidth = 1024, kHeight = 768;
constexpr int kFramesPerBlock = 12, kBlocks = 72;
constexpr double kAroundTarget = 0.05;  // of the time the chain adds

// invert.fx with the two textures of the past bound to stages its shader does not sample: the
// same pass, but an effect that reads lastframe and lastpass.
constexpr const char* kReadingEffect = R"(
texture lastframe;
texture lastpass;
technique T0
{
  pass P0
  {
    ZEnable = False;
    AlphaBlendEnable = False;
    AlphaTestEnable = False;
    FogEnable = False;
    MinFilter[0] = Point;
    MagFilter[0] = Point;
    MipFilter[0] = None;
    AddressU[0] = Clamp;
    AddressV[0] = Clamp;
    Texture[1] = <lastframe>;
    Texture[2] = <lastpass>;
    PixelShader = asm
    {
      ps.1.1
      tex t0
      mov r0, 1-t0
    };
  }
}
)";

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
  const int64_t start = bench::Ticks();
  for (int f = 0; f < kFramesPerBlock; ++f) {
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(f, 64, 128), 1.0f, 0);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  Finish(readBack);
  return bench::SecondsSince(start) * 1e3 / kFramesPerBlock;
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
  const std::string shaders = "Data Files\\shaders\\default\\";
  dvtest::MakeDirs(folder + "\\" + shaders);
  dvtest::CopyTo(std::string(DV_SHIPPED_SHADERS_W) + "\\invert.fx", folder + "\\" + shaders + "invert.fx");
  const std::string reading(kReadingEffect);
  dvtest::WriteBytes(folder + "\\" + shaders + "reading.fx", dvtest::Bytes(reading.begin(), reading.end()));
  dvtest::Bytes list;
  for (const std::string& name : {shaders + "invert.fx", shaders + "reading.fx"}) {
    list.insert(list.end(), name.begin(), name.end());
    list.push_back(0);
  }
  dvtest::WriteBytes(folder + "\\" + kShaderListFile, list);
  SetCurrentDirectoryA(folder.c_str());

  IDirect3D8* proxy = nullptr;
  IDirect3DDevice8* device = CreateDeviceThroughTheProxy(Window(), &proxy);
  if (!device || shaderChain.count != 2) {
    std::printf("shader_chain_bench: no device or not both effects (count %d)\n", device ? shaderChain.count : -1);
    return 1;
  }
  ID3DXEffect* const effects[2] = {shaderChain.effects[0], shaderChain.effects[1]};
  IDirect3DSurface8* readBack = nullptr;
  realDevice->CreateImageSurface(kWidth, kHeight, D3DFMT_X8R8G8B8, &readBack);

  // Milliseconds per frame in each configuration; the chain runs one effect at most, the one
  // that reads only the frame or the one that also reads the past.
  enum { kOff, kEmpty, kFrameOnly, kReading, kConfigurations };
  std::vector<double> times[kConfigurations];
  TimeFrames(device, readBack);  // warm-up: shaders compiled, buffers touched
  for (int b = 0; b < kBlocks; ++b) {
    for (int k = 0; k < kConfigurations; ++k) {
      const int c = bench::SideInTurn(b, kConfigurations, k);
      settings.hardwareShader = c == kOff ? 0 : 1;
      shaderChain.count = c == kFrameOnly || c == kReading ? 1 : 0;
      shaderChain.effects[0] = effects[c == kReading ? 1 : 0];
      times[c].push_back(TimeFrames(device, readBack));
    }
  }
  settings.hardwareShader = 1;
  shaderChain.effects[0] = effects[0];
  shaderChain.count = 2;
  std::printf("shader chain at %ux%u, %d blocks of %d frames, median ms per frame:\n", kWidth, kHeight, kBlocks,
              kFramesPerBlock);
  std::printf("  chain off                                 %8.3f\n", bench::Median(times[kOff]));
  std::printf("  chain on, no effect                       %8.3f  (the frame copy, the chain's scene)\n",
              bench::Median(times[kEmpty]));
  std::printf("  one effect reading the frame              %8.3f  (plus its pass)\n", bench::Median(times[kFrameOnly]));
  std::printf("  one effect reading lastframe and lastpass %8.3f  (plus their copies)\n",
              bench::Median(times[kReading]));
  const double added = bench::Median(bench::PairedDifferences(times[kFrameOnly], times[kOff]));
  const double around = bench::Median(bench::PairedDifferences(times[kEmpty], times[kOff]));
  const double pastCopies = bench::Median(bench::PairedDifferences(times[kReading], times[kFrameOnly]));
  std::printf("  ratio one-effect chain / chain off: %.3f (reported, no target)\n",
              bench::Median(bench::PairedRatios(times[kFrameOnly], times[kOff])));
  std::printf("  added %.3f ms per frame: the effect's pass %.3f ms, the work around it (the copies and the chain's "
              "scene) %.3f ms; lastframe and lastpass, where an effect reads them, %.3f ms more\n",
              added, added - around, around, pastCopies);
  if (added > 0) {
    std::printf("  work around the pass / added time, effect reading the frame: %.3f (target at most %.2f: %s)\n",
                around / added, kAroundTarget, bench::Verdict(around / added <= kAroundTarget));
    std::printf("  work around the pass / added time, effect reading the past too: %.3f (reported, no target)\n",
                (around + pastCopies) / (added + pastCopies));
  }
  readBack->Release();
  device->Release();
  proxy->Release();
  return 0;
}
