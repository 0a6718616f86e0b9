// The distant-land files as the renderer reads them: the world mesh's index width rule and
// its checks against truncated and corrupted files, the shared cell index list, cell file
// names, and the two projections.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "distantland/distant_mesh_format.h"
#include "distantland/distant_projections.h"
#include "world_mesh_bytes.h"

namespace {

TEST(WorldMeshFile, IndexWidthFollowsBothCounts) {
  struct Case {
    uint32_t vertices, triangles;
    bool wide;
  } cases[] = {{65535, 65535, false}, {4, 65536, true}, {65536, 2, true}, {4, 2, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> file = WorldMeshBytes(c.vertices, c.triangles, WideIndices(c.vertices, c.triangles));
    WorldMeshLayout layout{};
    ASSERT_TRUE(ParseWorldMeshHeader(file.data(), file.size(), &layout)) << c.vertices << " " << c.triangles;
    EXPECT_EQ(layout.wideIndices, c.wide) << c.vertices << " " << c.triangles;
    EXPECT_EQ(layout.indexBytes, uint64_t(c.triangles) * 3 * (c.wide ? 4 : 2));
    MemorySource source(file.data() + kWorldHeaderBytes, file.size() - kWorldHeaderBytes);
    std::vector<uint8_t> vertices(layout.vertexBytes), indices(layout.indexBytes);
    ASSERT_TRUE(ReadWorldMeshBody(source, layout, vertices.data(), indices.data()));
    EXPECT_EQ(0, std::memcmp(indices.data(), file.data() + kWorldHeaderBytes + layout.vertexBytes, indices.size()));
  }
}

TEST(WorldMeshFile, TruncatedAndCorruptedFilesAreRefused) {
  const std::vector<uint8_t> good = WorldMeshBytes(9, 8, false);
  WorldMeshLayout layout{};
  // Too short for its counts, empty counts, counts whose sizes overflow.
  EXPECT_FALSE(ParseWorldMeshHeader(good.data(), good.size() - 1, &layout));
  std::vector<uint8_t> empty = good;
  std::memset(empty.data(), 0, 4);
  EXPECT_FALSE(ParseWorldMeshHeader(empty.data(), empty.size(), &layout));
  std::vector<uint8_t> huge = good;
  std::memset(huge.data(), 0xFF, 8);
  EXPECT_FALSE(ParseWorldMeshHeader(huge.data(), ~uint64_t(0), &layout));

  // An index naming a vertex the mesh lacks, in either width.
  for (bool wide : {false, true}) {
    std::vector<uint8_t> bad = WorldMeshBytes(70000, 8, true);
    if (!wide) bad = WorldMeshBytes(9, 8, false);
    ASSERT_TRUE(ParseWorldMeshHeader(bad.data(), bad.size(), &layout));
    const size_t last = bad.size() - (wide ? 4 : 2);
    const uint32_t vertexCount = wide ? 70000 : 9;
    std::memcpy(bad.data() + last, &vertexCount, wide ? 4 : 2);
    MemorySource source(bad.data() + kWorldHeaderBytes, bad.size() - kWorldHeaderBytes);
    std::vector<uint8_t> vertices(layout.vertexBytes), indices(layout.indexBytes);
    EXPECT_FALSE(ReadWorldMeshBody(source, layout, vertices.data(), indices.data())) << wide;
  }
  // The source ending before the indices do.
  ASSERT_TRUE(ParseWorldMeshHeader(good.data(), good.size(), &layout));
  MemorySource shortSource(good.data() + kWorldHeaderBytes, good.size() - kWorldHeaderBytes - 1);
  std::vector<uint8_t> vertices(layout.vertexBytes), indices(layout.indexBytes);
  EXPECT_FALSE(ReadWorldMeshBody(shortSource, layout, vertices.data(), indices.data()));
}

TEST(CellMesh, SharedIndexListCoversTheGridRowByRow) {
  std::vector<uint16_t> indices(kCellIndexCount);
  FillCellIndices(indices.data());
  EXPECT_EQ(kCellIndexBytes, 49152u);
  EXPECT_EQ(kCellMeshBytes, 135200u);
  const uint16_t first[6] = {0, 65, 1, 1, 65, 66};
  EXPECT_TRUE(std::equal(first, first + 6, indices.begin()));
  // Square (row 1, column 63) is the 128th; its corner k = 1 * 65 + 63.
  const uint16_t k = 128;
  const uint16_t square[6] = {k, uint16_t(k + 65), uint16_t(k + 1), uint16_t(k + 1), uint16_t(k + 65),
                              uint16_t(k + 66)};
  EXPECT_TRUE(std::equal(square, square + 6, indices.begin() + 127 * 6));
  EXPECT_EQ(indices.back(), 4224);
}

TEST(CellMesh, FileNamesCarrySignedDecimalCoordinates) {
  EXPECT_EQ(CellMeshPath(-3, 12), "data files\\distantland\\__-3_12");
  EXPECT_EQ(CellMeshPath(-1, -1), "data files\\distantland\\__-1_-1");
  EXPECT_EQ(CellMeshPath(0, 7), "data files\\distantland\\__0_7");
}

TEST(DistantProjections, PlanesForRadiusTwenty) {
  Matrix16 game{};
  game.m[0][0] = 1.2f;
  game.m[1][1] = 1.6f;
  game.m[2][2] = 1.01f;
  game.m[2][3] = 1.0f;
  game.m[3][2] = -10.1f;
  const DistantProjections p = MakeDistantProjections(game, 20);
  // Cells: near 1, far 819200. World: near 81920, far 500000.
  const float F = 819200.0f, N = 81920.0f;
  EXPECT_FLOAT_EQ(p.cells.m[2][2], F / (F - 1));
  EXPECT_FLOAT_EQ(p.cells.m[3][2], -F / (F - 1));
  EXPECT_FLOAT_EQ(p.world.m[2][2], 500000.0f / (500000.0f - N));
  EXPECT_FLOAT_EQ(p.world.m[3][2], -500000.0f * N / (500000.0f - N));
  // The planes are where they should be: depth 0 at the near plane, 1 at the far one.
  auto depth = [](const Matrix16& m, float z) { return (z * m.m[2][2] + m.m[3][2]) / z; };
  EXPECT_NEAR(depth(p.cells, 1), 0, 1e-6);
  EXPECT_NEAR(depth(p.cells, F), 1, 1e-6);
  EXPECT_NEAR(depth(p.world, N), 0, 1e-6);
  EXPECT_NEAR(depth(p.world, 500000), 1, 1e-6);
  // Field of view and aspect stay the game's.
  EXPECT_EQ(p.cells.m[0][0], 1.2f);
  EXPECT_EQ(p.world.m[1][1], 1.6f);
  EXPECT_EQ(p.world.m[2][3], 1.0f);
}

}  // namespace
