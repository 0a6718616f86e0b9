// The game's Direct3D side: d3d8.dll loaded by name from the game folder, Direct3DCreate8,
// device creation from scenario values, frames of several scenes, pixel read-back.
#include <d3d8.h>

#include <cstdio>
#include <string>

#include "scenario.h"

namespace fakegame {
namespace {

HMODULE d3d8;
IDirect3D8* d3d;
IDirect3DDevice8* device;
D3DCOLOR clearColour = D3DCOLOR_XRGB(0, 0, 64);
UINT width = 640, height = 480;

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

// frames n [scenes=k]: each frame has k scenes on the back buffer, the first one cleared.
void Frames(const Args& a) {
  if (!device) return;
  uint32_t n = a.U(1, 1), scenes = a.Key("scenes", 1);
  HRESULT last = D3D_OK;
  for (uint32_t f = 0; f < n; ++f) {
    for (uint32_t s = 0; s < scenes; ++s) {
      device->BeginScene();
      if (s == 0) device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clearColour, 1.0f, 0);
      device->EndScene();
    }
    last = device->Present(nullptr, nullptr, nullptr, nullptr);
    PumpMessages();
  }
  Log("frames %u present=0x%08lx", n, last);
}
FAKEGAME_COMMAND("frames", Frames);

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
  ULONG d = device ? device->Release() : 0;
  ULONG o = d3d ? d3d->Release() : 0;
  device = nullptr;
  d3d = nullptr;
  Log("release device=%lu d3d=%lu", d, o);
}
FAKEGAME_COMMAND("release", ReleaseAll);

}  // namespace
}  // namespace fakegame
