// The cost of the DeviceProxy on a state-change-heavy frame: the same frames drawn through
// the wrapped device and through the real device that hookDevice 0 hands out, side by side in
// one process, repetitions interleaved, the median of the paired ratios reported.
//
//   device_proxy_bench [--features=defaults|all|all-linear] [--settings=<DX8.data>] [--reps=N] [--frames=N]
//
// --features=all switches on every proxy feature that needs no data files; all-linear is the same
// with the game's own linear mag/min filter, since anisotropic filtering costs the rasteriser
// far more than anything the proxy does on the CPU; --settings reads a
// settings file instead, for any other combination. A second real device runs alongside as a
// control, which shows how far the ratio moves by noise alone.
#include <d3d8.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "graphics/d3d8/d3d8_proxy.h"
#include "test_support/files.h"
#include "test_support/game_folder.h"
#include "test_support/test_window.h"

namespace {

// Small enough that the three windows sit side by side on the desktop: none covers another.
constexpr UINT kWidth = 320, kHeight = 240;
constexpr int kScenes = 4;
constexpr int kObjectsPerScene = 500;
constexpr int kTextures = 8;
constexpr int kWorldMatrices = 64;

struct Options {
  std::string features = "defaults";
  std::string settingsFile;
  int reps = 201;
  int frames = 1;
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* key) -> const char* {
      size_t n = std::strlen(key);
      return a.compare(0, n, key) == 0 ? a.c_str() + n : nullptr;
    };
    if (const char* v = value("--features=")) o.features = v;
    else if (const char* v = value("--settings=")) o.settingsFile = v;
    else if (const char* v = value("--reps=")) o.reps = std::max(1, std::atoi(v));
    else if (const char* v = value("--frames=")) o.frames = std::max(1, std::atoi(v));
    else std::fprintf(stderr, "device_proxy_bench: ignoring %s\n", a.c_str());
  }
  return o;
}

// Every switch that works without data files or a companion program; distant land, marker
// textures and the script link need those and stay off here (use --settings for them).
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

bool ChooseSettings(const Options& o, GraphicsSettings& out, std::string& described) {
  out = dvtest::EnabledSettings();
  described = "defaults, proxy enabled";
  if (!o.settingsFile.empty()) {
    dvtest::Bytes bytes;
    if (!dvtest::ReadBytes(o.settingsFile, bytes) || bytes.empty()) {
      std::fprintf(stderr, "device_proxy_bench: cannot read %s\n", o.settingsFile.c_str());
      return false;
    }
    std::memcpy(&out, bytes.data(), std::min(bytes.size(), kGraphicsSettingsFileSize));
    described = "from " + o.settingsFile;
  } else if (o.features == "all") {
    out = AllFeatureSettings();
    described = "every feature without data files";
  } else if (o.features == "all-linear") {
    out = AllFeatureSettings();
    out.magMinFilter = 2;
    described = "every feature without data files, linear mag and min filters";
  } else if (o.features != "defaults") {
    std::fprintf(stderr, "device_proxy_bench: unknown --features=%s\n", o.features.c_str());
    return false;
  }
  out.enabled = 1;
  return true;
}

HWND MakeWindow(const char* title, int x) { return dvtest::OpenTestWindow(title, x, 0, kWidth, kHeight); }

void PumpMessages() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

IDirect3DDevice8* CreateGameDevice(D3D8Proxy* d3d, HWND window) {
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
  if (FAILED(hr)) std::fprintf(stderr, "device_proxy_bench: CreateDevice failed 0x%08lx\n", hr);
  return SUCCEEDED(hr) ? device : nullptr;
}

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

// What the game does to the device per frame, in miniature: many small objects, each with
// its own transform, states and texture, over several scenes.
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
    projection_._33 = 1.0f;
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

  // Returns the number of device calls made.
  long DrawFrame() {
    long calls = 0;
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
      calls += 9;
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
        calls += 9;
      }
      d->EndScene();
      calls += 1;
    }
    d->Present(nullptr, nullptr, nullptr, nullptr);
    return calls + 1;
  }

  // Waits until the device has carried out everything queued so far: the runtime records
  // calls and executes them on a worker, so a timing without this measures the queue.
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

