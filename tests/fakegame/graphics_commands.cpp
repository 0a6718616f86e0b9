// The game's Direct3D side: d3d8.dll loaded by name from the game folder, Direct3DCreate8,
// device creation from scenario values, frames of several scenes, pixel read-back.
#include <d3d8.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "game_device.h"
#include "graphics_device.h"
#include "scenario.h"

namespace fakegame {

IDirect3D8* d3d;
IDirect3DDevice8* device;
UINT width = 640, height = 480;
IDirect3DSurface8* offscreenTarget;
IDirect3DSurface8* backBufferTarget;

namespace {

HMODULE d3d8;
D3DCOLOR clearColour = D3DCOLOR_XRGB(0, 0, 64);

bool InModule(void* object, HMODULE module) {
  if (!object || !module) return false;
  void* vtable = *reinterpret_cast<void**>(object);
  MEMORY_BASIC_INFORMATION mbi{};
  VirtualQuery(vtable, &mbi, sizeof(mbi));
  return mbi.AllocationBase == module;
}

const char* Kind(void* object) {
  if (!object) return "null";
  return InModule(object, d3d8) ? "wrapped" : "real";
}

void Create8(const Args& a) {
  if (!d3d8) d3d8 = LoadLibraryA("d3d8.dll");
  auto create = reinterpret_cast<IDirect3D8*(WINAPI*)(UINT)>(GetProcAddress(d3d8, "Direct3DCreate8"));
  if (!create) {
    Log("create8 no-export");
    return;
  }
  d3d = create(a.U(1, D3D_SDK_VERSION));
  Log("create8 %s", Kind(d3d));
}
FAKEGAME_COMMAND("create8", Create8);

void AdapterMode(const Args&) {
  D3DDISPLAYMODE mode{};
  HRESULT hr = d3d ? d3d->GetAdapterDisplayMode(0, &mode) : E_FAIL;
  Log("adaptermode hr=0x%08lx format=%u", hr, static_cast<unsigned>(mode.Format));
}
FAKEGAME_COMMAND("adaptermode", AdapterMode);

// device w=640 h=480 windowed=1 flags=0x20 interval=0 refresh=0 format=22 ms=0 swap=1
void CreateDeviceCommand(const Args& a) {
  if (!d3d) {
    Log("device no-d3d");
    return;
  }
  width = a.Key("w", 640);
  height = a.Key("h", 480);
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = width;
  pp.BackBufferHeight = height;
  pp.BackBufferFormat = static_cast<D3DFORMAT>(a.Key("format", D3DFMT_X8R8G8B8));
  pp.BackBufferCount = 1;
  pp.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(a.Key("ms", 0));
  // The back buffer keeps its contents across Present only with swap=3 (copy).
  pp.SwapEffect = static_cast<D3DSWAPEFFECT>(a.Key("swap", D3DSWAPEFFECT_DISCARD));
  pp.hDeviceWindow = gameWindow;
  pp.Windowed = a.Key("windowed", 1);
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = static_cast<D3DFORMAT>(a.Key("depth", D3DFMT_D16));
  pp.Flags = a.Key("ppflags", 0);
  pp.FullScreen_RefreshRateInHz = a.Key("refresh", 0);
  pp.FullScreen_PresentationInterval = a.Key("interval", 0);
  DWORD flags = a.Key("flags", D3DCREATE_SOFTWARE_VERTEXPROCESSING);
  HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, gameWindow, flags, &pp, &device);
  Log("device hr=0x%08lx kind=%s", hr, Kind(device));
  Log("pp ms=%u flags=%lu depth=%u format=%u interval=0x%x refresh=%u", static_cast<unsigned>(pp.MultiSampleType),
      pp.Flags, static_cast<unsigned>(pp.AutoDepthStencilFormat), static_cast<unsigned>(pp.BackBufferFormat),
      pp.FullScreen_PresentationInterval, pp.FullScreen_RefreshRateInHz);
  if (device) {
    D3DDEVICE_CREATION_PARAMETERS cp{};
    device->GetCreationParameters(&cp);
    Log("behaviour 0x%lx", cp.BehaviorFlags);
  }
}
FAKEGAME_COMMAND("device", CreateDeviceCommand);

void ClearColour(const Args& a) { clearColour = D3DCOLOR_XRGB(a.U(1), a.U(2), a.U(3)); }
FAKEGAME_COMMAND("clear", ClearColour);

// Switches rendering to a 64 x 64 render target (offscreen) or back to the back buffer.
void UseTarget(bool offscreen) {
  if (!backBufferTarget) device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBufferTarget);
  if (offscreen && !offscreenTarget) {
    device->CreateRenderTarget(64, 64, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, FALSE, &offscreenTarget);
  }
  device->SetRenderTarget(offscreen ? offscreenTarget : backBufferTarget, nullptr);
}

