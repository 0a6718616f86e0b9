/*
 * Turns a square height grid into a triangle-list mesh. CountWorldMesh gives the sizes for the
 * buffers, and its wideIndices is the value to hand to FillWorldIndices, so that buffer and
 * indices agree on the width. The fill functions check nothing: n must be valid and the output
 * large enough beforehand.
 */
#include "tools/d3d8/world_mesh_layout.h"

#include <cstring>

bool WorldMeshSizeValid(int32_t n) { return n >= 2 && n <= int32_t(kLargestWorldMeshSize); }

WorldMeshCounts CountWorldMesh(uint32_t n) {
  WorldMeshCounts c{};
  c.vertices = n * n;
  c.triangles = 2 * (n - 1) * (n - 1);
  c.wideIndices = WideIndices(c.vertices, c.triangles);
  return c;
}

void FillWorldVertices(const int32_t* heights, uint32_t n, int32_t origin, int32_t spacing, DistantVertex* out) {
  // Needs n of at least 2: with n = 1 the texture coordinates below would be 0 / 0.
  const double last = n - 1;
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = 0; j < n; ++j) {
      DistantVertex& v = out[(n - 1 - i) * n + j];
      v = DistantVertex{};
      v.x = static_cast<float>(origin + static_cast<double>(spacing) * (j + 0.5));
      v.y = static_cast<float>(origin + static_cast<double>(spacing) * (i + 0.5));
      v.z = 8.0f * static_cast<float>(heights[size_t(j) * n + i]);
      v.u = static_cast<float>(j / last);
      v.v = static_cast<float>(1.0 - i / last);
    }
  }
}

void FillWorldIndices(uint32_t n, bool wide, void* out) {
  auto* to16 = static_cast<uint16_t*>(out);
  auto* to32 = static_cast<uint32_t*>(out);
  size_t at = 0;
  // Adding to r rather than subtracting from n keeps n = 0 from wrapping to a huge bound.
  for (uint32_t r = 0; r + 1 < n; ++r) {
    for (uint32_t c = 0; c + 1 < n; ++c) {
      const uint32_t k = r * n + c;
      const uint32_t square[6] = {k, k + n, k + 1, k + 1, k + n, k + n + 1};
      for (uint32_t index : square) {
        if (wide) {
          to32[at++] = index;
        } else {
          to16[at++] = static_cast<uint16_t>(index);
        }
      }
    }
  }
}
