#include "device8.h"

#include <gtest/gtest.h>

#include <cstring>

namespace imagetest {

namespace {

HWND window = nullptr;
IDirect3D8* d3d = nullptr;
IDirect3DDevice8* device = nullptr;

class DeviceEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    if (device) device->Release();
    if (d3d) d3d->Release();
    if (window) DestroyWindow(window);
    device = nullptr;
    d3d = nullptr;
    window = nullptr;
  }
};
::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

}  // namespace

IDirect3DDevice8* Device() {
  if (device) return device;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ImageTestWindow";
  RegisterClassA(&wc);
  window = CreateWindowA("ImageTestWindow", "images", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                         wc.hInstance, nullptr);
  d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (!window || !d3d) return nullptr;
  D3DDISPLAYMODE mode;
  d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 64;
  pp.BackBufferHeight = 64;
  pp.BackBufferFormat = mode.Format;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                               &device)))
    device = nullptr;
  return device;
}

std::vector<uint32_t> ReadArgb(IDirect3DSurface8* surface) {
  std::vector<uint32_t> out;
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  if (FAILED(surface->GetDesc(&desc)) || FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return out;
  out.resize(size_t(desc.Width) * desc.Height);
  for (UINT y = 0; y < desc.Height; ++y)
    std::memcpy(&out[size_t(y) * desc.Width], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, desc.Width * 4);
  surface->UnlockRect();
  return out;
}

IDirect3DSurface8* MakeArgbSurface(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
  IDirect3DSurface8* surface = nullptr;
  if (FAILED(Device()->CreateImageSurface(width, height, D3DFMT_A8R8G8B8, &surface))) return nullptr;
  D3DLOCKED_RECT locked;
  surface->LockRect(&locked, nullptr, 0);
  for (UINT y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, &argb[size_t(y) * width], width * 4);
  surface->UnlockRect();
  return surface;
}

}  // namespace imagetest
