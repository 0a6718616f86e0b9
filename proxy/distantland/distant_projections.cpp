/*
 * Copies the game's projection twice and replaces just the two depth terms in each copy.
 */
#include "distantland/distant_projections.h"

#include "distantland/cell_grid.h"

DistantProjections MakeDistantProjections(const Matrix16& gameProjection, uint8_t radius) {
  DistantProjections p{gameProjection, gameProjection};
  const float F = static_cast<float>(radius) * 5.0f * kCellUnits;
  p.cells.m[2][2] = F / (F - 1.0f);
  p.cells.m[3][2] = -F / (F - 1.0f);
  // Radius 4 makes F 20 cells and N 2 cells.
  const float N = 0.1f * F;
  p.world.m[2][2] = kWorldFarPlane / (kWorldFarPlane - N);
  p.world.m[3][2] = -kWorldFarPlane * N / (kWorldFarPlane - N);
  return p;
}
