// The writers, read back by the readers and checked field by field where other programs
// depend on them.
#include <gtest/gtest.h>

#include <cstring>

#include "common/byte_reader.h"
#include "d3dx8pure/image_convert.h"
#include "d3dx8pure/image_file.h"
#include "d3dx8pure/image_writers.h"
#include "test_support/image_fixtures.h"

using d3dx8pure::Image;
using d3dx8pure::PixelFormat;

namespace {

// Checks the BMP and DDS writers in two ways: raw header fields are read at fixed byte offsets,
// and the written bytes go back through the readers to be compared with what went in. The BMP test
// hands over a picture with alpha and expects it back opaque, since 24-bit pixels carry none. The
// DDS test writes a four-level chain in each of eight formats and wants the same bytes per level,
// then offers a chain the writer must refuse.
TEST(ImageWriters, BmpIs24BitBottomUp) {
  fixtures::Picture p = fixtures::Pattern(5, 3, true);
  d3dx8pure::ArgbImage a;
  a.Allocate(5, 3);
  a.pixels = p.argb;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(d3dx8pure::WriteBmp(a, bytes));
  EXPECT_EQ(dv::LoadU16(bytes.data() + 28), 24);
  EXPECT_EQ(dv::LoadU32(bytes.data() + 22), 3u);  // positive: bottom-up
  EXPECT_EQ(bytes.size(), 54u + 16 * 3);           // rows padded to 16 bytes
  EXPECT_EQ(dv::LoadU32(bytes.data() + 2), bytes.size());
  d3dx8pure::DecodedFile file;
  ASSERT_TRUE(d3dx8pure::ReadImageFile(bytes.data(), bytes.size(), file));
  std::vector<uint32_t> back(15);
  std::memcpy(back.data(), file.levels[0].data, 60);
  for (uint32_t& c : p.argb) c |= 0xFF000000u;
  EXPECT_EQ(back, p.argb);
}

TEST(ImageWriters, DdsChainRoundTrips) {
  for (PixelFormat f : {PixelFormat::DXT1, PixelFormat::R8G8B8, PixelFormat::A8R8G8B8, PixelFormat::R5G6B5,
                        PixelFormat::A4R4G4B4, PixelFormat::L8, PixelFormat::A8, PixelFormat::DXT5}) {
    std::vector<Image> levels;
    std::vector<d3dx8pure::ConstPixels> views;
    uint32_t w = 8, h = 4;
    for (int i = 0; i < 4; ++i) {
      Image level;
      ASSERT_TRUE(level.Allocate(f, w, h));
      // Adding the level number makes the fill differ between levels, so levels written in the
      // wrong order would show up in the comparison.
      for (size_t k = 0; k < level.bytes.size(); ++k) level.bytes[k] = uint8_t(k * 7 + i);
      levels.push_back(std::move(level));
      w = w > 1 ? w / 2 : 1;
      h = h > 1 ? h / 2 : 1;
    }
    // The views point into the images' own bytes, so they are taken after the vector has stopped
    // growing, and levels has to outlive the write.
    for (const Image& l : levels) views.push_back(l.view());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(d3dx8pure::WriteDds(views, bytes)) << uint32_t(f);
    d3dx8pure::DecodedFile file;
    ASSERT_TRUE(d3dx8pure::ReadDds(bytes.data(), bytes.size(), file)) << uint32_t(f);
    EXPECT_EQ(file.fileFormat, f);
    ASSERT_EQ(file.levels.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const d3dx8pure::ConstPixels& l = file.levels[i];
      EXPECT_EQ(std::vector<uint8_t>(l.data, l.data + levels[i].bytes.size()), levels[i].bytes) << uint32_t(f) << " level " << i;
    }
    EXPECT_EQ(dv::LoadU32(bytes.data() + 4 + 24), 4u);  // mip count
  }
  // A level that does not halve the one before is refused.
  Image a, b;
  a.Allocate(PixelFormat::A8R8G8B8, 4, 4);
  b.Allocate(PixelFormat::A8R8G8B8, 4, 4);
  std::vector<uint8_t> bytes;
  // After 4x4 the next level would have to be 2x2.
  EXPECT_FALSE(d3dx8pure::WriteDds({a.view(), b.view()}, bytes));
}

}  // namespace
