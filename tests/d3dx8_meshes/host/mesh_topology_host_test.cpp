// Point representatives, adjacency, normals and attribute runs on small meshes whose
// answers are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "d3dx8pure/mesh_topology.h"

using namespace d3dx8pure;

namespace {

constexpr uint32_t N = kNoFace;

struct Mesh {
  std::vector<float> positions;  // x, y, z a vertex
  std::vector<uint32_t> indices;
  uint32_t vertices() const { return uint32_t(positions.size() / 3); }
  uint32_t faces() const { return uint32_t(indices.size() / 3); }
  PositionList list() const { return {reinterpret_cast<const uint8_t*>(positions.data()), 12}; }
  IndexList index() const { return {indices.data(), true}; }
  std::vector<uint32_t> Reps(float epsilon) const {
    std::vector<uint32_t> reps(vertices());
    PointRepsFromPositions(list(), vertices(), epsilon, reps.data());
    return reps;
  }
  std::vector<uint32_t> Adjacency(float epsilon) const {
    std::vector<uint32_t> reps = Reps(epsilon), adjacency(indices.size());
    EXPECT_TRUE(AdjacencyFromPointReps(index(), faces(), vertices(), reps.data(), adjacency.data()));
    return adjacency;
  }
};

// A unit square as two triangles, each with its own three vertices; the second pair is
// moved by `gap` in x.
Mesh SplitSquare(float gap) {
  return {{0, 0, 0, 1, 0, 0, 1, 1, 0, gap, 0, 0, 1 + gap, 1, 0, gap, 1, 0}, {0, 1, 2, 3, 4, 5}};
}

TEST(MeshTopology, SharedIndicesMeetWithoutRepresentatives) {
  const Mesh quad{{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 0, 2, 3}};
  std::vector<uint32_t> adjacency(6);
  ASSERT_TRUE(AdjacencyFromPointReps(quad.index(), 2, 4, nullptr, adjacency.data()));
  EXPECT_EQ(adjacency, (std::vector<uint32_t>{N, N, 1, 0, N, N}));
}

TEST(MeshTopology, EpsilonDecidesWhichPositionsMeet) {
  struct Case {
    float gap, epsilon;
    bool meet;
  };
  for (const Case& c : {Case{0, 0, true}, Case{0.001f, 0, false}, Case{0.001f, 0.01f, true},
                        Case{0.02f, 0.01f, false}, Case{0, -1, false}}) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap << " epsilon " << c.epsilon);
    const Mesh m = SplitSquare(c.gap);
    const std::vector<uint32_t> reps = m.Reps(c.epsilon);
    // Vertex 3 stands at 0 and vertex 4 at 2 (the first face's corners 0 and 2).
    EXPECT_EQ(reps[3], c.meet ? 0u : 3u);
    EXPECT_EQ(reps[4], c.meet ? 2u : 4u);
    EXPECT_EQ(m.Adjacency(c.epsilon), c.meet ? (std::vector<uint32_t>{N, N, 1, 0, N, N}) : std::vector<uint32_t>(6, N));
  }
}

TEST(MeshTopology, NegativeZeroAndNotFinitePositions) {
  const Mesh m{{0, 0, 0, -0.0f, 0, 0, NAN, 0, 0, NAN, 0, 0, INFINITY, 0, 0, INFINITY, 0, 0}, {}};
  for (float epsilon : {0.0f, 0.5f}) {
    EXPECT_EQ(m.Reps(epsilon), (std::vector<uint32_t>{0, 0, 2, 3, 4, 5})) << epsilon;
  }
}

TEST(MeshTopology, CubeOfSeparateFacesIsClosedWithRepresentatives) {
  // Six faces of two triangles, 24 vertices; every edge meets exactly one other.
  Mesh cube;
  for (int f = 0; f < 6; ++f) {
    // Each face wound the same way seen from outside, so shared edges run opposite ways.
    const int axis = f / 2, u = (axis + 1) % 3, v = (axis + 2) % 3;
    const bool high = f % 2 == 1;
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      const float* c = corners[high ? k : 3 - k];
      float p[3];
      p[axis] = high ? 1.0f : 0.0f;
      p[u] = c[0];
      p[v] = c[1];
      cube.positions.insert(cube.positions.end(), p, p + 3);
    }
    const uint32_t b = uint32_t(f) * 4;
    cube.indices.insert(cube.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  const std::vector<uint32_t> adjacency = cube.Adjacency(0);
  for (uint32_t f = 0; f < 12; ++f)
    for (int e = 0; e < 3; ++e) {
      const uint32_t g = adjacency[f * 3 + e];
      ASSERT_LT(g, 12u) << f << "/" << e;
      int back = 0;
      for (int k = 0; k < 3; ++k) back += adjacency[g * 3 + k] == f;
      EXPECT_EQ(back, 1) << f << "/" << e;
    }
  // And back: the representatives that adjacency implies are the positions' own.
  std::vector<uint32_t> fromAdjacency(24);
  ASSERT_TRUE(PointRepsFromAdjacency(cube.index(), 12, 24, adjacency.data(), fromAdjacency.data()));
  EXPECT_EQ(fromAdjacency, cube.Reps(0));
}

TEST(MeshTopology, BadReferencesFail) {
  const Mesh quad{{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 0, 2, 4}};
  EXPECT_FALSE(IndicesInRange(quad.index(), 2, 4));
  std::vector<uint32_t> reps = {0, 1, 2, 7}, out(6);
  const Mesh ok{quad.positions, {0, 1, 2, 0, 2, 3}};
  EXPECT_FALSE(AdjacencyFromPointReps(ok.index(), 2, 4, reps.data(), out.data()));
  const std::vector<uint32_t> adjacency = {N, N, 5, 0, N, N};
  EXPECT_FALSE(PointRepsFromAdjacency(ok.index(), 2, 4, adjacency.data(), reps.data()));
}

// Two faces folded along the edge A-C: one in the z = 0 plane, one in the x = 0 plane.
// A = (0,0,0), B = (1,0,0), C = (0,1,0), D = (0,0,2).
struct Fold {
  std::vector<float> vertices;  // position and normal, six floats a vertex
  std::vector<uint32_t> indices;
};

Fold MakeFold(bool splitSecondFace) {
  const float p[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}};
  Fold f;
  auto add = [&](int i) { f.vertices.insert(f.vertices.end(), {p[i][0], p[i][1], p[i][2], 9, 9, 9}); };
  for (int i = 0; i < 4; ++i) add(i);
  if (splitSecondFace) {
    add(0), add(2);
    f.indices = {0, 1, 2, 4, 5, 3};
  } else {
    f.indices = {0, 1, 2, 0, 2, 3};
  }
  return f;
}

