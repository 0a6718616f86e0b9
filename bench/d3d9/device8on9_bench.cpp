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
constexpr int kScenes = 4;
constexpr int kObjectsPerScene = 500;
constexpr int kTextures = 8;
constexpr int kWorldMatrices = 64;

struct Vertex {
  float x, y, z;
  DWORD colour;
  float u, v;
};
constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

D3DMATRIX Matrix(float tx, float ty, float tz, float s) {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = s;
  m._44 = 1;
  m._41 = tx;
  m._42 = ty;
  m._43 = tz;
  return m;
}

// The device-proxy benchmark's frame: many small objects, each with its own transform, states
// and texture, over several scenes.
class Scene {
 public:
  explicit Scene(IDirect3DDevice8* device) : device_(device) {
    for (auto& t : textures_) {
      device_->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t);
      D3DLOCKED_RECT lr{};
      if (t && SUCCEEDED(t->LockRect(0, &lr, nullptr, 0))) {
        for (int y = 0; y < 64; ++y) {
          auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(lr.pBits) + y * lr.Pitch);
          for (int x = 0; x < 64; ++x) row[x] = 0xFF000000u | (x * 4 << 16) | (y * 4 << 8) | 0x80;
        }
        t->UnlockRect(0);
      }
    }
    device_->CreateVertexBuffer(3 * sizeof(Vertex), D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED, &vertices_);
    BYTE* data = nullptr;
    if (vertices_ && SUCCEEDED(vertices_->Lock(0, 0, &data, 0))) {
      const Vertex tri[3] = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {1, 0, 0, 0xFFFF8080, 1, 0}, {0, 1, 0, 0xFF8080FF, 0, 1}};
      std::memcpy(data, tri, sizeof(tri));
      vertices_->Unlock();
    }
    for (int i = 0; i < kWorldMatrices; ++i) {
      world_[i] = Matrix(-8.0f + (i % 8) * 2.0f, -6.0f + (i / 8) * 1.5f, 20.0f, 0.4f);
    }
    view_ = Matrix(0, 0, 0, 1);
    projection_ = Matrix(0, 0, 0, 1);
    projection_._11 = 1.3f;
    projection_._22 = 1.73f;
    projection_._34 = 1.0f;
    projection_._43 = -1.0f;
    projection_._44 = 0.0f;
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene() {
    for (auto* t : textures_) {
      if (t) t->Release();
    }
    if (vertices_) vertices_->Release();
  }

  void DrawFrame() {
    IDirect3DDevice8* d = device_;
    for (int s = 0; s < kScenes; ++s) {
      d->BeginScene();
      d->Clear(0, nullptr, s == 0 ? D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER : D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
      d->SetTransform(D3DTS_VIEW, &view_);
      d->SetTransform(D3DTS_PROJECTION, &projection_);
      d->SetVertexShader(kFvf);
      d->SetStreamSource(0, vertices_, sizeof(Vertex));
      d->SetRenderState(D3DRS_LIGHTING, FALSE);
      d->SetRenderState(D3DRS_FOGSTART, 0x42000000);
      d->SetRenderState(D3DRS_FOGEND, 0x44000000);
      for (int i = 0; i < kObjectsPerScene; ++i) {
        d->SetTransform(D3DTS_WORLD, &world_[i % kWorldMatrices]);
        d->SetRenderState(D3DRS_ZWRITEENABLE, (i & 1) ? TRUE : FALSE);
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, (i % 3) == 0);
        d->SetRenderState(D3DRS_CULLMODE, (i & 2) ? D3DCULL_NONE : D3DCULL_CCW);
        d->SetRenderState(D3DRS_AMBIENT, 0xFF000000u | (i * 0x010203u));
        d->SetTexture(0, textures_[i % kTextures]);
        d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
      }
      d->EndScene();
    }
    d->Present(nullptr, nullptr, nullptr, nullptr);
  }

  // Waits until the device has carried out everything queued so far.
  void Finish() {
    IDirect3DSurface8* back = nullptr;
    if (FAILED(device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) || !back) return;
    RECT one{0, 0, 1, 1};
    D3DLOCKED_RECT lr{};
    if (SUCCEEDED(back->LockRect(&lr, &one, D3DLOCK_READONLY))) back->UnlockRect();
    back->Release();
  }

 private:
  IDirect3DDevice8* device_;
  IDirect3DTexture8* textures_[kTextures] = {};
  IDirect3DVertexBuffer8* vertices_ = nullptr;
  D3DMATRIX world_[kWorldMatrices];
  D3DMATRIX view_, projection_;
};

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
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = kWidth;
  pp.BackBufferHeight = kHeight;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D24X8;
  IDirect3DDevice8* device = nullptr;
  HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &pp, &device);
  if (FAILED(hr)) std::fprintf(stderr, "device8on9_bench: CreateDevice failed 0x%08lx\n", hr);
  return SUCCEEDED(hr) ? device : nullptr;
}

void PumpMessages() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// The frames alone are counted: nothing of the benchmark's own allocates between the two marks.
double TimeFrames(Scene& scene, int frames, LARGE_INTEGER frequency, bool count) {
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  counting = count;
  for (int f = 0; f < frames; ++f) scene.DrawFrame();
  scene.Finish();
  counting = false;
  QueryPerformanceCounter(&end);
  PumpMessages();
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
    Scene scene8(device8), scene9(device9);
    for (int warm = 0; warm < 3; ++warm) {
      scene8.DrawFrame();
      scene9.DrawFrame();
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
  std::printf("device8on9: %d scenes x %d objects, %d repetitions of %d frames, default settings%s\n", kScenes,
              kObjectsPerScene, reps, frames, text ? "" : " without the overlay text");
  std::printf("  Direct3D 8 build (DeviceProxy, Direct3D 8) median %.3f ms/frame\n", Median(times8));
  std::printf("  Direct3D 9 build (Device8On9, Direct3D 9)  median %.3f ms/frame\n", Median(times9));
  std::printf("  ratio Direct3D 9 build / Direct3D 8 build: %.4f (middle half %.4f .. %.4f; target at most 1.05: %s)\n",
              ratio, sorted[sorted.size() / 4], sorted[sorted.size() * 3 / 4], ratio <= 1.05 ? "met" : "NOT met");
  std::printf("  allocations by the Direct3D 9 build in %ld timed frames: %ld (target 0: %s)\n", totalFrames, allocated,
              allocated == 0 ? "met" : "NOT met");
  return 0;
}
