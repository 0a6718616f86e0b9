// A game's whole device life in the orders real games use: the Direct3D object released before
// its device, the device before its resources, two devices at once, a Reset to a new size and a
// creation that fails.
#include "game_device.h"
#include "scenario.h"

namespace fakegame {
namespace {

IDirect3D8* NewDirect3D() {
  auto create = reinterpret_cast<IDirect3D8*(WINAPI*)(UINT)>(
      GetProcAddress(GetModuleHandleA("d3d8.dll"), "Direct3DCreate8"));
  return create ? create(D3D_SDK_VERSION) : nullptr;
}

D3DPRESENT_PARAMETERS Windowed(UINT w, UINT h) {
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = w;
  pp.BackBufferHeight = h;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_COPY;
  pp.hDeviceWindow = gameWindow;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  return pp;
}

IDirect3DDevice8* NewDevice(IDirect3D8* d3d) {
  D3DPRESENT_PARAMETERS pp = Windowed(320, 240);
  IDirect3DDevice8* device = nullptr;
  d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, gameWindow, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                    &device);
  return device;
}

// lifetime: logs "lifetime direct3d=<GetDirect3D after the game's Release> texture=<count left>
// buffer=<count left> second=<GetViewport of the second device after the first went>".
void Lifetime(const Args&) {
  IDirect3D8* d3d = NewDirect3D();
  IDirect3DDevice8* device = d3d ? NewDevice(d3d) : nullptr;
  if (!device) {
    Log("lifetime no-device");
    return;
  }
  IDirect3DTexture8* texture = nullptr;
  IDirect3DVertexBuffer8* buffer = nullptr;
  device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
  device->CreateVertexBuffer(256, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &buffer);

  d3d->Release();
  IDirect3D8* again = nullptr;
  HRESULT direct3d = device->GetDirect3D(&again);
  // The device's own object still answers.
  if (again) again->GetAdapterCount();

  IDirect3DDevice8* second = NewDevice(again);
  device->Release();
  D3DVIEWPORT8 viewport{};
  HRESULT secondHr = second ? second->GetViewport(&viewport) : E_FAIL;
  if (second) {
    second->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 255), 1, 0);
    second->Present(nullptr, nullptr, nullptr, nullptr);
    second->Release();
  }
  if (again) again->Release();
  // Their device is gone from the game's view; its resources still let go cleanly.
  ULONG textureLeft = texture ? texture->Release() : 99;
  ULONG bufferLeft = buffer ? buffer->Release() : 99;
  Log("lifetime direct3d=0x%08lx texture=%lu buffer=%lu second=0x%08lx width=%lu", direct3d, textureLeft, bufferLeft,
      secondHr, viewport.Width);
}
FAKEGAME_COMMAND("lifetime", Lifetime);

// resetdevice w h: Reset of the game's device to a windowed w x h; logs "reset hr=<hr> width=<w>"
// with the back buffer's width afterwards.
void ResetDevice(const Args& a) {
  IDirect3DDevice8* d = GameDevice();
  if (!d) return;
  D3DPRESENT_PARAMETERS pp = Windowed(a.U(1, 320), a.U(2, 240));
  HRESULT hr = d->Reset(&pp);
  IDirect3DSurface8* back = nullptr;
  D3DSURFACE_DESC desc{};
  if (SUCCEEDED(d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) && back) {
    back->GetDesc(&desc);
    back->Release();
  }
  Log("reset hr=0x%08lx width=%u", hr, desc.Width);
}
FAKEGAME_COMMAND("resetdevice", ResetDevice);

// failedcreate: a creation the runtime refuses (four back buffers with a copy swap); logs
// "failedcreate hr=<hr> untouched=<0|1>" for the game's variable.
void FailedCreate(const Args&) {
  IDirect3D8* d3d = GameDirect3D();
  if (!d3d) return;
  D3DPRESENT_PARAMETERS pp = Windowed(320, 240);
  pp.BackBufferCount = 4;
  IDirect3DDevice8* const sentinel = reinterpret_cast<IDirect3DDevice8*>(0x1234);
  IDirect3DDevice8* device = sentinel;
  HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, gameWindow, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &pp, &device);
  Log("failedcreate hr=0x%08lx untouched=%d", hr, device == sentinel);
  if (SUCCEEDED(hr) && device && device != sentinel) device->Release();
}
FAKEGAME_COMMAND("failedcreate", FailedCreate);

}  // namespace
}  // namespace fakegame
