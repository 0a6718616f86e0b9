#pragma once
// Per-vertex tangents and binormals of a mesh in the tangent-space layout: each vertex's
// tangent is the normalised sum of the tangents of the faces that name it, its binormal the
// normalised cross product of its stored normal and that tangent. Pure logic.
#include <cstddef>
#include <cstdint>

namespace tangents {

// The one layout the tangent calculator takes: position, normal, then texture sets of 2, 3
// and 3 floats (the texture coordinates, the tangent and the binormal).
constexpr uint32_t kVertexFvf = 0x140312;
constexpr size_t kVertexSize = 56;
constexpr size_t kPositionOffset = 0;
constexpr size_t kNormalOffset = 12;
constexpr size_t kTexCoordOffset = 24;
constexpr size_t kTangentOffset = 32;
constexpr size_t kBinormalOffset = 44;

struct Vec3 {
  float x, y, z;
};

// (dP1 dV2 - dP2 dV1) / (dU1 dV2 - dU2 dV1) of a face's corners, in single precision; zero
// for a face whose texture coordinates span no area.
Vec3 FaceTangent(const Vec3 p[3], const float u[3], const float v[3]);

// Triangles as 16-bit or 32-bit indices, three a face.
struct Faces {
  const void* indices;
  bool wide;
  uint32_t count;
  uint32_t Index(size_t i) const {
    return wide ? static_cast<const uint32_t*>(indices)[i] : static_cast<const uint16_t*>(indices)[i];
  }
};

// Writes the tangent and binormal of every vertex. A face naming a vertex more than once
// counts once for it; a face naming a vertex past the end is passed over. Where the sum of
// face tangents is zero (no face names the vertex, or they cancel) the tangent is a unit
// vector across the normal, so every vertex gets a usable frame. `sums` is working storage
// of 3 * vertexCount floats.
void ComputeTangentFrames(uint8_t* vertices, uint32_t vertexCount, const Faces& faces, float* sums);

}  // namespace tangents
