// The game's Direct3D objects over their whole life: resources it keeps past its device,
// objects released in any order, Reset, a second device, a creation that fails.
#include <d3d8.h>

#include "graphics_device.h"
#include "scenario.h"

namespace fakegame {
namespace {

// What the game keeps of its own: a managed texture, a vertex and an index buffer.
IDirect3DTexture8* texture;
IDirect3DVertexBuffer8* vertices;
IDirect3DIndexBuffer8* indices;
IDirect3DDevice8* secondDevice;

const char* Kind(void* object) {
  if (!object) return "null";
  MEMORY_BASIC_INFORMATION mbi{};
  VirtualQuery(*reinterpret_cast<void**>(object), &mbi, sizeof(mbi));
  return mbi.AllocationBase == GetModuleHandleA("d3d8.dll") ? "wrapped" : "real";
}

D3DPRESENT_PARAMETERS Parameters(const Args& a, UINT w, UINT h) {
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = w;
  pp.BackBufferHeight = h;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = static_cast<D3DSWAPEFFECT>(a.Key("swap", D3DSWAPEFFECT_COPY));
  pp.hDeviceWindow = gameWindow;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  return pp;
}

// resources: the game's own objects, each filled so that using it later touches the runtime.
void Resources(const Args&) {
  HRESULT t = device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
  HRESULT v = device->CreateVertexBuffer(256, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vertices);
  HRESULT i = device->CreateIndexBuffer(64, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices);
  Log("resources texture=0x%08lx vertices=0x%08lx indices=0x%08lx", t, v, i);
}
FAKEGAME_COMMAND("resources", Resources);

// useresources: locks and fills each object the game still holds; releaseresources lets go.
void UseResources(const Args&) {
  D3DLOCKED_RECT rect{};
  BYTE* data = nullptr;
  HRESULT t = texture ? texture->LockRect(0, &rect, nullptr, 0) : E_POINTER;
  if (SUCCEEDED(t)) {
    static_cast<DWORD*>(rect.pBits)[0] = 0xFF112233;
    texture->UnlockRect(0);
  }
  HRESULT v = vertices ? vertices->Lock(0, 0, &data, 0) : E_POINTER;
  if (SUCCEEDED(v)) {
    data[0] = 1;
    vertices->Unlock();
  }
  Log("useresources texture=0x%08lx vertices=0x%08lx levels=%lu", t, v, texture ? texture->GetLevelCount() : 0);
}
FAKEGAME_COMMAND("useresources", UseResources);

void ReleaseResources(const Args&) {
  ULONG t = texture ? texture->Release() : 0;
  ULONG v = vertices ? vertices->Release() : 0;
  ULONG i = indices ? indices->Release() : 0;
  ULONG b = backBufferTarget ? backBufferTarget->Release() : 0;
  texture = nullptr;
  vertices = nullptr;
  indices = nullptr;
  backBufferTarget = nullptr;
  Log("releaseresources texture=%lu vertices=%lu indices=%lu backbuffer=%lu", t, v, i, b);
}
FAKEGAME_COMMAND("releaseresources", ReleaseResources);

// holdbackbuffer: the game keeps a reference to the back buffer, as games that draw into it do.
void HoldBackBuffer(const Args&) {
  if (!backBufferTarget) device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBufferTarget);
  Log("holdbackbuffer %s", backBufferTarget ? "ok" : "failed");
}
FAKEGAME_COMMAND("holdbackbuffer", HoldBackBuffer);

// releasedevice / released3d: one Release of the game's device or Direct3D object alone.
void ReleaseDevice(const Args&) {
  ULONG n = device ? device->Release() : 0;
  device = nullptr;
  Log("releasedevice %lu", n);
}
FAKEGAME_COMMAND("releasedevice", ReleaseDevice);

void ReleaseD3D(const Args&) {
  ULONG n = d3d ? d3d->Release() : 0;
  d3d = nullptr;
  Log("released3d %lu", n);
}
FAKEGAME_COMMAND("released3d", ReleaseD3D);

// getd3d: the Direct3D object the device hands out, asked for something and given back.
void GetD3D(const Args&) {
  IDirect3D8* owner = nullptr;
  HRESULT hr = device->GetDirect3D(&owner);
  UINT adapters = owner ? owner->GetAdapterCount() : 0;
  ULONG left = owner ? owner->Release() : 0;
  Log("getd3d hr=0x%08lx %s adapters=%u left=%lu", hr, Kind(owner), adapters, left);
}
FAKEGAME_COMMAND("getd3d", GetD3D);

// reset w=.. h=..: Reset to a windowed back buffer of that size. As a game must, it first lets
// go of its reference to the back buffer; its render target it keeps (droptarget lets go).
void ResetCommand(const Args& a) {
  if (backBufferTarget) backBufferTarget->Release();
  backBufferTarget = nullptr;
  UINT w = a.Key("w", width), h = a.Key("h", height);
  D3DPRESENT_PARAMETERS pp = Parameters(a, w, h);
  HRESULT hr = device->Reset(&pp);
  if (SUCCEEDED(hr)) {
    width = w;
    height = h;
  }
  D3DSURFACE_DESC desc{};
  IDirect3DSurface8* back = nullptr;
  if (SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) && back) {
    back->GetDesc(&desc);
    back->Release();
  }
  Log("reset hr=0x%08lx backbuffer=%ux%u", hr, desc.Width, desc.Height);
}
FAKEGAME_COMMAND("reset", ResetCommand);

