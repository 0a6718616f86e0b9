/*
 * Works in two passes over the raw vertex bytes. The first adds each face's tangent to a running
 * sum for each of its corners; the second turns each sum into a unit tangent, derives the binormal
 * from it and the stored normal, and writes both back. Positions, normals and texture coordinates
 * are only read, so running it again on the same mesh starts from the same input.
 */
#include "tools/d3d8/tangent_frames.h"

#include <cmath>
#include <cstring>

namespace tangents {

namespace {

// Copied with memcpy because the buffer is plain bytes, with no Vec3 objects in it to point at.
Vec3 Read(const uint8_t* vertex, size_t offset) {
  Vec3 v;
  std::memcpy(&v, vertex + offset, sizeof v);
  return v;
}

void Write(uint8_t* vertex, size_t offset, const Vec3& v) { std::memcpy(vertex + offset, &v, sizeof v); }

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// False for a zero or non-finite vector, which has no direction to keep.
bool Normalise(Vec3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Written as !(length > 0) so that a NaN length fails as well; v is left unchanged on failure.
  if (!(length > 0) || !std::isfinite(length)) return false;
  v = Vec3{v.x / length, v.y / length, v.z / length};
  return true;
}

// A unit vector at right angles to n: across the axis n leans on least.
Vec3 Across(const Vec3& n) {
  // For n = (0, 0, 1) the x axis is chosen and the result is (0, 1, 0). The least-leaning axis
  // keeps the cross product well away from zero; a zero n still ends at the fixed (1, 0, 0).
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  const Vec3 axis = ax <= ay && ax <= az ? Vec3{1, 0, 0} : (ay <= az ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
  Vec3 t = Cross(n, axis);
  if (!Normalise(t)) return Vec3{1, 0, 0};
  return t;
}

}  // namespace

// Corners (0,0,0), (2,0,0), (0,2,0) with coordinates (0,0), (1,0), (0,1) give denominator 1 and
// tangent (2, 0, 0). The length is kept, so faces that stretch the texture more weigh more in the
// sum.
Vec3 FaceTangent(const Vec3 p[3], const float u[3], const float v[3]) {
  const Vec3 dP1{p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z};
  const Vec3 dP2{p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z};
  const float dU1 = u[1] - u[0], dU2 = u[2] - u[0];
  const float dV1 = v[1] - v[0], dV2 = v[2] - v[0];
  const float denominator = dU1 * dV2 - dU2 * dV1;
  if (denominator == 0) return Vec3{0, 0, 0};
  const Vec3 t{(dP1.x * dV2 - dP2.x * dV1) / denominator, (dP1.y * dV2 - dP2.y * dV1) / denominator,
               (dP1.z * dV2 - dP2.z * dV1) / denominator};
  // A tiny denominator can overflow the quotient; one infinite or NaN term would spoil the whole
  // sum of every vertex of the face.
  if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z)) return Vec3{0, 0, 0};
  return t;
}

void ComputeTangentFrames(uint8_t* vertices, uint32_t vertexCount, const Faces& faces, float* sums) {
  if (vertexCount == 0 || faces.count == 0) return;
  std::memset(sums, 0, sizeof(float) * 3 * size_t(vertexCount));
  // Each face adds its tangent to its vertices in face order: per vertex the same sum, in
  // the same order, as scanning every face for every vertex, in one pass.
  for (uint32_t f = 0; f < faces.count; ++f) {
    uint32_t index[3];
    bool inside = true;
    for (int c = 0; c < 3; ++c) {
      index[c] = faces.Index(size_t(f) * 3 + size_t(c));
      inside = inside && index[c] < vertexCount;
    }
    // One bad index drops the whole face, since its tangent needs all three corners.
    if (!inside) continue;
    Vec3 p[3];
    float u[3], v[3];
    for (int c = 0; c < 3; ++c) {
      const uint8_t* vertex = vertices + size_t(index[c]) * kVertexSize;
      p[c] = Read(vertex, kPositionOffset);
      std::memcpy(&u[c], vertex + kTexCoordOffset, 4);
      std::memcpy(&v[c], vertex + kTexCoordOffset + 4, 4);
    }
    const Vec3 t = FaceTangent(p, u, v);
    for (int c = 0; c < 3; ++c) {
      if ((c > 0 && index[c] == index[0]) || (c > 1 && index[c] == index[1])) continue;
      float* sum = sums + size_t(index[c]) * 3;
      sum[0] += t.x;
      sum[1] += t.y;
      sum[2] += t.z;
    }
  }
  for (uint32_t i = 0; i < vertexCount; ++i) {
    uint8_t* vertex = vertices + size_t(i) * kVertexSize;
    const Vec3 normal = Read(vertex, kNormalOffset);
    Vec3 tangent{sums[size_t(i) * 3], sums[size_t(i) * 3 + 1], sums[size_t(i) * 3 + 2]};
    if (!Normalise(tangent)) tangent = Across(normal);
    Vec3 binormal = Cross(normal, tangent);
    // Reached when the normal is zero or parallel to the tangent. With a zero normal and a zero
    // sum, the tangent is (1, 0, 0) and the binormal (0, 0, 1).
    if (!Normalise(binormal)) binormal = Across(tangent);
    Write(vertex, kTangentOffset, tangent);
    Write(vertex, kBinormalOffset, binormal);
  }
}

}  // namespace tangents
