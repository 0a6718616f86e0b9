/*
 * Draws a four-vertex strip from user memory in its own scene. The transformed quad selects its
 * own vertex format, while the clip quad uses whatever vertex shader the caller has set, which
 * must match its 24-byte vertex.
 */
#include "test_device.h"

namespace dvtest {

void TestDevice::DrawTransformedQuad(D3DCOLOR diffuse) {
  struct V {
    float x, y, z, rhw;
    D3DCOLOR c;
  };
  const float s = float(kSize);
  V v[4] = {{0, 0, 0.5f, 1, diffuse}, {s, 0, 0.5f, 1, diffuse},
            {0, s, 0.5f, 1, diffuse}, {s, s, 0.5f, 1, diffuse}};
  // Vertices with rhw skip transformation, so the corners are given in pixels, 0 to 32.
  device()->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  device()->BeginScene();
  device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(V));
  device()->EndScene();
}

void TestDevice::DrawClipQuad(D3DCOLOR diffuse) {
  struct V {
    float x, y, z;
    D3DCOLOR c;
    float u, v;
  };
  V v[4] = {{-1, 1, 0.5f, diffuse, 0, 0}, {1, 1, 0.5f, diffuse, 1, 0},
            {-1, -1, 0.5f, diffuse, 0, 1}, {1, -1, 0.5f, diffuse, 1, 1}};
  device()->BeginScene();
  device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(V));
  device()->EndScene();
}

}  // namespace dvtest