void DropTarget(const Args&) {
  ULONG n = offscreenTarget ? offscreenTarget->Release() : 0;
  offscreenTarget = nullptr;
  Log("droptarget %lu", n);
}
FAKEGAME_COMMAND("droptarget", DropTarget);

void Cooperative(const Args&) { Log("cooperative 0x%08lx", device->TestCooperativeLevel()); }
FAKEGAME_COMMAND("cooperative", Cooperative);

// device2 w=.. h=..: a second device on the same window while the first lives; swapdevices
// w=.. h=.. makes it the one the other commands use (and says its size).
void SecondDevice(const Args& a) {
  D3DPRESENT_PARAMETERS pp = Parameters(a, a.Key("w", 320), a.Key("h", 240));
  HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, gameWindow, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &pp, &secondDevice);
  Log("device2 hr=0x%08lx kind=%s", hr, Kind(secondDevice));
}
FAKEGAME_COMMAND("device2", SecondDevice);

void SwapDevices(const Args& a) {
  IDirect3DDevice8* other = secondDevice;
  secondDevice = device;
  device = other;
  width = a.Key("w", width);
  height = a.Key("h", height);
  if (backBufferTarget) backBufferTarget->Release();
  backBufferTarget = nullptr;
  Log("swapdevices %s", device ? "ok" : "none");
}
FAKEGAME_COMMAND("swapdevices", SwapDevices);

void Viewport(const Args&) {
  D3DVIEWPORT8 vp{};
  HRESULT hr = device->GetViewport(&vp);
  Log("viewport hr=0x%08lx %lux%lu", hr, vp.Width, vp.Height);
}
FAKEGAME_COMMAND("viewport", Viewport);

// faileddevice: a CreateDevice the runtime refuses (no swap effect); logs what the game's
// variable, which held a marker before the call, holds afterwards.
void FailedDevice(const Args& a) {
  D3DPRESENT_PARAMETERS pp = Parameters(a, 320, 240);
  pp.SwapEffect = static_cast<D3DSWAPEFFECT>(0);
  IDirect3DDevice8* const marker = reinterpret_cast<IDirect3DDevice8*>(0x5EED);
  IDirect3DDevice8* out = marker;
  HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, gameWindow, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &pp, &out);
  Log("faileddevice hr=0x%08lx out=%s", hr, out == marker ? "marker" : Kind(out));
}
FAKEGAME_COMMAND("faileddevice", FailedDevice);

}  // namespace
}  // namespace fakegame