void Scene(bool clear) {
  device->BeginScene();
  if (clear) device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clearColour, 1.0f, 0);
  device->EndScene();
}

// The game's world as the double draws it: its camera (view and a 75 degree projection, set
// every frame as the game does) looking at a wall of 8 x 8 squares whose colour runs red from
// left to right and green from bottom to top, so zoom and screen rotation show in a picture.
struct WorldVertex {
  float x, y, z;
  D3DCOLOR colour;
};
void DrawWorld() {
  D3DMATRIX identity{};
  identity._11 = identity._22 = identity._33 = identity._44 = 1;
  device->SetTransform(D3DTS_WORLD, &identity);
  device->SetTransform(D3DTS_VIEW, &identity);
  const float zn = 1, zf = 100, h = 1.0f / std::tan(0.6544985f);  // 75 degrees
  D3DMATRIX proj{};
  proj._11 = h / 1.3333334f;
  proj._22 = h;
  proj._33 = zf / (zf - zn);
  proj._34 = 1;
  proj._43 = -zn * zf / (zf - zn);
  device->SetTransform(D3DTS_PROJECTION, &proj);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetTexture(0, nullptr);
  device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  WorldVertex v[8 * 8 * 6];
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) {
      float x0 = -4.0f + i, y0 = -4.0f + j, x1 = x0 + 0.9f, y1 = y0 + 0.9f, z = 6.0f;
      D3DCOLOR c = D3DCOLOR_XRGB(32 + i * 31, 32 + j * 31, 96);
      const WorldVertex quad[6] = {{x0, y0, z, c}, {x0, y1, z, c}, {x1, y0, z, c},
                                   {x1, y0, z, c}, {x0, y1, z, c}, {x1, y1, z, c}};
      for (const WorldVertex& q : quad) v[n++] = q;
    }
  }
  device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, n / 3, v, sizeof(WorldVertex));
}
bool drawWorld;

// One frame: offscreen scenes on a render target first, then scenes on the back buffer; the
// first back-buffer scene draws the world when the scenario asked for it (drawworld).
HRESULT OneFrame(uint32_t scenes, uint32_t offscreen) {
  if (offscreen) {
    UseTarget(true);
    for (uint32_t s = 0; s < offscreen; ++s) Scene(false);
    UseTarget(false);
  }
  for (uint32_t s = 0; s < scenes; ++s) {
    if (s == 0 && drawWorld) {
      device->BeginScene();
      device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clearColour, 1.0f, 0);
      DrawWorld();
      device->EndScene();
    } else {
      Scene(s == 0);
    }
  }
  HRESULT hr = device->Present(nullptr, nullptr, nullptr, nullptr);
  PumpMessages();
  return hr;
}

// drawworld 1|0: the first back-buffer scene of each frame draws the world.
void DrawWorldCommand(const Args& a) { drawWorld = a.U(1, 1) != 0; }
FAKEGAME_COMMAND("drawworld", DrawWorldCommand);

// frames n [scenes=k] [offscreen=j]: each frame has k scenes on the back buffer, the first
// one cleared, after j scenes on a render target.
void Frames(const Args& a) {
  if (!device) return;
  uint32_t n = a.U(1, 1), scenes = a.Key("scenes", 1), offscreen = a.Key("offscreen", 0);
  HRESULT last = D3D_OK;
  for (uint32_t f = 0; f < n; ++f) last = OneFrame(scenes, offscreen);
  Log("frames %u present=0x%08lx", n, last);
}
FAKEGAME_COMMAND("frames", Frames);

// framesfor ms [scenes=k] [offscreen=j] [pause=p]: frames until ms have passed, with p ms of
// game work after each; logs how many.
void FramesFor(const Args& a) {
  if (!device) return;
  DWORD end = GetTickCount() + a.U(1, 1000);
  uint32_t n = 0;
  while (static_cast<int>(end - GetTickCount()) > 0) {
    OneFrame(a.Key("scenes", 1), a.Key("offscreen", 0));
    if (a.Key("pause", 0)) Sleep(a.Key("pause", 0));
    ++n;
  }
  Log("framesfor %u", n);
}
FAKEGAME_COMMAND("framesfor", FramesFor);

