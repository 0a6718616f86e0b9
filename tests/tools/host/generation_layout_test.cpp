// The generation exports' pure parts: the world mesh's vertex and index layout, the texture
// jobs' quads with their edge rule, and the capability check's messages.
#include <gtest/gtest.h>

#include <vector>

#include "tools/d3d8/caps_validation.h"
#include "tools/d3d8/generation_texts.h"
#include "tools/d3d8/texture_quads.h"
#include "tools/d3d8/world_mesh_layout.h"

namespace {

TEST(WorldMeshLayout, CountsAndIndexWidth) {
  // A mesh of n has n * n vertices and 2 * (n - 1) * (n - 1) triangles. From 182 to 183 the
  // triangles pass 65535 (65522, then 66248) and the indices turn wide, although 33489 vertices
  // could still be numbered in 16 bits.
  struct Case {
    uint32_t n, vertices, triangles;
    bool wide;
  } cases[] = {{2, 4, 2, false}, {65, 4225, 8192, false}, {182, 33124, 65522, false}, {183, 33489, 66248, true}};
  for (const Case& c : cases) {
    const WorldMeshCounts counts = CountWorldMesh(c.n);
    EXPECT_EQ(counts.vertices, c.vertices) << c.n;
    EXPECT_EQ(counts.triangles, c.triangles) << c.n;
    EXPECT_EQ(counts.wideIndices, c.wide) << c.n;
  }
  EXPECT_FALSE(WorldMeshSizeValid(1));
  EXPECT_FALSE(WorldMeshSizeValid(-5));
  EXPECT_FALSE(WorldMeshSizeValid(int32_t(kLargestWorldMeshSize) + 1));
  EXPECT_TRUE(WorldMeshSizeValid(1024));
}

TEST(WorldMeshLayout, HeightsAreXMajorAndRowsRunFromTheLargestY) {
  // One square, a larger mesh with 16-bit indices, and one with 32-bit indices.
  for (uint32_t n : {2u, 65u, 183u}) {
    std::vector<int32_t> heights(size_t(n) * n);
    for (uint32_t j = 0; j < n; ++j) {
      // The value names its own place: j, the x step, in thousands and i, the y step, below.
      // Swapped axes would therefore give other heights.
      for (uint32_t i = 0; i < n; ++i) heights[size_t(j) * n + i] = int32_t(j * 1000 + i);
    }
    // Otherwise this height would be 0, which a vertex left at zero would also show.
    heights[0] = 100;
    std::vector<DistantVertex> v(size_t(n) * n);
    FillWorldVertices(heights.data(), n, -4096, 128, v.data());
    // Height (j 0, i 0) is the first vertex of the last row.
    const DistantVertex& corner = v[size_t(n - 1) * n];
    // Heights are scaled by 8: 100 becomes 800.
    EXPECT_EQ(corner.z, 800.0f);
    // Vertices sit in the middle of their 128-unit cells, hence the half step of 64 from the
    // origin.
    EXPECT_EQ(corner.x, -4096 + 64.0f);
    EXPECT_EQ(corner.y, -4096 + 64.0f);
    EXPECT_EQ(corner.u, 0.0f);
    EXPECT_EQ(corner.v, 1.0f);
    // The first vertex has the largest y and v 0; the last one the largest x and u 1.
    EXPECT_EQ(v[0].y, -4096 + 128.0f * (n - 0.5f));
    // Smallest x and largest y: j is 0 and i is n - 1.
    EXPECT_EQ(v[0].z, 8.0f * float(n - 1));
    EXPECT_EQ(v[0].v, 0.0f);
    EXPECT_EQ(v.back().u, 1.0f);
    // Largest x and smallest y: j is n - 1 and i is 0.
    EXPECT_EQ(v.back().z, 8.0f * float((n - 1) * 1000));
    EXPECT_EQ(v[1].nz, 0.0f);

    const WorldMeshCounts counts = CountWorldMesh(n);
    std::vector<uint32_t> wide(size_t(counts.triangles) * 3);
    std::vector<uint16_t> narrow(size_t(counts.triangles) * 3);
    FillWorldIndices(n, true, wide.data());
    FillWorldIndices(n, false, narrow.data());
    // The two triangles of the first square share the edge from n to 1. For n = 2 they are 0 2 1
    // and 1 2 3.
    const uint32_t first[6] = {0, n, 1, 1, n, n + 1};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(wide[k], first[k]);
    // The last square's last index is the last vertex.
    EXPECT_EQ(wide.back(), n * n - 1);
    if (!counts.wideIndices) {
      for (size_t k = 0; k < wide.size(); ++k) ASSERT_EQ(narrow[k], wide[k]);
    }
  }
}

TEST(TextureQuads, CellSquaresTakeAQuarterAndMeetTheTextureEdge) {
  // Set 0 takes quarter column % 4 in u and row % 4 in v: row 7 gives 3, so 0.75 to 1. Set 1 is
  // one column ahead and one row behind: column 3 wraps to quarter 0, row 0 to quarter 3. Set 2
  // spans the whole texture. A high edge at the texture's end must stay 1 and not wrap to 0, or
  // the square would run backwards through the texture.
  struct Case {
    uint32_t column, row;
    int set, axis;  // axis 0: u, 1: v
    float low, high;
  } cases[] = {
      {3, 0, 0, 0, 0.75f, 1.0f},  {3, 0, 1, 0, 0.0f, 0.25f}, {2, 0, 1, 0, 0.75f, 1.0f},
      {0, 0, 1, 1, 0.75f, 1.0f},  {0, 1, 1, 1, 0.0f, 0.25f}, {0, 0, 0, 0, 0.0f, 0.25f},
      {5, 7, 0, 1, 0.75f, 1.0f},  {4, 3, 2, 0, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    CellQuadVertex q[4];
    FillCellQuad(c.column, c.row, 1024, q);
    // u's low edge is vertices 0 and 2, v's vertices 0 and 1.
    const int lowA = 0, lowB = c.axis == 0 ? 2 : 1, highA = c.axis == 0 ? 1 : 2, highB = 3;
    SCOPED_TRACE(testing::Message() << "square " << c.column << "," << c.row << " set " << c.set << " axis " << c.axis);
    EXPECT_EQ(q[lowA].uv[c.set][c.axis], c.low);
    EXPECT_EQ(q[lowB].uv[c.set][c.axis], c.low);
    EXPECT_EQ(q[highA].uv[c.set][c.axis], c.high);
    EXPECT_EQ(q[highB].uv[c.set][c.axis], c.high);
  }
}

TEST(TextureQuads, SquarePositionsFollowTheSheetSize) {
  CellQuadVertex q[4];
  FillCellQuad(3, 5, 1024, q);  // 16 pixels a square
  // Column 3 starts at 3 * 16 = 48 and row 5 at 5 * 16 = 80; vertex 3 is one square further on
  // both axes.
  EXPECT_EQ(q[0].x, 48.0f);
  EXPECT_EQ(q[0].y, 80.0f);
  EXPECT_EQ(q[3].x, 64.0f);
  EXPECT_EQ(q[3].y, 96.0f);
  EXPECT_EQ(q[1].z, 0.5f);
  EXPECT_EQ(q[2].rhw, 1.0f);
  FillCellQuad(63, 63, 100, q);  // 1 pixel a square: the sheet covers 64 x 64 pixels
  EXPECT_EQ(q[3].x, 64.0f);
  EXPECT_EQ(q[3].y, 64.0f);
  // The first argument counts in steps of 64; swapped arguments would give 322 instead of 133.
  EXPECT_EQ(CellQuadIndex(2, 5), 5u + 128u);

  WorldQuadVertex w[4];
  FillWorldQuad(w);
  EXPECT_EQ(w[1].x, 1.0f);
  EXPECT_EQ(w[1].u, 1.0f);
  EXPECT_EQ(w[2].y, 1.0f);
  EXPECT_EQ(w[2].v, 1.0f);
  EXPECT_EQ(w[3].z, 0.5f);
}

TEST(CapsValidation, MessagesInOrderForEachShortcoming) {
  // A baseline that passes. The low 16 bits of a shader version are major and minor, so these are
  // vertex shader 1.1 and pixel shader 1.4.
  const GenerationCaps good{0xFFFE0101, 0xFFFF0104, kTextureCapsMipmap, 2048, 1048575, 1048575};
  // Changes a copy, so one row's shortcoming does not carry over into the next.
  auto with = [&](auto change) {
    GenerationCaps c = good;
    change(c);
    return c;
  };
  struct Case {
    GenerationCaps caps;
    // Each texture size is checked by itself: 2048 just fits the limit, and two sizes of 4096 give
    // the same message twice.
    uint32_t sizeA, sizeB, mesh;
    // Missing mipmap support is a problem only when mipmaps are asked for.
    bool mipmaps;
    // Messages are joined without a separator, in a fixed order. A mesh of 183 has 66248
    // triangles, over 65535, but only 33489 vertices, so just the primitive message appears. A
    // mesh of 256 has 65536 vertices, one over the limit, while its 130050 triangles fit.
    std::string expected;
  } cases[] = {
      {good, 1024, 2048, 512, true, ""},
      {with([](GenerationCaps& c) { c.pixelShaderVersion = 0xFFFF0103; }), 256, 256, 65, true,
       gentext::kNoPixelShaders},
      {with([](GenerationCaps& c) { c.vertexShaderVersion = 0xFFFE0000; }), 256, 256, 65, false,
       gentext::kNoVertexShaders},
      {with([](GenerationCaps& c) { c.textureCaps = 0; }), 256, 256, 65, true, gentext::kNoMipmaps},
      {with([](GenerationCaps& c) { c.textureCaps = 0; }), 256, 256, 65, false, ""},
      {good, 4096, 4096, 65, false, std::string(gentext::kCellTextureTooLarge) + gentext::kCellTextureTooLarge},
      {with([](GenerationCaps& c) { c.maxPrimitiveCount = 65535; c.maxVertexIndex = 65535; }), 256, 256, 183,
       false, gentext::kTooManyPrimitives},
      {with([](GenerationCaps& c) { c.maxVertexIndex = 65535; }), 256, 256, 256, false, gentext::kTooManyVertices},
      {with([](GenerationCaps& c) { c.vertexShaderVersion = 0; c.pixelShaderVersion = 0; }), 4096, 256, 0, true,
       std::string(gentext::kNoVertexShaders) + gentext::kNoPixelShaders + gentext::kCellTextureTooLarge +
           gentext::kTooManyPrimitives},
  };
  for (const Case& c : cases) {
    // The whole text is compared, so an extra message or another order fails too.
    EXPECT_EQ(GenerationProblems(c.caps, c.sizeA, c.sizeB, c.mesh, c.mipmaps), c.expected);
  }
}

}  // namespace
