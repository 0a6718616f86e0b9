// Vertex normals weighted by corner angle, so that a vertex's normal does not depend on
// how the faces around it are split into triangles.
#include <cmath>
#include <cstring>
#include <vector>

#include "d3dx8pure/mesh_topology.h"

namespace d3dx8pure {

namespace {

struct Vec {
  float x, y, z;
};
Vec Sub(const float* a, const float* b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Normalised(Vec v) {
  const float length = std::sqrt(Dot(v, v));
  if (!(length > 0.0f) || !std::isfinite(length)) return {0, 0, 0};
  return {v.x / length, v.y / length, v.z / length};
}

// The angle between two edges leaving a corner; 0 when either has no length.
float CornerAngle(Vec a, Vec b) {
  const float la = Dot(a, a), lb = Dot(b, b);
  if (!(la > 0.0f) || !(lb > 0.0f)) return 0.0f;
  float c = Dot(a, b) / std::sqrt(la * lb);
  if (c > 1.0f) c = 1.0f;
  if (c < -1.0f) c = -1.0f;
  const float angle = std::acos(c);
  return std::isfinite(angle) ? angle : 0.0f;
}

}  // namespace

void ComputeVertexNormals(uint8_t* vertices, size_t stride, uint32_t vertexCount, size_t normalOffset,
                          const IndexList& indices, uint32_t faceCount, const uint32_t* reps) {
  std::vector<Vec> sums(vertexCount, Vec{0, 0, 0});
  auto position = [&](uint32_t v) { return reinterpret_cast<const float*>(vertices + size_t(v) * stride); };
  for (uint32_t f = 0; f < faceCount; ++f) {
    const uint32_t i[3] = {indices.at(size_t(f) * 3), indices.at(size_t(f) * 3 + 1), indices.at(size_t(f) * 3 + 2)};
    const float* p[3] = {position(i[0]), position(i[1]), position(i[2])};
    const Vec n = Normalised(Cross(Sub(p[0], p[1]), Sub(p[0], p[2])));
    for (int c = 0; c < 3; ++c) {
      const float w = CornerAngle(Sub(p[(c + 1) % 3], p[c]), Sub(p[(c + 2) % 3], p[c]));
      Vec& s = sums[reps ? reps[i[c]] : i[c]];
      s.x += n.x * w;
      s.y += n.y * w;
      s.z += n.z * w;
    }
  }
  for (uint32_t v = 0; v < vertexCount; ++v) {
    const Vec n = Normalised(sums[reps ? reps[v] : v]);
    std::memcpy(vertices + size_t(v) * stride + normalOffset, &n, 12);
  }
}

}  // namespace d3dx8pure
