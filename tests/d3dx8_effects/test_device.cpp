#include "test_device.h"

namespace dvtest {

TestDevice::TestDevice() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "d3dx8_effects_test";
  RegisterClassA(&wc);
  window_ = CreateWindowA(wc.lpszClassName, "test", WS_OVERLAPPEDWINDOW, 0, 0, kSize + 16,
                          kSize + 40, nullptr, nullptr, wc.hInstance, nullptr);
  d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
  if (!window_ || !d3d_) return;
  D3DDISPLAYMODE mode;
  if (FAILED(d3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return;
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = kSize;
  pp.BackBufferHeight = kSize;
  pp.BackBufferFormat = mode.Format;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window_;
  pp.Windowed = TRUE;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_,
                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device_);
}

TestDevice::~TestDevice() {
  if (device_) device_->Release();
  if (d3d_) d3d_->Release();
  if (window_) DestroyWindow(window_);
}

uint32_t TestDevice::Pixel(UINT x, UINT y) {
  IDirect3DSurface8* back = nullptr;
  if (FAILED(device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return 0xDEAD;
  D3DLOCKED_RECT lr;
  uint32_t value = 0xDEAD;
  if (SUCCEEDED(back->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
    const BYTE* row = static_cast<const BYTE*>(lr.pBits) + y * lr.Pitch;
    value = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    back->UnlockRect();
  }
  back->Release();
  return value;
}

void TestDevice::Clear(D3DCOLOR colour) {
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
}

void TestDevice::DrawTransformedQuad(D3DCOLOR diffuse) {
  struct V {
    float x, y, z, rhw;
    D3DCOLOR c;
  };
  const float s = float(kSize);
  V v[4] = {{0, 0, 0.5f, 1, diffuse}, {s, 0, 0.5f, 1, diffuse},
            {0, s, 0.5f, 1, diffuse}, {s, s, 0.5f, 1, diffuse}};
  device_->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  device_->BeginScene();
  device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(V));
  device_->EndScene();
}

void TestDevice::DrawClipQuad(D3DCOLOR diffuse) {
  struct V {
    float x, y, z;
    D3DCOLOR c;
    float u, v;
  };
  V v[4] = {{-1, 1, 0.5f, diffuse, 0, 0}, {1, 1, 0.5f, diffuse, 1, 0},
            {-1, -1, 0.5f, diffuse, 0, 1}, {1, -1, 0.5f, diffuse, 1, 1}};
  device_->BeginScene();
  device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(V));
  device_->EndScene();
}

}  // namespace dvtest
