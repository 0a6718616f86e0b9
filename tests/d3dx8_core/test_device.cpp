#include "test_device.h"

#include <utility>

namespace d3dx8test {

namespace {

const char* WindowClass() {
  static const char* name = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "d3dx8_core_test";
    RegisterClassA(&wc);
    return "d3dx8_core_test";
  }();
  return name;
}

}  // namespace

TestDevice::TestDevice() {
  window_ = CreateWindowA(WindowClass(), "d3dx8 core test", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                          kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
  if (!window_ || !d3d_) return;
  D3DDISPLAYMODE mode{};
  if (FAILED(d3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return;
  format_ = mode.Format;
  // ReadBack reads 32-bit pixels.
  if (format_ != D3DFMT_X8R8G8B8 && format_ != D3DFMT_A8R8G8B8) return;
  D3DPRESENT_PARAMETERS pp = Parameters();
  if (FAILED(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_,
                                D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device_)))
    device_ = nullptr;
}

TestDevice::~TestDevice() {
  if (device_) device_->Release();
  if (d3d_) d3d_->Release();
  if (window_) DestroyWindow(window_);
}

D3DPRESENT_PARAMETERS TestDevice::Parameters() const {
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = kWidth;
  pp.BackBufferHeight = kHeight;
  pp.BackBufferFormat = format_;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window_;
  pp.Windowed = TRUE;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  return pp;
}

HRESULT TestDevice::Reset() {
  D3DPRESENT_PARAMETERS pp = Parameters();
  return device_->Reset(&pp);
}

void TestDevice::Clear(D3DCOLOR colour) { device_->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1, 0); }

std::vector<DWORD> TestDevice::ReadBack() {
  std::vector<DWORD> pixels;
  IDirect3DSurface8* back = nullptr;
  if (FAILED(device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return pixels;
  D3DLOCKED_RECT locked{};
  if (SUCCEEDED(back->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    pixels.resize(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      const DWORD* row =
          reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
      for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = row[x] & 0x00FFFFFF;
    }
    back->UnlockRect();
  }
  back->Release();
  return pixels;
}

}  // namespace d3dx8test

namespace d3dx8test {

namespace {

const std::pair<D3DRENDERSTATETYPE, DWORD> kCallerRenderStates[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE},          {D3DRS_ZWRITEENABLE, TRUE},
    {D3DRS_ALPHABLENDENABLE, FALSE},      {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},     {D3DRS_ALPHATESTENABLE, TRUE},
    {D3DRS_CULLMODE, D3DCULL_CW},         {D3DRS_LIGHTING, TRUE},
    {D3DRS_FOGENABLE, TRUE},              {D3DRS_FILLMODE, D3DFILL_WIREFRAME},
    {D3DRS_COLORWRITEENABLE, 0x7},
};

const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> kCallerStageStates[] = {
    {D3DTSS_COLOROP, D3DTOP_SELECTARG2},   {D3DTSS_COLORARG1, D3DTA_CURRENT},
    {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},   {D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC},
    {D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC}, {D3DTSS_ADDRESSU, D3DTADDRESS_MIRROR},
};

}  // namespace

void SetCallerState(IDirect3DDevice8* device, IDirect3DBaseTexture8* texture) {
  for (const auto& s : kCallerRenderStates) device->SetRenderState(s.first, s.second);
  for (const auto& s : kCallerStageStates) device->SetTextureStageState(0, s.first, s.second);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
  device->SetTexture(0, texture);
  device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL);
}

StateSnapshot TakeSnapshot(IDirect3DDevice8* device) {
  StateSnapshot s;
  DWORD v = 0;
  for (const auto& r : kCallerRenderStates) {
    device->GetRenderState(r.first, &v);
    s.values.push_back(v);
  }
  for (const auto& t : kCallerStageStates) {
    device->GetTextureStageState(0, t.first, &v);
    s.values.push_back(v);
  }
  device->GetTextureStageState(1, D3DTSS_COLOROP, &v);
  s.values.push_back(v);
  device->GetTexture(0, &s.texture);
  if (s.texture) s.texture->Release();  // only the identity is compared
  device->GetVertexShader(&s.vertexShader);
  return s;
}

}  // namespace d3dx8test
