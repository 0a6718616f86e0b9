/*
 * Makes a Direct3D 8 device on a borderless window and reads its back buffer into plain pixel
 * vectors. The constructor stops at the first step that fails and leaves the device null, which
 * ok() reports. A program may share one device through ProgramTestDevice8, and a gtest environment
 * deletes it after the last test. Reset and Clear use the device unchecked, so ok() comes first;
 * ReadBack and Pixel cope without one.
 */
#include "test_support/test_device8.h"

#include <gtest/gtest.h>

#include "test_support/test_window.h"

namespace dvtest {

namespace {

TestDevice8* programDevice = nullptr;

class ProgramDeviceEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete programDevice;
    programDevice = nullptr;
  }
};
::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ProgramDeviceEnvironment);

}  // namespace

TestDevice8& ProgramTestDevice8(UINT width, UINT height, bool depthBuffer) {
  // Size and depth buffer count at the first call; later arguments are ignored.
  if (!programDevice) programDevice = new TestDevice8(width, height, depthBuffer);
  return *programDevice;
}

TestDevice8::TestDevice8(UINT width, UINT height, bool depthBuffer) {
  // WS_POPUP has no border, so the client area is the full size asked for.
  window_ = OpenTestWindow("test device", 0, 0, int(width), int(height), WS_POPUP);
  d3d_ = SystemDirect3D8();
  if (!window_ || !d3d_) return;
  D3DDISPLAYMODE mode{};
  if (FAILED(d3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return;
  parameters_.BackBufferWidth = width;
  parameters_.BackBufferHeight = height;
  parameters_.BackBufferFormat = mode.Format;
  parameters_.BackBufferCount = 1;
  parameters_.SwapEffect = D3DSWAPEFFECT_DISCARD;
  parameters_.hDeviceWindow = window_;
  parameters_.Windowed = TRUE;
  parameters_.EnableAutoDepthStencil = depthBuffer;
  parameters_.AutoDepthStencilFormat = depthBuffer ? D3DFMT_D16 : D3DFMT_UNKNOWN;
  parameters_.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  // The runtime may write into the structure it is given; a copy keeps parameters_ fit for Reset.
  D3DPRESENT_PARAMETERS pp = parameters_;
  if (FAILED(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                &pp, &device_)))
    device_ = nullptr;
}

TestDevice8::~TestDevice8() {
  if (device_) device_->Release();
  if (d3d_) d3d_->Release();
  if (window_) DestroyWindow(window_);
}

HRESULT TestDevice8::Reset() {
  D3DPRESENT_PARAMETERS pp = parameters_;
  return device_->Reset(&pp);
}

void TestDevice8::Clear(D3DCOLOR colour) { device_->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0); }

std::vector<uint32_t> TestDevice8::ReadBack() {
  std::vector<uint32_t> pixels;
  IDirect3DSurface8* back = nullptr;
  if (!device_ || FAILED(device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return pixels;
  D3DSURFACE_DESC desc{};
  D3DLOCKED_RECT locked{};
  // Only 32-bit pixels are read; another desktop format gives nothing rather than noise.
  if (SUCCEEDED(back->GetDesc(&desc)) && (desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A8R8G8B8) &&
      SUCCEEDED(back->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    pixels.resize(size_t(desc.Width) * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y) {
      // Pitch is the byte distance between rows and can exceed Width * 4.
      const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
      for (UINT x = 0; x < desc.Width; ++x) pixels[size_t(y) * desc.Width + x] = row[x] & 0x00FFFFFF;
    }
    back->UnlockRect();
  }
  back->Release();
  return pixels;
}

uint32_t TestDevice8::Pixel(UINT x, UINT y) {
  std::vector<uint32_t> pixels = ReadBack();
  size_t at = size_t(y) * parameters_.BackBufferWidth + x;
  // With a width of 64, x = 70 in row 0 would otherwise give pixel 6 of row 1.
  return at < pixels.size() && x < parameters_.BackBufferWidth ? pixels[at] : 0xDEAD;
}

}  // namespace dvtest
