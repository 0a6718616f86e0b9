// The Direct3D 9 back-end's cost on the device-proxy benchmark's state-change-heavy frame: the
// same frames drawn through the Direct3D 9 full build (Device8On9 on Direct3D 9, linked into
// this program) and through the Direct3D 8 full build (the DeviceProxy on the Direct3D 8
// runtime, its d3d8.dll loaded from the build tree), both with the proxy's default features,
// side by side in one process, repetitions interleaved, the median of the paired ratios
// reported. The translation layer's allocations during the timed frames are counted too: this
// program's own operator new is the one the linked build uses.
//
//   device8on9_bench [--reps=N] [--frames=N]
#include <windows.h>

#include <d3d8.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/graphics_settings.h"
#include "test_support/files.h"
#include "test_support/game_folder.h"
#include "support/device_work.h"
#include "support/state_heavy_frame.h"
#include "test_support/paths.h"

namespace {

std::atomic<long> allocations{0};
bool counting = false;

}  // namespace

void* operator new(size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

// The Direct3D 9 full build's entry, linked in.
extern "C" IDirect3D8* WINAPI Direct3DCreate8(UINT sdkVersion);

namespace {

constexpr UINT kWidth = 320, kHeight = 240;
// The proxy takes the process for the game by this window.
HWND GameWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "Duskvale";
  RegisterClassA(&wc);
  HWND w = CreateWindowA("Duskvale", "Duskvale", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kWidth + 16, kHeight + 40,
                         nullptr, nullptr, wc.hInstance, nullptr);
  return w;
}

// The side-th corner of a 2 x 2 grid of 512-pixel columns, as the device benchmark places its
// windows: where a window stands moves its frames by 2% against another's (the display server
// copies each frame into place), so both stand at the same offset within their column.
HWND SideWindow(const char* title, int side) {
  const int x = (side & 1) * 512, y = (side >> 1) * 384;
  HWND w = CreateWindowA("Duskvale", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, kWidth + 16, kHeight + 40,
                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return w;
}

IDirect3DDevice8* CreateGameDevice(IDirect3D8* d3d, HWND window) {
  D3DPRESENT_PARAMETERS pp = bench::WindowedGameParameters(window, kWidth, kHeight);
  IDirect3DDevice8* device = nullptr;
  HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &pp, &device);
  if (FAILED(hr)) std::fprintf(stderr, "device8on9_bench: CreateDevice failed 0x%08lx\n", hr);
  return SUCCEEDED(hr) ? device : nullptr;
}

// The frames alone are counted: nothing of the benchmark's own allocates between the two marks.
double TimeFrames(bench::StateHeavyFrame& scene, int frames, LARGE_INTEGER frequency, bool count) {
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  counting = count;
  for (int f = 0; f < frames; ++f) scene.Draw();
  scene.Finish();
  counting = false;
  QueryPerformanceCounter(&end);
  bench::PumpMessages();
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart) /
         frames;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 101, frames = 1;
  bool text = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--reps=", 7) == 0) reps = std::max(1, std::atoi(argv[i] + 7));
    else if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::max(1, std::atoi(argv[i] + 9));
    else if (std::strcmp(argv[i], "--no-text") == 0) text = false;
  }
  // Both builds read their settings from the game folder (the defaults, proxy enabled) and
  // the game's version from its executable there.
  const std::string folder = dvtest::FreshTempDir("device8on9_bench");
  dvtest::MakeDirs(folder + "\\Vyr");
  dvtest::CopyTo(dvtest::BuildPath("tests\\fakegame\\fakegame.exe"), folder + "\\Duskvale.exe");
  GraphicsSettings chosen = dvtest::EnabledSettings();
  // The banner and the frame rate are drawn by each back-end's own D3DX: --no-text leaves them out.
  if (!text) chosen.showMessages = 0;
  dvtest::WriteBytes(folder + "\\Vyr\\DX8.data", dvtest::SettingsFileBytes(chosen));
  SetCurrentDirectoryA(folder.c_str());
  GameWindow();

  HMODULE dx8 = LoadLibraryA(dvtest::BuildPath("dist\\dx8-full\\d3d8.dll").c_str());
  auto create8 = reinterpret_cast<IDirect3D8*(WINAPI*)(UINT)>(dx8 ? GetProcAddress(dx8, "Direct3DCreate8") : nullptr);
  if (!create8) {
    std::fprintf(stderr, "device8on9_bench: no Direct3D 8 build\n");
    return 1;
  }
  IDirect3D8* d3d8 = create8(D3D_SDK_VERSION);
  IDirect3D8* d3d9 = Direct3DCreate8(D3D_SDK_VERSION);
  if (!d3d8 || !d3d9) {
    std::fprintf(stderr, "device8on9_bench: a build refused Direct3DCreate8\n");
    return 1;
  }
  IDirect3DDevice8* device8 = CreateGameDevice(d3d8, SideWindow("Direct3D 8 build", 0));
  IDirect3DDevice8* device9 = CreateGameDevice(d3d9, SideWindow("Direct3D 9 build", 1));
  if (!device8 || !device9) return 1;

  std::vector<double> times8, times9;
  long allocated = 0;
  {
    bench::StateHeavyFrame scene8(device8), scene9(device9);
    for (int warm = 0; warm < 3; ++warm) {
      scene8.Draw();
      scene9.Draw();
    }
    scene8.Finish();
    scene9.Finish();
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (int r = 0; r < reps; ++r) {
      // Alternate which side goes first so drift in the machine's load hits both alike.
      const bool nineFirst = r % 2 == 0;
      if (!nineFirst) times8.push_back(TimeFrames(scene8, frames, frequency, false));
      times9.push_back(TimeFrames(scene9, frames, frequency, true));
      if (nineFirst) times8.push_back(TimeFrames(scene8, frames, frequency, false));
    }
    allocated = allocations.load();
  }
  device9->Release();
  device8->Release();
  d3d9->Release();
  d3d8->Release();

  std::vector<double> ratios;
  for (size_t i = 0; i < times8.size() && i < times9.size(); ++i) ratios.push_back(times9[i] / times8[i]);
  std::vector<double> sorted = ratios;
  std::sort(sorted.begin(), sorted.end());
  const double ratio = Median(ratios);
  const long totalFrames = static_cast<long>(reps) * frames;
  std::printf("device8on9: %d scenes x %d objects, %d repetitions of %d frames, default settings%s\n", bench::kFrameScenes,
              bench::kFrameObjectsPerScene, reps, frames, text ? "" : " without the overlay text");
  std::printf("  Direct3D 8 build (DeviceProxy, Direct3D 8) median %.3f ms/frame\n", Median(times8));
  std::printf("  Direct3D 9 build (Device8On9, Direct3D 9)  median %.3f ms/frame\n", Median(times9));
  std::printf("  ratio Direct3D 9 build / Direct3D 8 build: %.4f (middle half %.4f .. %.4f; target at most 1.05: %s)\n",
              ratio, sorted[sorted.size() / 4], sorted[sorted.size() * 3 / 4], ratio <= 1.05 ? "met" : "NOT met");
  std::printf("  allocations by the Direct3D 9 build in %ld timed frames: %ld (target 0: %s)\n", totalFrames, allocated,
              allocated == 0 ? "met" : "NOT met");
  return 0;
}