double Seconds(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER frequency) {
  return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds per frame for one repetition.
double TimeFrames(Scene& scene, int frames, LARGE_INTEGER frequency) {
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  for (int f = 0; f < frames; ++f) scene.DrawFrame();
  scene.Finish();
  QueryPerformanceCounter(&end);
  PumpMessages();
  return Seconds(start, end, frequency) * 1000.0 / frames;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Side {
  const char* name;
  IDirect3DDevice8* device = nullptr;
  std::vector<double> times;
};

// Timings of one repetition lie next to each other in time; the median of their ratios is
// untouched by the load of the machine drifting over the run.
struct PairedRatio {
  double median, low, high;  // low and high bound the middle half
};
PairedRatio Compare(const std::vector<double>& measured, const std::vector<double>& base) {
  std::vector<double> ratios;
  for (size_t i = 0; i < measured.size() && i < base.size(); ++i) ratios.push_back(measured[i] / base[i]);
  double median = Median(ratios);
  std::sort(ratios.begin(), ratios.end());
  return {median, ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]};
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  ResetProxyState();
  GraphicsSettings chosen;
  std::string described;
  if (!ChooseSettings(options, chosen, described)) return 2;

  IDirect3D8* real = dvtest::SystemDirect3D8();
  if (!real) {
    std::fprintf(stderr, "device_proxy_bench: no system Direct3D 8 runtime\n");
    return 1;
  }
  auto* d3d = new D3D8Proxy(real);

  // Two unhooked devices, then the hooked one: CreateDevice keeps the last device it made as
  // realDevice, which must be the wrapped one's. The second real device is the control: its
  // ratio to the first shows how far this machine's noise alone moves the figure.
  Side sides[3] = {{"real device (hookDevice 0)"}, {"second real device (control)"}, {"DeviceProxy"}};
  for (int i = 0; i < 3; ++i) {
    settings = chosen;
    settings.hookDevice = i == 2 ? 1 : 0;
    sides[i].device = CreateGameDevice(d3d, MakeWindow(sides[i].name, 340 * i));
    if (!sides[i].device) return 1;
  }

  long callsPerFrame = 0;
  {
    Scene scenes[3] = {Scene(sides[0].device), Scene(sides[1].device), Scene(sides[2].device)};
    for (int warm = 0; warm < 3; ++warm) {
      for (Scene& scene : scenes) callsPerFrame = scene.DrawFrame();
    }
    for (Scene& scene : scenes) scene.Finish();
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (int r = 0; r < options.reps; ++r) {
      // Rotate which side goes first so drift in the machine's load hits all alike.
      for (int k = 0; k < 3; ++k) {
        int i = (r + k) % 3;
        sides[i].times.push_back(TimeFrames(scenes[i], options.frames, frequency));
      }
    }
  }
  for (Side& side : sides) side.device->Release();
  d3d->Release();

  std::printf("device_proxy: %d scenes x %d objects, %ld device calls per frame, %d repetitions of %d frames\n",
              kScenes, kObjectsPerScene, callsPerFrame, options.reps, options.frames);
  std::printf("  settings: %s\n", described.c_str());
  for (const Side& side : sides) {
    std::printf("  %-30s median %.3f ms/frame, fastest %.3f\n", side.name, Median(side.times),
                *std::min_element(side.times.begin(), side.times.end()));
  }
  PairedRatio control = Compare(sides[1].times, sides[0].times);
  PairedRatio proxy = Compare(sides[2].times, sides[0].times);
  std::printf("  control / real device: %.4f (middle half %.4f .. %.4f)\n", control.median, control.low, control.high);
  std::printf("  ratio DeviceProxy / real device: %.4f (middle half %.4f .. %.4f; target at most 1.02: %s)\n",
              proxy.median, proxy.low, proxy.high, proxy.median <= 1.02 ? "met" : "NOT met");
  return 0;
}