// Single steps of a frame, for scenarios that act inside a given scene.
void Begin(const Args&) { device->BeginScene(); }
FAKEGAME_COMMAND("begin", Begin);
void End(const Args&) { device->EndScene(); }
FAKEGAME_COMMAND("end", End);
// scene: one back-buffer scene cleared to the clear colour, without Present.
void SceneCommand(const Args&) { Scene(true); }
FAKEGAME_COMMAND("scene", SceneCommand);
void PresentCommand(const Args&) { Log("present 0x%08lx", device->Present(nullptr, nullptr, nullptr, nullptr)); }
FAKEGAME_COMMAND("present", PresentCommand);
void Target(const Args& a) { UseTarget(a.S(1) == "offscreen"); }
FAKEGAME_COMMAND("target", Target);

// setrs state value / getrs state: render states through the device the game holds.
void SetRs(const Args& a) {
  // A value with a point is a float state (fog start, fog end) given as its bit pattern.
  DWORD value = a.U(2);
  if (a.S(2).find('.') != std::string::npos) {
    float f = a.F(2);
    std::memcpy(&value, &f, sizeof(value));
  }
  device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(a.U(1)), value);
}
FAKEGAME_COMMAND("setrs", SetRs);
void GetRs(const Args& a) {
  DWORD value = 0;
  device->GetRenderState(static_cast<D3DRENDERSTATETYPE>(a.U(1)), &value);
  Log("rs %u 0x%lx", a.U(1), value);
}
FAKEGAME_COMMAND("getrs", GetRs);

// settss stage type value / gettss stage type: texture-stage states.
void SetTss(const Args& a) {
  device->SetTextureStageState(a.U(1), static_cast<D3DTEXTURESTAGESTATETYPE>(a.U(2)), a.U(3));
}
FAKEGAME_COMMAND("settss", SetTss);
void GetTss(const Args& a) {
  DWORD value = 0;
  device->GetTextureStageState(a.U(1), static_cast<D3DTEXTURESTAGESTATETYPE>(a.U(2)), &value);
  Log("tss %u %u 0x%lx", a.U(1), a.U(2), value);
}
FAKEGAME_COMMAND("gettss", GetTss);

// light index 0|1: a white directional light, switched on or off. getlight index: its state.
void LightCommand(const Args& a) {
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
  light.Direction = D3DVECTOR{0, 0, 1};
  device->SetLight(a.U(1), &light);
  device->LightEnable(a.U(1), a.U(2));
}
FAKEGAME_COMMAND("light", LightCommand);
void GetLight(const Args& a) {
  BOOL on = FALSE;
  device->GetLightEnable(a.U(1), &on);
  Log("light %u %s", a.U(1), on ? "on" : "off");
}
FAKEGAME_COMMAND("getlight", GetLight);

D3DTRANSFORMSTATETYPE TransformType(const std::string& name) { return name == "view" ? D3DTS_VIEW : D3DTS_PROJECTION; }

// settransform view|proj m11 m12 ... m44 / perspective fovy aspect near far / gettransform view|proj
void SetTransformCommand(const Args& a) {
  D3DMATRIX m{};
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = a.F(2 + i);
  device->SetTransform(TransformType(a.S(1)), &m);
}
FAKEGAME_COMMAND("settransform", SetTransformCommand);
void Perspective(const Args& a) {
  float fov = a.F(1), aspect = a.F(2, 1.3333334f), zn = a.F(3, 1), zf = a.F(4, 1000);
  float h = 1.0f / std::tan(fov / 2);
  D3DMATRIX m{};
  m._11 = h / aspect;
  m._22 = h;
  m._33 = zf / (zf - zn);
  m._34 = 1;
  m._43 = -zn * zf / (zf - zn);
  device->SetTransform(D3DTS_PROJECTION, &m);
}
FAKEGAME_COMMAND("perspective", Perspective);
void GetTransformCommand(const Args& a) {
  D3DMATRIX m{};
  device->GetTransform(TransformType(a.S(1)), &m);
  std::string text = "transform " + a.S(1);
  char number[32];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(number, sizeof(number), " %g", m.m[i / 4][i % 4]);
    text += number;
  }
  Log("%s", text.c_str());
}
FAKEGAME_COMMAND("gettransform", GetTransformCommand);

// Copies the back buffer into system memory; returns the locked copy's surface or null.
IDirect3DSurface8* SnapshotBackBuffer() {
  IDirect3DSurface8* back = nullptr;
  if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) || !back) return nullptr;
  D3DSURFACE_DESC desc{};
  back->GetDesc(&desc);
  IDirect3DSurface8* copy = nullptr;
  if (SUCCEEDED(device->CreateImageSurface(desc.Width, desc.Height, desc.Format, &copy))) {
    if (FAILED(device->CopyRects(back, nullptr, 0, copy, nullptr))) {
      copy->Release();
      copy = nullptr;
    }
  }
  back->Release();
  return copy;
}

