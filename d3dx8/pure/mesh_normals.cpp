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

// Unit length; zero for zero and non-finite vectors. Vectors whose squared length leaves
// the comfortable range of floats are scaled by their largest component first, so that
// tiny and huge ones neither underflow nor overflow on the way.
Vec Normalised(Vec v) {
  const float square = Dot(v, v);
  if (square > 1e-30f && square < 1e30f) {
    const float inverse = 1.0f / std::sqrt(square);
    return {v.x * inverse, v.y * inverse, v.z * inverse};
  }
  const float largest = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
  if (!(largest > 0.0f) || !std::isfinite(largest)) return {0, 0, 0};
  v = {v.x / largest, v.y / largest, v.z / largest};
  const float length = std::sqrt(Dot(v, v));
  return {v.x / length, v.y / length, v.z / length};
}

// acos to within a few units in the last place of a float (Abramowitz and Stegun 4.4.46,
// error 2e-8): the library's acos is the cost of this loop on the platform's runtime.
float Acos(float c) {
  if (!(c > -1.0f)) return c <= -1.0f ? 3.14159265f : 0.0f;
  if (c >= 1.0f) return 0.0f;
  const float x = std::fabs(c);
  float p = -0.0012624911f;
  p = p * x + 0.0066700901f;
  p = p * x - 0.0170881256f;
  p = p * x + 0.0308918810f;
  p = p * x - 0.0501743046f;
  p = p * x + 0.0889789874f;
  p = p * x - 0.2145988016f;
  p = p * x + 1.5707963050f;
  const float a = std::sqrt(1.0f - x) * p;
  return c < 0 ? 3.14159265f - a : a;
}

// The angle between two edges of lengths la and lb; 0 when either has no length.
float Angle(float dot, float la, float lb) {
  const float d = la * lb;
  if (!(d > 0.0f) || !std::isfinite(d)) return 0.0f;
  return Acos(dot / d);
}

}  // namespace

void ComputeVertexNormals(uint8_t* vertices, size_t stride, uint32_t vertexCount, size_t normalOffset,
                          const IndexList& indices, uint32_t faceCount, const uint32_t* reps) {
  std::vector<Vec> sums(vertexCount, Vec{0, 0, 0});
  auto position = [&](uint32_t v) { return reinterpret_cast<const float*>(vertices + size_t(v) * stride); };
  for (uint32_t f = 0; f < faceCount; ++f) {
    const uint32_t i[3] = {indices.at(size_t(f) * 3), indices.at(size_t(f) * 3 + 1), indices.at(size_t(f) * 3 + 2)};
    const float* p0 = position(i[0]);
    const float* p1 = position(i[1]);
    const float* p2 = position(i[2]);
    const Vec e01 = Sub(p1, p0), e02 = Sub(p2, p0), e12 = Sub(p2, p1);
    // normalize((v0 - v1) x (v0 - v2)), the same as e01 x e02.
    const Vec n = Normalised(Cross(e01, e02));
    if (n.x == 0 && n.y == 0 && n.z == 0) continue;
    const float l01 = std::sqrt(Dot(e01, e01)), l02 = std::sqrt(Dot(e02, e02)), l12 = std::sqrt(Dot(e12, e12));
    const float d012 = Dot(e01, e02), d12 = Dot(e01, e12), d2 = Dot(e02, e12);
    const float w[3] = {Angle(d012, l01, l02), Angle(-d12, l01, l12), Angle(d2, l02, l12)};
    for (int c = 0; c < 3; ++c) {
      Vec& s = sums[reps ? reps[i[c]] : i[c]];
      s.x += n.x * w[c];
      s.y += n.y * w[c];
      s.z += n.z * w[c];
    }
  }
  for (uint32_t v = 0; v < vertexCount; ++v) {
    const Vec n = Normalised(sums[reps ? reps[v] : v]);
    std::memcpy(vertices + size_t(v) * stride + normalOffset, &n, 12);
  }
}

}  // namespace d3dx8pure
