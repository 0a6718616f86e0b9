/*
 * Fills quads in triangle-strip order: top left, top right, bottom left, bottom right. A cell quad
 * carries three coordinate sets: a quarter-texture tile chosen by column and row modulo 4, the
 * same tile shifted, and the full 0 to 1 range.
 */
#include "tools/d3d8/texture_quads.h"

namespace {

// On the low edge a coordinate that reached a texture edge means its start, on the high
// edge its end.
float Wrapped(float value, bool highEdge) {
  // For column 3 the shifted set starts at 0.75 + 0.25 = 1, which becomes 0 on the low edge, and
  // ends at 1.25, which becomes 0.25.
  if (value > 1.0f) value -= 1.0f;
  if (value == 0.0f || value == 1.0f) return highEdge ? 1.0f : 0.0f;
  return value;
}

}  // namespace

void FillWorldQuad(WorldQuadVertex out[4]) {
  const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    out[i] = WorldQuadVertex{corners[i][0], corners[i][1], 0.5f, 1.0f, corners[i][0], corners[i][1]};
  }
}

void FillCellQuad(uint32_t column, uint32_t row, uint32_t size, CellQuadVertex out[4]) {
  const float S = static_cast<float>(size / kCellSquares);
  const float a = (column % 4) / 4.0f, b = (row % 4) / 4.0f;
  for (int i = 0; i < 4; ++i) {
    const bool right = i == 1 || i == 3, bottom = i >= 2;
    CellQuadVertex& v = out[i];
    v.x = S * (column + (right ? 1 : 0));
    v.y = S * (row + (bottom ? 1 : 0));
    v.z = 0.5f;
    v.rhw = 1.0f;
    const float u0 = a + (right ? 0.25f : 0.0f), v0 = b + (bottom ? 0.25f : 0.0f);
    v.uv[0][0] = Wrapped(u0, right);
    v.uv[0][1] = Wrapped(v0, bottom);
    v.uv[1][0] = Wrapped(u0 + 0.25f, right);
    v.uv[1][1] = Wrapped(v0 + 0.75f, bottom);
    v.uv[2][0] = right ? 1.0f : 0.0f;
    v.uv[2][1] = bottom ? 1.0f : 0.0f;
  }
}
