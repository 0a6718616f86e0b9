// Distant-land generation through the exports of the full Direct3D 8 build, called as the
// settings program calls them, against the real runtime: the files they write are read
// back and checked.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bmp_image.h"
#include "d3dx8pure/image_convert.h"
#include "d3dx8pure/image_file.h"
#include "generation_exports.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "test_support/test_window.h"

namespace {

// The effects the jobs load from the run's folder; without them a cell texture job cannot begin.
constexpr const char* kEffects[] = {"InGame.fx", "WorldTexBlend.fx", "CellTexBlend.fx"};

// A square BMP file in memory, of one colour given as 0xRRGGBB.
std::vector<uint8_t> SolidBmp(uint32_t rgb, uint32_t size = 16) {
  return BmpFile(std::vector<uint32_t>(size_t(size) * size, rgb), size, size);
}

// The run's folder, current while the test runs, with the shipped effects in place.
std::string GenerationFolder(const std::string& name, bool withEffects = true) {
  // The exports read and write below "data files" by relative path, so the current directory
  // decides which run they work on. A fresh folder keeps an earlier run's files from passing for
  // new ones.
  const std::string dir = dvtest::FreshTempDir(name);
  dvtest::MakeDirs(dir + "\\data files\\shaders\\distantland");
  dvtest::MakeDirs(dir + "\\data files\\distantland");
  if (withEffects) {
    for (const char* fx : kEffects) {
      dvtest::CopyTo(std::string(DV_SHIPPED_DATA "\\shaders\\distantland\\") + fx,
                     dir + "\\data files\\shaders\\distantland\\" + fx);
    }
  }
  SetCurrentDirectoryA(dir.c_str());
  return dir;
}

// What the tests check of a written texture: the size and format of the file, the number of mip
// levels, and the top level's pixels as ARGB.
struct Decoded {
  uint32_t width = 0, height = 0, levels = 0;
  d3dx8pure::PixelFormat format = d3dx8pure::PixelFormat::Unknown;
  d3dx8pure::ArgbImage top;
};
// False when the file is missing, cannot be decoded or holds no level. Only the top level is
// converted; the others are just counted.
bool ReadDds(const std::string& path, Decoded* out) {
  dvtest::Bytes bytes;
  if (!dvtest::ReadBytes(path, bytes)) return false;
  d3dx8pure::DecodedFile file;
  if (!d3dx8pure::ReadImageFile(bytes.data(), bytes.size(), file) || file.levels.empty()) return false;
  out->width = file.levels[0].width;
  out->height = file.levels[0].height;
  out->levels = static_cast<uint32_t>(file.levels.size());
  out->format = file.fileFormat;
  return d3dx8pure::ToArgb(file.levels[0], nullptr, out->top);
}

// Gives each test a window and the full build's exports. The tests make the device themselves, as
// some need a new one midway.
class Generation : public ::testing::Test {
 protected:
  void SetUp() override {
    window = dvtest::OpenTestWindow("Generation", 0, 0, 512, 512);
    std::string missing;
    ASSERT_TRUE(dl.Load(dvtest::BuildPath("dist\\dx8-full\\d3d8.dll"), &missing)) << missing;
  }
  void TearDown() override {
    // TearDown runs even when Load failed in SetUp, and then the pointer may be null. The device
    // is closed before the window it was made on.
    if (dl.CloseDevice) dl.CloseDevice();
    DestroyWindow(window);
  }
  HWND window = nullptr;
  GenerationExports dl;
};

// Follows one run from validation to a mesh file whose bytes are checked, and then ends it with a
// failed validation to see that later calls are refused.
TEST_F(Generation, ValidationAndTheWorldMeshFile) {
  GenerationFolder("generation_mesh");
  ASSERT_EQ(dl.CreateDevice(window, 7), 0) << dl.LastError();
  ASSERT_EQ(dl.Validate(256, 512, 65, 1), 0) << dl.LastError();
  // After success the first message is null and the second reads "NA".
  EXPECT_EQ(dl.GetLastError(), nullptr);
  EXPECT_STREQ(dl.GetLastError2(), "NA");

  // Not an image: no texture, and the device stays open.
  const uint8_t junk[16] = {1, 2, 3};
  EXPECT_EQ(dl.CreateTexture(junk, sizeof(junk)), nullptr);
  EXPECT_STREQ(dl.GetLastError(), "Failed to load texture");

  // Heights rise along x by 2 a step (16 units over 128); the corner height is 100.
  const int32_t n = 65;
  // Indexed j * n + i, where j is the step along x, so a whole run of 65 values shares one height.
  std::vector<int32_t> heights(n * n);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) heights[j * n + i] = 2 * j;
  }
  heights[0] = 100;
  ASSERT_EQ(dl.CreateMesh(heights.data(), n, -4096, 128), 0) << dl.LastError();
  dvtest::Bytes file;
  ASSERT_TRUE(dvtest::ReadBytes("data files\\distantland\\world", file));
  uint32_t counts[2];
  std::memcpy(counts, file.data(), 8);
  // 65 * 65 = 4225 vertices, and 64 * 64 squares of two triangles = 8192.
  EXPECT_EQ(counts[0], 4225u);
  EXPECT_EQ(counts[1], 8192u);
  // Two counts of 4 bytes, 32 bytes a vertex, then three 16-bit indices a triangle: 8 + 135200 +
  // 49152 = 184360 bytes.
  ASSERT_EQ(file.size(), 8u + 4225 * 32 + 8192 * 3 * 2);
  // Vertex k as eight floats: the position at 0 to 2 with the height last, and the normal at 3 to
  // 5.
  auto vertex = [&](size_t k) {
    float v[8];
    std::memcpy(v, file.data() + 8 + k * 32, 32);
    return std::vector<float>(v, v + 8);
  };
  // Vertex 64 * 65 = 4160 begins the last row, yet it carries heights[0]: the file has the rows in
  // the opposite order along y.
  std::vector<float> corner = vertex(64 * 65);
  // Half a step of 128 in from the origin.
  EXPECT_EQ(corner[0], -4096 + 64.0f);
  // Heights are scaled by 8, so 100 becomes 800, and a rise of 2 becomes the 16 units above.
  EXPECT_EQ(corner[2], 800.0f);
  EXPECT_EQ(corner[7], 1.0f);
  // An inner vertex's normal leans against the slope: (-0.125, 0, 1) normalised.
  std::vector<float> inner = vertex(30 * 65 + 30);
  // The length of (-0.125, 0, 1) is about 1.0078, which gives -0.124 and 0.992. The vertex lies
  // away from the raised corner, which would tilt its normal.
  EXPECT_NEAR(inner[3], -0.124f, 0.002f);
  EXPECT_NEAR(inner[4], 0.0f, 0.002f);
  EXPECT_NEAR(inner[5], 0.992f, 0.002f);
  uint16_t first[6];
  std::memcpy(first, file.data() + 8 + 4225 * 32, sizeof(first));
  // The first square has the corners 0, 1, 65 and 66, a row being 65 vertices; its two triangles
  // share the edge from 1 to 65.
  EXPECT_EQ(std::vector<uint16_t>(first, first + 6), (std::vector<uint16_t>{0, 65, 1, 1, 65, 66}));

  // Both cell texture sizes too large: the message twice, and the run is over.
  EXPECT_EQ(dl.Validate(1u << 20, 1u << 20, 65, 0), 1);
  const std::string twice = std::string(
      "Your chosen cell texture resolution is greater than that supported by your graphics card.\n");
  EXPECT_EQ(std::string(dl.GetLastError()), twice + twice);
  EXPECT_STREQ(dl.GetLastError2(), "NA");
  // The same heights made a mesh above. They fail now because the failed validation closed the
  // run.
  EXPECT_EQ(dl.CreateMesh(heights.data(), n, 0, 128), 1);
  EXPECT_STREQ(dl.GetLastError(), "D3DXCreateMeshFVF failed");
}

