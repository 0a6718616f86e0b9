#pragma once
// The world mesh the settings program generates from a square grid of heights: one vertex
// per height, rows from the largest y down, two triangles per grid square, texture
// coordinates spanning the whole world texture. Pure code; normals are left at zero.
#include <cstdint>

#include "distantland/distant_mesh_format.h"

struct WorldMeshCounts {
  uint32_t vertices, triangles;
  bool wideIndices;
};

// Grid sizes whose vertex buffer fits a 32-bit size; smaller than 2 has no triangles.
constexpr uint32_t kLargestWorldMeshSize = 11585;
bool WorldMeshSizeValid(int32_t n);
WorldMeshCounts CountWorldMesh(uint32_t n);

// Height heights[j * n + i] (x-major: y runs fastest) is vertex (n - 1 - i) * n + j at
// (origin + spacing (j + 0.5), origin + spacing (i + 0.5), 8 height).
void FillWorldVertices(const int32_t* heights, uint32_t n, int32_t origin, int32_t spacing, DistantVertex* out);
// Per square k = r n + c: k, k + n, k + 1, k + 1, k + n, k + n + 1, in 16 or 32 bits.
void FillWorldIndices(uint32_t n, bool wide, void* out);
