#pragma once
// The two projections distant land is drawn with: the game's own (its field of view and
// aspect) with the near and far planes moved out. Left-handed perspective in the row-vector
// convention: _33 = f / (f - n), _43 = -n f / (f - n). Pure code.
#include <cstdint>

struct Matrix16 {
  float m[4][4];
};

struct DistantProjections {
  Matrix16 cells;  // near 1, far F = R * 5 cells
  Matrix16 world;  // near 0.1 F, far 500000: starts where the cells thin out
};

constexpr float kWorldFarPlane = 500000.0f;

DistantProjections MakeDistantProjections(const Matrix16& gameProjection, uint8_t radius);
