#pragma once
// A windowed HAL Direct3D 8 device on a small window of its own, with software vertex
// processing and a lockable back buffer, for the tests that draw and read the pixels back.
// The Direct3D object comes from the system runtime by lookup (test_window.h), so programs
// that link the proxy can use it too.
#include <windows.h>
#include <d3d8.h>

#include <cstdint>
#include <vector>

namespace dvtest {

class TestDevice8 {
 public:
  TestDevice8(UINT width, UINT height, bool depthBuffer = false);
  ~TestDevice8();
  TestDevice8(const TestDevice8&) = delete;
  TestDevice8& operator=(const TestDevice8&) = delete;

  IDirect3DDevice8* device() const { return device_; }
  bool ok() const { return device_ != nullptr; }
  // What the device was made with, and what Reset gives it again.
  const D3DPRESENT_PARAMETERS& parameters() const { return parameters_; }
  HRESULT Reset();
  void Clear(D3DCOLOR colour = 0xFF000000);
  // The back buffer as 0x00RRGGBB per pixel, rows top-down; empty when it cannot be read.
  std::vector<uint32_t> ReadBack();
  // One back-buffer pixel as 0x00RRGGBB, or 0xDEAD when it cannot be read.
  uint32_t Pixel(UINT x, UINT y);

 private:
  HWND window_ = nullptr;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  D3DPRESENT_PARAMETERS parameters_{};
};

// One device for every test of a program: made at the first call (later calls return it as it
// is) and released when the tests end, before the runtime goes away.
TestDevice8& ProgramTestDevice8(UINT width, UINT height, bool depthBuffer = false);

}  // namespace dvtest