TEST_F(Generation, LargeMeshesUseWideIndicesAndBadSizesFail) {
  GenerationFolder("generation_mesh_wide");
  ASSERT_EQ(dl.CreateDevice(window, 0), 0) << dl.LastError();
  // 183 is the first size with more than 65535 triangles: 182 * 182 * 2 = 66248, against 181 * 181
  // * 2 = 65522 for a size of 182. Its 33489 vertices alone would still fit 16-bit indices.
  const int32_t n = 183;
  std::vector<int32_t> heights(n * n, 5);
  ASSERT_EQ(dl.CreateMesh(heights.data(), n, 0, 1024), 0) << dl.LastError();
  dvtest::Bytes file;
  ASSERT_TRUE(dvtest::ReadBytes("data files\\distantland\\world", file));
  // The last factor is 4 bytes an index here, where the smaller mesh has 2.
  EXPECT_EQ(file.size(), 8u + 33489u * 32 + 66248u * 3 * 4);
  // A size without triangles fails as the mesh creation does, and closes the run.
  EXPECT_EQ(dl.CreateMesh(heights.data(), 1, 0, 1024), 1);
  EXPECT_STREQ(dl.GetLastError(), "D3DXCreateMeshFVF failed");
  // A good size again, refused because the failure before it ended the run.
  EXPECT_EQ(dl.CreateMesh(heights.data(), n, 0, 1024), 1);
}