void ExpectNormal(const Fold& f, uint32_t v, float x, float y, float z) {
  EXPECT_NEAR(f.vertices[v * 6 + 3], x, 1e-5f) << "vertex " << v;
  EXPECT_NEAR(f.vertices[v * 6 + 4], y, 1e-5f) << "vertex " << v;
  EXPECT_NEAR(f.vertices[v * 6 + 5], z, 1e-5f) << "vertex " << v;
}

void Compute(Fold& f, const uint32_t* reps) {
  ComputeVertexNormals(reinterpret_cast<uint8_t*>(f.vertices.data()), 24, uint32_t(f.vertices.size() / 6), 12,
                       IndexList{f.indices.data(), true}, uint32_t(f.indices.size() / 3), reps);
}

TEST(MeshTopology, NormalsWeightedByCornerAngle) {
  Fold fold = MakeFold(false);
  Compute(fold, nullptr);
  // Face normals (0,0,1) and (1,0,0). At A both corners are right angles; at C the first
  // face's corner is 45 degrees and the second's acos(1/sqrt(5)).
  const float h = std::sqrt(0.5f);
  const float a1 = 0.785398163f, a2 = std::acos(1 / std::sqrt(5.0f)), l = std::sqrt(a1 * a1 + a2 * a2);
  ExpectNormal(fold, 0, h, 0, h);
  ExpectNormal(fold, 1, 0, 0, 1);
  ExpectNormal(fold, 2, a2 / l, 0, a1 / l);
  ExpectNormal(fold, 3, 1, 0, 0);
}

TEST(MeshTopology, SplitVerticesShareNormalsThroughAdjacencyOnly) {
  Fold alone = MakeFold(true);
  Compute(alone, nullptr);
  ExpectNormal(alone, 0, 0, 0, 1);
  ExpectNormal(alone, 4, 1, 0, 0);

  Fold joined = MakeFold(true);
  const std::vector<uint32_t> adjacency = {N, N, 1, 0, N, N};  // edge C-A of face 0 meets A-C of face 1
  std::vector<uint32_t> reps(6);
  ASSERT_TRUE(PointRepsFromAdjacency(IndexList{joined.indices.data(), true}, 2, 6, adjacency.data(), reps.data()));
  EXPECT_EQ(reps, (std::vector<uint32_t>{0, 1, 2, 3, 0, 2}));
  Compute(joined, reps.data());
  Fold whole = MakeFold(false);
  Compute(whole, nullptr);
  for (uint32_t v = 0; v < 6; ++v) {
    const uint32_t same = v == 4 ? 0 : v == 5 ? 2 : v;
    ExpectNormal(joined, v, whole.vertices[same * 6 + 3], whole.vertices[same * 6 + 4], whole.vertices[same * 6 + 5]);
  }
}

TEST(MeshTopology, DegenerateFacesAddNothing) {
  Fold f{{0, 0, 0, 9, 9, 9, 0, 0, 0, 9, 9, 9, 1, 0, 0, 9, 9, 9}, {0, 1, 2}};
  Compute(f, nullptr);
  for (uint32_t v = 0; v < 3; ++v) ExpectNormal(f, v, 0, 0, 0);
}

TEST(MeshTopology, AttributeRunsAndStableSort) {
  const std::vector<uint32_t> attributes = {2, 2, 0, 1, 0};
  const std::vector<uint32_t> indices = {5, 6, 7, 6, 7, 8, 0, 1, 2, 3, 3, 4, 2, 9, 1};
  const std::vector<AttributeRange> runs = AttributeRuns(attributes.data(), IndexList{indices.data(), true}, 5);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].attribId, 2u);
  EXPECT_EQ(runs[0].faceStart, 0u);
  EXPECT_EQ(runs[0].faceCount, 2u);
  EXPECT_EQ(runs[0].vertexStart, 5u);
  EXPECT_EQ(runs[0].vertexCount, 4u);
  EXPECT_EQ(runs[3].attribId, 0u);
  EXPECT_EQ(runs[3].vertexStart, 1u);
  EXPECT_EQ(runs[3].vertexCount, 9u);
  EXPECT_EQ(AttributeSortOrder(attributes.data(), 5), (std::vector<uint32_t>{2, 4, 3, 0, 1}));
}

}  // namespace
