// Tangents and binormals of small meshes against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tools/d3d8/tangent_frames.h"

using tangents::Vec3;

namespace {

struct Corner {
  Vec3 position, normal;
  float u, v;
};

std::vector<uint8_t> Vertices(const std::vector<Corner>& corners) {
  std::vector<uint8_t> bytes(corners.size() * tangents::kVertexSize, 0xCD);
  for (size_t i = 0; i < corners.size(); ++i) {
    uint8_t* v = &bytes[i * tangents::kVertexSize];
    std::memcpy(v + tangents::kPositionOffset, &corners[i].position, 12);
    std::memcpy(v + tangents::kNormalOffset, &corners[i].normal, 12);
    std::memcpy(v + tangents::kTexCoordOffset, &corners[i].u, 4);
    std::memcpy(v + tangents::kTexCoordOffset + 4, &corners[i].v, 4);
  }
  return bytes;
}

Vec3 At(const std::vector<uint8_t>& bytes, size_t vertex, size_t offset) {
  Vec3 r;
  std::memcpy(&r, &bytes[vertex * tangents::kVertexSize + offset], 12);
  return r;
}

void ExpectNear(const Vec3& got, const Vec3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Two faces sharing vertices 1 and 2. Face (0 1 2) has the tangent (2, 0, 0), face (1 3 2)
// the tangent (2, 0, 1), both with denominators of 1.
const std::vector<Corner> kTwoFaces = {
    {{0, 0, 0}, {0, 0, 1}, 0, 0},
    {{2, 0, 0}, {0, 0.6f, 0.8f}, 1, 0},
    {{0, 1, 0}, {0, 0, 1}, 0, 1},
    {{2, 1, 1}, {0, 0, 1}, 1, 1},
};

TEST(TangentFrames, FaceTangentsSumPerVertex) {
  const Vec3 p[3] = {{2, 0, 0}, {2, 1, 1}, {0, 1, 0}};
  const float u[3] = {1, 1, 0}, v[3] = {0, 1, 1};
  ExpectNear(tangents::FaceTangent(p, u, v), Vec3{2, 0, 1}, "face (1 3 2)");

  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "32-bit indices" : "16-bit indices");
    std::vector<uint8_t> bytes = Vertices(kTwoFaces);
    const uint16_t narrow[] = {0, 1, 2, 1, 3, 2};
    const uint32_t broad[] = {0, 1, 2, 1, 3, 2};
    std::vector<float> sums(4 * 3);
    tangents::ComputeTangentFrames(bytes.data(), 4, tangents::Faces{wide ? (const void*)broad : narrow, wide, 2},
                                   sums.data());
    const float r17 = std::sqrt(17.0f), r5 = std::sqrt(5.0f);
    ExpectNear(At(bytes, 0, tangents::kTangentOffset), Vec3{1, 0, 0}, "vertex 0: face A alone");
    ExpectNear(At(bytes, 1, tangents::kTangentOffset), Vec3{4 / r17, 0, 1 / r17}, "vertex 1: A + B");
    ExpectNear(At(bytes, 2, tangents::kTangentOffset), Vec3{4 / r17, 0, 1 / r17}, "vertex 2: A + B");
    ExpectNear(At(bytes, 3, tangents::kTangentOffset), Vec3{2 / r5, 0, 1 / r5}, "vertex 3: face B alone");
    // N x T with the stored normal: (0, 0.6, 0.8) x (4, 0, 1) / |.| = (0.6, 3.2, -2.4) / sqrt(16.36).
    const float r = std::sqrt(16.36f);
    ExpectNear(At(bytes, 1, tangents::kBinormalOffset), Vec3{0.6f / r, 3.2f / r, -2.4f / r}, "binormal 1");
    ExpectNear(At(bytes, 3, tangents::kBinormalOffset), Vec3{0, 1, 0}, "binormal 3");
    // The binormal is across both the normal and the tangent; the tangent is not made
    // orthogonal to the normal.
    const Vec3 n = kTwoFaces[1].normal, t = At(bytes, 1, tangents::kTangentOffset);
    const Vec3 b = At(bytes, 1, tangents::kBinormalOffset);
    EXPECT_NEAR(Dot(b, n), 0, 1e-6f);
    EXPECT_NEAR(Dot(b, t), 0, 1e-6f);
    EXPECT_NE(Dot(t, n), 0);
    // Position, normal and texture coordinates are untouched.
    EXPECT_EQ(0, std::memcmp(&bytes[tangents::kVertexSize], Vertices(kTwoFaces).data() + tangents::kVertexSize, 32));
  }
}

TEST(TangentFrames, VerticesWithoutADirectionStillGetAFrame) {
  // Vertex 3 is named by no face; face (0 1 2) has texture coordinates on a line (no area);
  // face (0 1 9) names a vertex past the end and is passed over.
  std::vector<Corner> corners = kTwoFaces;
  corners[2].u = 2, corners[2].v = 0;
  std::vector<uint8_t> bytes = Vertices(corners);
  const uint16_t indices[] = {0, 1, 2, 0, 1, 9};
  std::vector<float> sums(4 * 3);
  tangents::ComputeTangentFrames(bytes.data(), 4, tangents::Faces{indices, false, 2}, sums.data());
  for (size_t v = 0; v < 4; ++v) {
    SCOPED_TRACE(v);
    const Vec3 n = corners[v].normal;
    const Vec3 t = At(bytes, v, tangents::kTangentOffset), b = At(bytes, v, tangents::kBinormalOffset);
    EXPECT_NEAR(Dot(t, t), 1, 1e-6f);
    EXPECT_NEAR(Dot(b, b), 1, 1e-6f);
    EXPECT_NEAR(Dot(t, n), 0, 1e-6f);
    EXPECT_NEAR(Dot(b, n), 0, 1e-6f);
  }
  // Across (0, 0, 1): (0, 1, 0), and the binormal (0, 0, 1) x (0, 1, 0) = (-1, 0, 0).
  ExpectNear(At(bytes, 3, tangents::kTangentOffset), Vec3{0, 1, 0}, "unnamed vertex");
  ExpectNear(At(bytes, 3, tangents::kBinormalOffset), Vec3{-1, 0, 0}, "unnamed vertex");

  // No faces or no vertices: nothing is written.
  std::vector<uint8_t> untouched = Vertices(kTwoFaces);
  const std::vector<uint8_t> before = untouched;
  tangents::ComputeTangentFrames(untouched.data(), 4, tangents::Faces{indices, false, 0}, sums.data());
  EXPECT_EQ(untouched, before);
}

}  // namespace