// Draws a cell texture, saves it twice with one square changed between, and then builds a world
// texture that uses the second file as its default tile. The order matters: the world job needs
// that default.dds on disk.
TEST_F(Generation, CellAndWorldTexturesAreRenderedAndSaved) {
  GenerationFolder("generation_textures");
  ASSERT_EQ(dl.CreateDevice(window, 0), 0) << dl.LastError();
  const std::vector<uint8_t> redBmp = SolidBmp(0xFF0000), greenBmp = SolidBmp(0x00FF00);
  IDirect3DTexture8* red = dl.CreateTexture(redBmp.data(), UINT(redBmp.size()));
  IDirect3DTexture8* green = dl.CreateTexture(greenBmp.data(), UINT(greenBmp.size()));
  ASSERT_NE(red, nullptr) << dl.LastError();
  ASSERT_NE(green, nullptr);

  // A compressed, mipmapped cell: the left half of the sheet from t1, the right from t4.
  ASSERT_EQ(dl.BeginCellTexCreation(1, 1, 1024), 0) << dl.LastError();
  for (DWORD c = 0; c < 64; ++c) {
    // The sheet is 64 by 64 squares, 16 pixels each at 1024. Columns below 32 give the first
    // texture full weight and the fourth none; the rest do the reverse.
    for (DWORD r = 0; r < 64; ++r) {
      const bool left = c < 32;
      ASSERT_EQ(dl.RenderCellTexture(red, nullptr, nullptr, green, left ? 0xFFFFFFFF : 0, 0, 0, left ? 0 : 0xFFFFFFFF,
                                     c, r),
                0)
          << dl.LastError();
    }
  }
  ASSERT_EQ(dl.SaveCellTexture("data files\\distantland\\__-1_2.dds"), 0) << dl.LastError();
  // One square over again in half-strength green: only it changes in the next file.
  ASSERT_EQ(dl.RenderCellTexture(red, nullptr, nullptr, green, 0, 0, 0, 0xFF808080, 0, 0), 0) << dl.LastError();
  // Saving does not end the job, so the sheet keeps its content and just the one square differs.
  // This name is the one the world job looks for.
  ASSERT_EQ(dl.SaveCellTexture("data files\\distantland\\default.dds"), 0) << dl.LastError();
  dl.EndCellTexCreation();

  Decoded cell;
  ASSERT_TRUE(ReadDds("data files\\distantland\\__-1_2.dds", &cell));
  EXPECT_EQ(cell.width, 1024u);
  // From 1024 down to 1 by halves makes 11 levels.
  EXPECT_EQ(cell.levels, 11u);
  EXPECT_EQ(cell.format, d3dx8pure::PixelFormat::DXT1);
  // x = 100 is in the red half and x = 900 in the green one, the border being at 512.
  EXPECT_EQ(cell.top.at(100, 500) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(cell.top.at(900, 20) & 0xFFFFFF, 0x00FF00u);
  Decoded again;
  ASSERT_TRUE(ReadDds("data files\\distantland\\default.dds", &again));
  // (8, 8) is the middle of the first 16-pixel square. The tolerance of 4 allows for DXT1, which
  // keeps six bits of green.
  EXPECT_NEAR(int((again.top.at(8, 8) >> 8) & 0xFF), 0x80, 4);
  // No red is left, so drawing a square again replaces what was there and does not add to it.
  EXPECT_EQ(again.top.at(8, 8) >> 16 & 0xFF, 0u);
  EXPECT_EQ(again.top.at(100, 500) & 0xFFFFFF, 0xFF0000u);

  // The world: four tiles of a quarter each, one of them the default texture.
  dvtest::WriteBytes("blue tile.bmp", SolidBmp(0x0000FF));
  dvtest::WriteBytes("green tile.bmp", greenBmp);
  // Tiles of 0.5 cover 128 of the 256 pixels each way; the two flags ask for compression and no
  // mipmaps.
  ASSERT_EQ(dl.BeginWorldTexCreation(0.5f, 1, 0, 256), 0) << dl.LastError();
  ASSERT_EQ(dl.RenderWorldTexture("blue tile.bmp", 0, 0), 0) << dl.LastError();
  // A null name stands for the default texture, placed here in the upper right quarter.
  ASSERT_EQ(dl.RenderWorldTexture(nullptr, 0.5f, 0), 0) << dl.LastError();
  ASSERT_EQ(dl.RenderWorldTexture("green tile.bmp", 0, 0.5f), 0) << dl.LastError();
  ASSERT_EQ(dl.RenderWorldTexture("blue tile.bmp", 0.5f, 0.5f), 0) << dl.LastError();
  dl.EndWorldTexCreation();
  Decoded worldTexture;
  ASSERT_TRUE(ReadDds("data files\\distantland\\world.dds", &worldTexture));
  EXPECT_EQ(worldTexture.width, 256u);
  EXPECT_EQ(worldTexture.levels, 1u);
  EXPECT_EQ(worldTexture.top.at(10, 10) & 0xFFFFFF, 0x0000FFu);
  // The default tile spans x from 128 to 255, so its own colour border lies at 192, between the
  // two pixels read.
  EXPECT_EQ(worldTexture.top.at(140, 60) & 0xFFFFFF, 0xFF0000u);   // default: red left half
  EXPECT_EQ(worldTexture.top.at(250, 60) & 0xFFFFFF, 0x00FF00u);   // and green right half
  EXPECT_EQ(worldTexture.top.at(60, 200) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(worldTexture.top.at(200, 200) & 0xFFFFFF, 0x0000FFu);

  // A missing tile file ends the run with the loader's message.
  ASSERT_EQ(dl.BeginWorldTexCreation(0.5f, 1, 0, 256), 0) << dl.LastError();
  EXPECT_EQ(dl.RenderWorldTexture("no such tile.bmp", 0, 0), 1);
  EXPECT_STREQ(dl.GetLastError(), "D3DXCreateTextureFromFile failed");
  // Even the default tile is refused now, as the run has ended.
  EXPECT_EQ(dl.RenderWorldTexture(nullptr, 0, 0), 1);
  // The textures came from CreateTexture and are handed back here, after the failed run and before
  // TearDown closes the device.
  dl.ReleaseTexture(red);
  dl.ReleaseTexture(green);
}

// Takes several steps to failure in turn and checks the message and that the run is closed. After
// a failure, a new CreateDevice opens the next run.
TEST_F(Generation, JobFailuresNameTheStepAndCloseTheRun) {
  GenerationFolder("generation_failures", false);
  ASSERT_EQ(dl.CreateDevice(window, 0), 0) << dl.LastError();
  EXPECT_EQ(dl.BeginCellTexCreation(1, 0, 256), 1);
  EXPECT_STREQ(dl.GetLastError(),
               "Unable to load cell texture effect\nEnsure you have a fully DX8.1 compatable graphics card capable of "
               "using v1.4 pixel shaders");
  // The second message is filled this time, unlike the "NA" of a failure without further detail.
  EXPECT_NE(std::string(dl.GetLastError2()), "");
  // Refused because the failed cell job closed the run.
  EXPECT_EQ(dl.BeginWorldTexCreation(0.5f, 1, 0, 256), 1);

  GenerationFolder("generation_failures_square");
  ASSERT_EQ(dl.CreateDevice(window, 0), 0) << dl.LastError();
  ASSERT_EQ(dl.BeginCellTexCreation(1, 0, 256), 0) << dl.LastError();
  // Columns go from 0 to 63, so 64 is the first one off the sheet.
  EXPECT_EQ(dl.RenderCellTexture(nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 64, 0), 1);
  EXPECT_STREQ(dl.GetLastError(), "SetStreamSource failed");
  EXPECT_EQ(dl.SaveCellTexture("data files\\distantland\\x.dds"), 1);
  // The world job without its default texture.
  ASSERT_EQ(dl.CreateDevice(window, 0), 0) << dl.LastError();
  // The folder is new and no default.dds was saved into it, so the effects load and the default
  // texture is what stops the job.
  EXPECT_EQ(dl.BeginWorldTexCreation(0.25f, 0, 0, 128), 1);
  EXPECT_STREQ(dl.GetLastError(), "Unable to load default texture");

  // Uncompressed, with mipmaps: a 24-bit file where the card has 24-bit textures.
  ASSERT_EQ(dl.CreateDevice(window, 0), 0) << dl.LastError();
  ASSERT_EQ(dl.BeginCellTexCreation(0, 1, 128), 0) << dl.LastError();
  ASSERT_EQ(dl.SaveCellTexture("data files\\distantland\\plain.dds"), 0) << dl.LastError();
  dl.EndCellTexCreation();
  Decoded plain;
  ASSERT_TRUE(ReadDds("data files\\distantland\\plain.dds", &plain));
  // 128 halves down to 1 in 8 levels.
  EXPECT_EQ(plain.levels, 8u);
  EXPECT_TRUE(plain.format == d3dx8pure::PixelFormat::R8G8B8 || plain.format == d3dx8pure::PixelFormat::X8R8G8B8);
}

// The reduced build must still export the names, or Load would fail in the settings program, but
// the calls answer with failure: 1, or null for a texture. It needs no fixture and no window, as
// no device gets made.
TEST(GenerationReduced, TheReducedBuildHasTheNamesButNoGeneration) {
  GenerationExports dl;
  std::string missing;
  ASSERT_TRUE(dl.Load(dvtest::BuildPath("dist\\dx8-reduced\\d3d8.dll"), &missing)) << missing;
  EXPECT_EQ(dl.CreateDevice(nullptr, 0), 1);
  EXPECT_STREQ(dl.GetLastError(), "Distant land generation is not part of this build of the library");
  EXPECT_EQ(dl.Validate(256, 256, 65, 0), 1);
  EXPECT_EQ(dl.CreateMesh(nullptr, 65, 0, 0), 1);
  EXPECT_EQ(dl.CreateTexture("x", 1), nullptr);
  EXPECT_EQ(dl.BeginCellTexCreation(0, 0, 256), 1);
  // Called with no device open, to see that it returns.
  dl.CloseDevice();
}

}  // namespace
