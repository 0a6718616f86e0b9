#pragma once
// The shared test device at 32 x 32, with the quads the shader and effect tests draw.
#include <windows.h>
#include <d3d8.h>

#include <cstdint>

#include "test_support/test_device8.h"

namespace dvtest {

class TestDevice : public TestDevice8 {
 public:
  static const UINT kSize = 32;
  TestDevice() : TestDevice8(kSize, kSize) {}
  // A full-viewport quad of pretransformed vertices (x, y, z, rhw, diffuse).
  void DrawTransformedQuad(D3DCOLOR diffuse);
  // A quad in clip space (x, y, z) with a diffuse colour and one texture coordinate set, for
  // vertex shaders that read v0, v5 and v7.
  void DrawClipQuad(D3DCOLOR diffuse);
};

}  // namespace dvtest