// pixel x y: the back buffer's pixel as 0xAARRGGBB (32-bit formats).
void Pixel(const Args& a) {
  if (!device) return;
  IDirect3DSurface8* copy = SnapshotBackBuffer();
  D3DLOCKED_RECT lr{};
  if (!copy || FAILED(copy->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
    Log("pixel %u %u failed", a.U(1), a.U(2));
    if (copy) copy->Release();
    return;
  }
  const BYTE* row = static_cast<const BYTE*>(lr.pBits) + a.U(2) * lr.Pitch;
  DWORD value = reinterpret_cast<const DWORD*>(row)[a.U(1)];
  copy->UnlockRect();
  copy->Release();
  Log("pixel %u %u 0x%08lx", a.U(1), a.U(2), value);
}
FAKEGAME_COMMAND("pixel", Pixel);

// textpixels x0 y0 x1 y1: how many back-buffer pixels of the rectangle differ from the clear
// colour (text drawn by the overlay shows as a non-zero count).
void TextPixels(const Args& a) {
  if (!device) return;
  IDirect3DSurface8* copy = SnapshotBackBuffer();
  D3DLOCKED_RECT lr{};
  if (!copy || FAILED(copy->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
    Log("textpixels failed");
    if (copy) copy->Release();
    return;
  }
  uint32_t count = 0;
  for (uint32_t y = a.U(2); y < a.U(4) && y < height; ++y) {
    const DWORD* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(lr.pBits) + y * lr.Pitch);
    for (uint32_t x = a.U(1); x < a.U(3) && x < width; ++x) {
      if ((row[x] & 0xFFFFFF) != (clearColour & 0xFFFFFF)) ++count;
    }
  }
  copy->UnlockRect();
  copy->Release();
  Log("textpixels %u", count);
}
FAKEGAME_COMMAND("textpixels", TextPixels);

// snapshot file.bmp: the back buffer as a 24-bit BMP (the demo turns these into PNG).
void Snapshot(const Args& a) {
  if (!device) return;
  IDirect3DSurface8* copy = SnapshotBackBuffer();
  D3DSURFACE_DESC desc{};
  D3DLOCKED_RECT lr{};
  if (!copy || FAILED(copy->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
    Log("snapshot failed");
    if (copy) copy->Release();
    return;
  }
  copy->GetDesc(&desc);
  std::string path = a.S(1, "snapshot.bmp");
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    DWORD rowBytes = (desc.Width * 3 + 3) & ~3u;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = fh.bfOffBits + rowBytes * desc.Height;
    ih.biSize = sizeof(ih);
    ih.biWidth = desc.Width;
    ih.biHeight = desc.Height;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    std::fwrite(&fh, sizeof(fh), 1, f);
    std::fwrite(&ih, sizeof(ih), 1, f);
    std::string row(rowBytes, '\0');
    for (UINT y = desc.Height; y-- > 0;) {
      const BYTE* src = static_cast<const BYTE*>(lr.pBits) + y * lr.Pitch;
      for (UINT x = 0; x < desc.Width; ++x) {
        row[x * 3 + 0] = static_cast<char>(src[x * 4 + 0]);
        row[x * 3 + 1] = static_cast<char>(src[x * 4 + 1]);
        row[x * 3 + 2] = static_cast<char>(src[x * 4 + 2]);
      }
      std::fwrite(row.data(), 1, rowBytes, f);
    }
    std::fclose(f);
  }
  copy->UnlockRect();
  copy->Release();
  Log("snapshot %s", path.c_str());
}
FAKEGAME_COMMAND("snapshot", Snapshot);

void ReleaseAll(const Args&) {
  if (offscreenTarget) offscreenTarget->Release();
  if (backBufferTarget) backBufferTarget->Release();
  offscreenTarget = backBufferTarget = nullptr;
  ULONG d = device ? device->Release() : 0;
  ULONG o = d3d ? d3d->Release() : 0;
  device = nullptr;
  d3d = nullptr;
  Log("release device=%lu d3d=%lu", d, o);
}
FAKEGAME_COMMAND("release", ReleaseAll);

}  // namespace
IDirect3D8* GameDirect3D() { return d3d; }
IDirect3DDevice8* GameDevice() { return device; }
}  // namespace fakegame
