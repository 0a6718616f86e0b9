#pragma once
// A small window and a windowed HAL device with software vertex processing and a lockable
// back buffer, so tests can read back what was drawn.
#include <windows.h>
#include <d3d8.h>

#include <cstdint>

namespace dvtest {

class TestDevice {
 public:
  static const UINT kSize = 32;
  TestDevice();
  ~TestDevice();
  IDirect3DDevice8* device() const { return device_; }
  bool ok() const { return device_ != nullptr; }
  // The back buffer pixel as 0xRRGGBB.
  uint32_t Pixel(UINT x, UINT y);
  void Clear(D3DCOLOR colour);
  // A full-viewport quad of pretransformed vertices (x, y, z, rhw, diffuse).
  void DrawTransformedQuad(D3DCOLOR diffuse);
  // A quad in clip space (x, y, z) with a diffuse colour and one texture coordinate set, for
  // vertex shaders that read v0, v5 and v7.
  void DrawClipQuad(D3DCOLOR diffuse);

 private:
  HWND window_ = nullptr;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
};

}  // namespace dvtest
