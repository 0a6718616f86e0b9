#pragma once
// The quads the texture jobs draw into their render target: the world job's unit square
// (placed by its effect) and the cell job's 64 x 64 sheet of squares, each with three sets
// of texture coordinates. Pure code.
#include <cstdint>

struct WorldQuadVertex {
  float x, y, z, rhw, u, v;
};
static_assert(sizeof(WorldQuadVertex) == 24, "world quad vertex");
constexpr uint32_t kWorldQuadFvf = 0x104;  // XYZRHW | TEX1

struct CellQuadVertex {
  float x, y, z, rhw;
  float uv[3][2];
};
static_assert(sizeof(CellQuadVertex) == 40, "cell quad vertex");
constexpr uint32_t kCellQuadFvf = 0x304;  // XYZRHW | TEX3
constexpr uint32_t kCellSquares = 64;

// Triangle-strip order: top left, top right, bottom left, bottom right.
void FillWorldQuad(WorldQuadVertex out[4]);
// Square (column, row) of a sheet of the given size, S = size / 64 pixels on a side. Sets 0
// and 1 take a quarter of a source texture, repeating every four squares (set 1 shifted by
// a quarter and three quarters), kept inside 0..1 with the square's low edge at 0 and its
// high edge at 1 where they meet the texture's edge; set 2 spans the square once.
void FillCellQuad(uint32_t column, uint32_t row, uint32_t size, CellQuadVertex out[4]);
// The quad of square (column, row) in the job's list of 4096.
inline uint32_t CellQuadIndex(uint32_t column, uint32_t row) { return row + kCellSquares * column; }
