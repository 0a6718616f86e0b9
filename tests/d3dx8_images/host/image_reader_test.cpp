// The readers against files written byte by byte: every variant decodes to the exact
// pixels, and damaged files fail without reading outside their bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "d3dx8pure/image_file.h"
#include "test_support/image_fixtures.h"

using d3dx8pure::DecodedFile;
using d3dx8pure::PixelFormat;
using fixtures::Bytes;
using fixtures::Picture;

namespace {

std::vector<uint32_t> Argb(const d3dx8pure::ConstPixels& level) {
  std::vector<uint32_t> out(size_t(level.width) * level.height);
  for (uint32_t y = 0; y < level.height; ++y) std::memcpy(&out[size_t(y) * level.width], level.data + y * level.pitch, level.width * 4);
  return out;
}

Bytes BytesOf(const d3dx8pure::ConstPixels& level) {
  return Bytes(level.data, level.data + d3dx8pure::LevelBytes(level.format, level.width, level.height));
}

Picture Opaque(Picture p) {
  for (uint32_t& c : p.argb) c |= 0xFF000000u;
  return p;
}

struct Case {
  std::string name;
  Bytes file;
  Picture expected;
  PixelFormat fileFormat;
};

void ExpectDecodes(const Case& c) {
  DecodedFile file;
  ASSERT_TRUE(d3dx8pure::ReadImageFile(c.file.data(), c.file.size(), file)) << c.name;
  ASSERT_EQ(file.levels.size(), 1u) << c.name;
  EXPECT_EQ(file.fileFormat, c.fileFormat) << c.name;
  ASSERT_EQ(file.levels[0].format, PixelFormat::A8R8G8B8) << c.name;
  ASSERT_EQ(file.levels[0].width, c.expected.width) << c.name;
  ASSERT_EQ(file.levels[0].height, c.expected.height) << c.name;
  EXPECT_EQ(Argb(file.levels[0]), c.expected.argb) << c.name;
}

TEST(ImageReaders, TgaVariants) {
  const Picture p = fixtures::Pattern(5, 3, true);
  const Picture opaque = fixtures::Pattern(5, 3, false);
  const Picture few = fixtures::FewColours(7, 5, 6);
  // A picture with long runs, so the run-length packets cross rows.
  Picture runs = fixtures::FewColours(9, 4, 2);
  for (uint32_t i = 0; i < 20; ++i) runs.argb[i] = 0xFF102030u;
  Picture fewAlpha = few;
  fewAlpha.argb[3] = 0x40112233u;
  std::vector<Case> cases;
  for (bool rle : {false, true})
    for (bool top : {false, true}) {
      std::string tag = std::string(rle ? " rle" : " raw") + (top ? " top-down" : " bottom-up");
      cases.push_back({"32" + tag, fixtures::Tga(p, 2, 32, rle, top, 8), p, PixelFormat::A8R8G8B8});
      cases.push_back({"24" + tag, fixtures::Tga(opaque, 2, 24, rle, top, 0), opaque, PixelFormat::R8G8B8});
      cases.push_back({"16" + tag, fixtures::Tga(p, 2, 16, rle, top, 1), fixtures::Quantised(p, 1, 5, 5, 5),
                       PixelFormat::A1R5G5B5});
      cases.push_back({"15" + tag, fixtures::Tga(p, 2, 15, rle, top, 0), fixtures::Quantised(p, 0, 5, 5, 5),
                       PixelFormat::X1R5G5B5});
      cases.push_back({"grey" + tag, fixtures::Tga(opaque, 3, 8, rle, top, 0), fixtures::Grey(opaque), PixelFormat::L8});
      cases.push_back({"mapped" + tag, fixtures::Tga(few, 1, 8, rle, top, 0), few, PixelFormat::P8});
      cases.push_back({"mapped 32" + tag, fixtures::Tga(fewAlpha, 1, 8, rle, top, 8, 32), fewAlpha, PixelFormat::P8});
      cases.push_back({"runs" + tag, fixtures::Tga(runs, 2, 24, rle, top, 0), runs, PixelFormat::R8G8B8});
    }
  // 32 bits without attribute bits: the fourth byte is alpha when any pixel has it, as old
  // texture tools wrote their alpha; all zero, the picture is opaque.
  const Picture clear = fixtures::WithAlpha(p, 0);
  for (bool rle : {false, true}) {
    cases.push_back({"32 no alpha bits", fixtures::Tga(p, 2, 32, rle, false, 0), p, PixelFormat::A8R8G8B8});
    cases.push_back({"32 no alpha bits, zero", fixtures::Tga(clear, 2, 32, rle, false, 0), Opaque(p),
                     PixelFormat::X8R8G8B8});
    cases.push_back({"32 alpha bits, zero", fixtures::Tga(clear, 2, 32, rle, false, 8), clear, PixelFormat::A8R8G8B8});
    cases.push_back({"mapped 32 no alpha bits", fixtures::Tga(fewAlpha, 1, 8, rle, false, 0, 32), fewAlpha,
                     PixelFormat::P8});
  }
  for (const Case& c : cases) ExpectDecodes(c);
}

TEST(ImageReaders, TgaRightToLeft) {
  Picture p = fixtures::Pattern(4, 2, false);
  Bytes file = fixtures::Tga(p, 2, 24, false, true, 0);
  file[17] |= 0x10;
  Picture mirrored = p;
  for (uint32_t y = 0; y < 2; ++y)
    for (uint32_t x = 0; x < 4; ++x) mirrored.argb[y * 4 + x] = p.at(3 - x, y);
  ExpectDecodes({"right to left", file, mirrored, PixelFormat::R8G8B8});
}

TEST(ImageReaders, BmpVariants) {
  const Picture opaque = fixtures::Pattern(5, 3, false);
  const Picture alpha = fixtures::Pattern(5, 3, true);
  std::vector<Case> cases;
  for (bool top : {false, true}) {
    std::string tag = top ? " top-down" : " bottom-up";
    cases.push_back({"1-bit" + tag, fixtures::Bmp(fixtures::FewColours(13, 3, 2), 1, top),
                     fixtures::FewColours(13, 3, 2), PixelFormat::P8});
    cases.push_back({"4-bit" + tag, fixtures::Bmp(fixtures::FewColours(7, 5, 16), 4, top),
                     fixtures::FewColours(7, 5, 16), PixelFormat::P8});
    cases.push_back({"8-bit" + tag, fixtures::Bmp(fixtures::FewColours(9, 4, 200), 8, top),
                     fixtures::FewColours(9, 4, 200), PixelFormat::P8});
    cases.push_back({"16-bit 555" + tag, fixtures::Bmp(opaque, 16, top), fixtures::Quantised(opaque, 0, 5, 5, 5),
                     PixelFormat::X1R5G5B5});
    cases.push_back({"16-bit 565" + tag, fixtures::Bmp(opaque, 16, top, true), fixtures::Quantised(opaque, 0, 5, 6, 5),
                     PixelFormat::R5G6B5});
    cases.push_back({"24-bit" + tag, fixtures::Bmp(opaque, 24, top), opaque, PixelFormat::R8G8B8});
    // The spare byte of 32-bit pixels is alpha as soon as one pixel fills it.
    cases.push_back({"32-bit spare alpha" + tag, fixtures::Bmp(alpha, 32, top), alpha, PixelFormat::A8R8G8B8});
    cases.push_back({"32-bit spare zero" + tag, fixtures::Bmp(fixtures::WithAlpha(alpha, 0), 32, top), Opaque(alpha),
                     PixelFormat::X8R8G8B8});
    cases.push_back({"32-bit alpha fields" + tag, fixtures::Bmp(alpha, 32, top, true), alpha, PixelFormat::A8R8G8B8});
  }
  for (const Case& c : cases) ExpectDecodes(c);
}

TEST(ImageReaders, BmpRunLengthEncoded) {
  // Runs, literal stretches (odd lengths included, for the padding) and rows of one colour.
  Picture p = fixtures::FewColours(23, 5, 9);
  for (uint32_t x = 0; x < 23; ++x) p.argb[x] = p.argb[2 * 23 + x % 3] = 0xFF336699u;
  for (int bits : {8, 4}) {
    std::string tag = bits == 8 ? "rle8" : "rle4";
    ExpectDecodes({tag, fixtures::BmpRle(p, bits), p, PixelFormat::P8});
    ExpectDecodes({tag + " wide", fixtures::BmpRle(fixtures::FewColours(300, 2, 3), bits),
                   fixtures::FewColours(300, 2, 3), PixelFormat::P8});
  }
  // Escapes by hand, 4x3 pixels of palette {0: black, 1: a, 2: b} (entry 0 comes first in
  // the picture, so it is index 0). Stored bottom row first.
  const uint32_t k = 0xFF000000u, a = 0xFF102030u, b = 0xFFA0B0C0u;
  Picture shape{4, 3, {k, a, b, k, k, k, k, k, k, k, k, a}};
  Picture wantDelta{4, 3, {k, b, k, k, k, k, k, k, a, a, k, a}};
  // Bottom row: two a, skip one, one a (delta 1,0). Middle row: end of line at once.
  // Top row: skip one pixel and the end mark closes the image.
  const Bytes delta = {2, 1, 0, 2, 1, 0, 1, 1, 0, 0, 0, 0, 0, 2, 1, 0, 1, 2, 0, 1};
  ExpectDecodes({"rle8 delta and early ends", fixtures::BmpRle(shape, 8, &delta), wantDelta, PixelFormat::P8});
  const Bytes delta4 = {2, 0x11, 0, 2, 1, 0, 1, 0x10, 0, 0, 0, 0, 0, 2, 1, 0, 1, 0x20, 0, 1};
  ExpectDecodes({"rle4 delta and early ends", fixtures::BmpRle(shape, 4, &delta4), wantDelta, PixelFormat::P8});
  // Literal mode of three, padded to the word; then the rows end without an end mark.
  const Bytes literal = {0, 3, 1, 2, 1, 0, 1, 2, 0, 0, 4, 0, 0, 0, 4, 1, 0, 0};
  Picture wantLiteral{4, 3, {a, a, a, a, k, k, k, k, a, b, a, b}};
  ExpectDecodes({"rle8 literal, no end mark", fixtures::BmpRle(shape, 8, &literal), wantLiteral, PixelFormat::P8});

  // Streams that would write outside the image, or stop short.
  const std::vector<std::pair<std::string, Bytes>> bad = {
      {"run past the row", {5, 1, 0, 1}},
      {"literal past the row", {0, 5, 1, 1, 1, 1, 1, 0, 0, 1}},
      {"delta past the right edge", {0, 2, 5, 0, 1, 1, 0, 1}},
      {"delta past the top", {0, 2, 0, 3, 1, 1, 0, 1}},
      {"rows past the top", {0, 0, 0, 0, 0, 0, 4, 1, 0, 1}},
      {"cut in a literal", {0, 4, 1, 1}},
      {"cut short", {4, 1, 0, 0}},
  };
  for (const auto& [name, stream] : bad) {
    DecodedFile file;
    Bytes f = fixtures::BmpRle(shape, 8, &stream);
    EXPECT_FALSE(d3dx8pure::ReadImageFile(f.data(), f.size(), file)) << name;
  }
  // Run-length data is stored bottom-up only: a negative height is refused.
  Bytes topDown = fixtures::BmpRle(shape, 8);
  topDown[25] = 0xFF, topDown[24] = 0xFF, topDown[23] = 0xFF, topDown[22] = 0xFD;
  DecodedFile file;
  EXPECT_FALSE(d3dx8pure::ReadImageFile(topDown.data(), topDown.size(), file));
}

TEST(ImageReaders, PngAndJpg) {
  const Picture alpha = fixtures::Pattern(6, 5, true);
  ExpectDecodes({"png", fixtures::Png(alpha), alpha, PixelFormat::A8R8G8B8});
  Picture flat{8, 8, std::vector<uint32_t>(64, 0xFF808080u)};
  DecodedFile file;
  Bytes jpg = fixtures::Jpg(flat);
  ASSERT_TRUE(d3dx8pure::ReadImageFile(jpg.data(), jpg.size(), file));
  EXPECT_EQ(file.type, d3dx8pure::ImageFileType::Jpg);
  EXPECT_EQ(file.fileFormat, PixelFormat::X8R8G8B8);
  for (uint32_t c : Argb(file.levels[0])) EXPECT_NEAR(int(c & 0xFF), 0x80, 2);
}

TEST(ImageReaders, PngIndicesPastThePaletteReadAsOpaqueBlack) {
  const std::vector<uint8_t> indices = {0, 1, 2, 200, 1, 255, 0, 7};
  Bytes png = fixtures::PngIndexed(4, 2, {0x102030, 0xA0B0C0}, indices);
  const Picture want{4, 2, {0xFF102030u, 0xFFA0B0C0u, 0xFF000000u, 0xFF000000u, 0xFFA0B0C0u, 0xFF000000u, 0xFF102030u,
                            0xFF000000u}};
  // Twice, with the decoder's storage dirtied in between by a full palette.
  for (int round = 0; round < 2; ++round) {
    ExpectDecodes({"short palette", png, want, PixelFormat::P8});
    std::vector<uint32_t> full(256);
    for (uint32_t i = 0; i < 256; ++i) full[i] = 0x5A5A00u + i;
    DecodedFile file;
    Bytes other = fixtures::PngIndexed(4, 2, full, indices);
    ASSERT_TRUE(d3dx8pure::ReadImageFile(other.data(), other.size(), file));
    EXPECT_EQ(Argb(file.levels[0])[3], 0xFF5A5AC8u);
  }
}

TEST(ImageReaders, PngChunksMustLieWithinTheFile) {
  Bytes png = fixtures::PngIndexed(2, 1, {0x102030}, {0, 0});
  DecodedFile file;
  ASSERT_TRUE(d3dx8pure::ReadImageFile(png.data(), png.size(), file));
  // The IDAT chunk (after the signature, IHDR of 25 and PLTE of 15 bytes) claims 2 GB.
  Bytes huge = png;
  huge[8 + 25 + 15] = 0x7F;
  EXPECT_FALSE(d3dx8pure::ReadImageFile(huge.data(), huge.size(), file));
  Bytes noEnd(png.begin(), png.end() - 12);  // without IEND
  EXPECT_FALSE(d3dx8pure::ReadImageFile(noEnd.data(), noEnd.size(), file));
}

TEST(ImageReaders, GreyPngIsLuminance) {
  const Picture p = fixtures::Pattern(5, 4, false);
  ExpectDecodes({"grey png", fixtures::PngGrey(p), fixtures::Grey(p), PixelFormat::L8});
}

TEST(ImageReaders, Jpeg422UpsamplesTheLastChromaColumnsRight) {
  // 16x4, red but for the last two columns in blue, chroma halved across (4:2:2). Column 14
  // takes three quarters of the last chroma sample: mostly blue, as libjpeg reads it
  // (51, 0, 178); the decoder as shipped gave it mostly red.
  Bytes jpg;
  ASSERT_TRUE(fixtures::ReadFile(std::string(IMAGE_CORPUS) + "/jpg/seed_chroma422.jpg", jpg));
  DecodedFile file;
  ASSERT_TRUE(d3dx8pure::ReadImageFile(jpg.data(), jpg.size(), file));
  const std::vector<uint32_t> got = Argb(file.levels[0]);
  const int want[][3] = {{254, 0, 0}, {202, 12, 76}, {51, 0, 178}, {0, 0, 254}};
  for (uint32_t y = 0; y < 4; ++y)
    for (int i = 0; i < 4; ++i) {
      const uint32_t c = got[y * 16 + 12 + i];
      EXPECT_NEAR(int(c >> 16 & 0xFF), want[i][0], 8) << "column " << 12 + i;
      EXPECT_NEAR(int(c >> 8 & 0xFF), want[i][1], 8) << "column " << 12 + i;
      EXPECT_NEAR(int(c & 0xFF), want[i][2], 8) << "column " << 12 + i;
    }
}

TEST(ImageReaders, JpegHeadersThatWouldMisleadTheDecoderAreRefused) {
  const Bytes good = fixtures::Jpg(fixtures::Pattern(8, 8, false));
  size_t dht = 0;
  for (size_t i = 2; i + 1 < good.size() && !dht; ++i)
    if (good[i] == 0xFF && good[i + 1] == 0xC4) dht = i;
  ASSERT_NE(dht, 0u);
  DecodedFile file;
  ASSERT_TRUE(d3dx8pure::ReadImageFile(good.data(), good.size(), file));
  // More than 256 codes in one table; a DC symbol above 15; a table number above 3.
  Bytes tooMany = good;
  for (int i = 0; i < 16; ++i) tooMany[dht + 5 + i] = 0xFF;
  EXPECT_FALSE(d3dx8pure::ReadImageFile(tooMany.data(), tooMany.size(), file));
  Bytes badSymbol = good;
  ASSERT_EQ(badSymbol[dht + 4] >> 4, 0);  // the first table is a DC table
  badSymbol[dht + 4 + 17] = 200;
  EXPECT_FALSE(d3dx8pure::ReadImageFile(badSymbol.data(), badSymbol.size(), file));
  Bytes badId = good;
  badId[dht + 4] = 0x07;
  EXPECT_FALSE(d3dx8pure::ReadImageFile(badId.data(), badId.size(), file));
  // A frame far larger than the coded data could describe (8x8 claiming 8000x4000).
  size_t sof = 0;
  for (size_t i = 2; i + 1 < good.size() && !sof; ++i)
    if (good[i] == 0xFF && good[i + 1] == 0xC0) sof = i;
  ASSERT_NE(sof, 0u);
  Bytes huge = good;
  huge[sof + 5] = 0x0F, huge[sof + 6] = 0xA0, huge[sof + 7] = 0x1F, huge[sof + 8] = 0x40;
  EXPECT_FALSE(d3dx8pure::ReadImageFile(huge.data(), huge.size(), file));
}

TEST(ImageReaders, DdsFormatsKeepTheirBytes) {
  const Picture p = fixtures::Pattern(5, 3, true);
  struct Layout {
    PixelFormat format;
    uint32_t bits, r, g, b, a;
  };
  const Layout layouts[] = {
      {PixelFormat::A8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u},
      {PixelFormat::X8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0},
      {PixelFormat::R8G8B8, 24, 0xFF0000, 0xFF00, 0xFF, 0},
      {PixelFormat::R5G6B5, 16, 0xF800, 0x07E0, 0x001F, 0},
      {PixelFormat::X1R5G5B5, 16, 0x7C00, 0x03E0, 0x001F, 0},
      {PixelFormat::A1R5G5B5, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
      {PixelFormat::A4R4G4B4, 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
      {PixelFormat::L8, 8, 0xFF, 0, 0, 0},
      {PixelFormat::A8, 8, 0, 0, 0, 0xFF},
  };
  for (const Layout& l : layouts) {
    Bytes data = fixtures::PackMasks(p, l.bits, l.r, l.g, l.b, l.a, l.format == PixelFormat::L8);
    Bytes file = fixtures::Dds(5, 3, 1, fixtures::DdsMasks(l.bits, l.r, l.g, l.b, l.a), data);
    DecodedFile decoded;
    ASSERT_TRUE(d3dx8pure::ReadDds(file.data(), file.size(), decoded)) << uint32_t(l.format);
    EXPECT_EQ(decoded.fileFormat, l.format);
    EXPECT_EQ(BytesOf(decoded.levels[0]), data) << uint32_t(l.format);
  }
}

TEST(ImageReaders, DdsFormatsTheRuntimeHolds) {
  // Ten-bit, sixteen-bit, signed (bump), YUV and paletted layouts, as the tools of the time
  // describe them; each keeps its bytes.
  struct Layout {
    const char* name;
    PixelFormat format;
    fixtures::DdsPixelFormat pf;
    uint32_t bytesPerPixel;
  };
  const Layout layouts[] = {
      {"A2B10G10R10", PixelFormat::A2B10G10R10, {0x41, 0, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000u}, 4},
      {"G16R16", PixelFormat::G16R16, {0x40, 0, 32, 0xFFFF, 0xFFFF0000u, 0, 0}, 4},
      {"V8U8", PixelFormat::V8U8, {0x80000, 0, 16, 0xFF, 0xFF00, 0, 0}, 2},
      {"V16U16", PixelFormat::V16U16, {0x80000, 0, 32, 0xFFFF, 0xFFFF0000u, 0, 0}, 4},
      {"X8L8V8U8", PixelFormat::X8L8V8U8, {0x40000, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0}, 4},
      {"UYVY", PixelFormat::UYVY, fixtures::DdsFourCC("UYVY"), 2},
      {"YUY2", PixelFormat::YUY2, fixtures::DdsFourCC("YUY2"), 2},
  };
  for (const Layout& l : layouts) {
    Bytes data(4 * 2 * l.bytesPerPixel);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 37 + 5);
    Bytes file = fixtures::Dds(4, 2, 1, l.pf, data);
    DecodedFile decoded;
    ASSERT_TRUE(d3dx8pure::ReadDds(file.data(), file.size(), decoded)) << l.name;
    EXPECT_EQ(decoded.fileFormat, l.format) << l.name;
    EXPECT_EQ(BytesOf(decoded.levels[0]), data) << l.name;
  }
  // Paletted: 256 entries (red, green, blue, alpha) after the header, then the indices.
  Bytes palette(1024, 0), indices = {0, 1, 1, 0};
  palette[4] = 0x10, palette[5] = 0x20, palette[6] = 0x30, palette[7] = 0x80;
  Bytes data = palette;
  data.insert(data.end(), indices.begin(), indices.end());
  Bytes file = fixtures::Dds(2, 2, 1, {0x20, 0, 8, 0, 0, 0, 0}, data);
  DecodedFile decoded;
  ASSERT_TRUE(d3dx8pure::ReadDds(file.data(), file.size(), decoded));
  EXPECT_EQ(decoded.fileFormat, PixelFormat::P8);
  ASSERT_EQ(decoded.palette.size(), 256u);
  EXPECT_EQ(decoded.palette[1], 0x80102030u);
  EXPECT_EQ(BytesOf(decoded.levels[0]), indices);
  Bytes noPalette = fixtures::Dds(2, 2, 1, {0x20, 0, 8, 0, 0, 0, 0}, Bytes(1000, 0));
  EXPECT_FALSE(d3dx8pure::ReadDds(noPalette.data(), noPalette.size(), decoded));
}

TEST(ImageReaders, DdsLenience) {
  const Bytes dxt1(8 * 4, 0x33);  // 8x8: four blocks
  // No flags but the sizes, a mip count without its flag, and a fourCC without its flag.
  auto pf = fixtures::DdsFourCC("DXT1");
  DecodedFile file;
  Bytes bare = fixtures::Dds(8, 8, 0, pf, dxt1, 0x6);
  ASSERT_TRUE(d3dx8pure::ReadDds(bare.data(), bare.size(), file));
  EXPECT_EQ(file.fileFormat, PixelFormat::DXT1);

  auto noFlag = pf;
  noFlag.flags = 0;
  Bytes chain(8 * 4 + 8 + 8 + 8, 0x44);  // 8x8, 4x4, 2x2, 1x1
  Bytes mips = fixtures::Dds(8, 8, 4, noFlag, chain, 0x7);
  ASSERT_TRUE(d3dx8pure::ReadDds(mips.data(), mips.size(), file));
  EXPECT_EQ(file.levels.size(), 4u);
  EXPECT_EQ(file.levels[3].width, 1u);

  // Every level claimed must be there, as the platform's D3DX requires: one byte short of
  // the chain fails the file. Levels claimed past 1x1 count one pixel each: the file holds
  // them all, or fails too; the views stop at 1x1.
  const std::pair<uint32_t, size_t> claims[] = {{4, 56}, {6, 72}, {40, 8 * 40 + 24}};
  for (auto [levels, bytes] : claims) {
    Bytes whole = fixtures::Dds(8, 8, levels, pf, Bytes(bytes, 0));
    ASSERT_TRUE(d3dx8pure::ReadDds(whole.data(), whole.size(), file)) << levels;
    EXPECT_EQ(file.levels.size(), 4u);
    EXPECT_EQ(file.mipLevels, levels);
    Bytes cut = fixtures::Dds(8, 8, levels, pf, Bytes(bytes - 1, 0));
    EXPECT_FALSE(d3dx8pure::ReadDds(cut.data(), cut.size(), file)) << levels;
  }
  Bytes huge = fixtures::Dds(8, 8, 0xFFFFFFFFu, pf, Bytes(4096, 0));
  EXPECT_FALSE(d3dx8pure::ReadDds(huge.data(), huge.size(), file));

  // Alpha mask present, alpha flag missing; and the swizzled 32-bit layout.
  auto alphaNoFlag = fixtures::DdsMasks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
  alphaNoFlag.flags = 0x40;
  Bytes argb = fixtures::Dds(1, 1, 1, alphaNoFlag, {1, 2, 3, 4});
  ASSERT_TRUE(d3dx8pure::ReadDds(argb.data(), argb.size(), file));
  EXPECT_EQ(file.fileFormat, PixelFormat::A8R8G8B8);
  Bytes abgr = fixtures::Dds(1, 1, 1, fixtures::DdsMasks(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u), {1, 2, 3, 4});
  ASSERT_TRUE(d3dx8pure::ReadDds(abgr.data(), abgr.size(), file));
  EXPECT_EQ(file.fileFormat, PixelFormat::A8R8G8B8);
  EXPECT_EQ(BytesOf(file.levels[0]), (Bytes{3, 2, 1, 4}));

  // A cube map reads as its first face; a volume cannot become a 2D texture.
  auto caps2 = [](Bytes b, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[4 + 108 + k] = uint8_t(v >> (8 * k));
    return b;
  };
  Bytes faces(6 * 8, 0);
  for (size_t i = 0; i < 8; ++i) faces[i] = 0x11;
  Bytes cube = caps2(fixtures::Dds(4, 4, 1, pf, faces), 0x200 | 0xFC00);
  ASSERT_TRUE(d3dx8pure::ReadDds(cube.data(), cube.size(), file));
  EXPECT_EQ(BytesOf(file.levels[0]), Bytes(8, 0x11));
  EXPECT_TRUE(file.cube);
  // Its six faces must all be there.
  Bytes fiveFaces = caps2(fixtures::Dds(4, 4, 1, pf, Bytes(5 * 8, 0)), 0x200 | 0xFC00);
  EXPECT_FALSE(d3dx8pure::ReadDds(fiveFaces.data(), fiveFaces.size(), file));
  // A volume reads as the first slice of each level; all its slices must be there.
  auto depth = [](Bytes b, uint32_t d) {
    for (int k = 0; k < 4; ++k) b[4 + 20 + k] = uint8_t(d >> (8 * k));
    b[4 + 6] |= 0x80;  // the depth flag
    return b;
  };
  Bytes slices(4 * 8 + 2 * 8, 0);  // 4x4x4 then 2x2x2
  for (size_t i = 0; i < 8; ++i) slices[i] = 0x11, slices[32 + i] = 0x22;
  Bytes volume = caps2(depth(fixtures::Dds(4, 4, 2, pf, slices), 4), 0x200000);
  ASSERT_TRUE(d3dx8pure::ReadDds(volume.data(), volume.size(), file));
  EXPECT_EQ(file.volumeDepth, 4u);
  ASSERT_EQ(file.levels.size(), 2u);
  EXPECT_EQ(BytesOf(file.levels[0]), Bytes(8, 0x11));
  EXPECT_EQ(BytesOf(file.levels[1]), Bytes(8, 0x22));
  volume.pop_back();
  EXPECT_FALSE(d3dx8pure::ReadDds(volume.data(), volume.size(), file));
}

TEST(ImageReaders, DamagedFilesFail) {
  const Picture p = fixtures::Pattern(5, 3, true);
  std::vector<std::pair<std::string, Bytes>> good = {
      {"tga", fixtures::Tga(p, 2, 32, false, false, 8)},
      {"tga rle", fixtures::Tga(p, 2, 32, true, false, 8)},
      {"tga mapped", fixtures::Tga(fixtures::FewColours(5, 3, 4), 1, 8, false, false, 0)},
      {"bmp", fixtures::Bmp(p, 24, false)},
      {"bmp 4", fixtures::Bmp(fixtures::FewColours(5, 3, 4), 4, false)},
      {"dds", fixtures::Dds(5, 3, 1, fixtures::DdsMasks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u), Bytes(60, 1))},
      {"dds dxt5", fixtures::Dds(5, 3, 1, fixtures::DdsFourCC("DXT5"), Bytes(32, 1))},
      {"png", fixtures::Png(p)},
      {"jpg", fixtures::Jpg(p)},
  };
  for (auto& [name, bytes] : good) {
    DecodedFile file;
    ASSERT_TRUE(d3dx8pure::ReadImageFile(bytes.data(), bytes.size(), file)) << name;
    // Every cut of a valid file fails or decodes; none reads past the cut (the sanitizers
    // see to that, on a copy of exactly that length).
    for (size_t n = 0; n < bytes.size(); ++n) {
      Bytes cut(bytes.begin(), bytes.begin() + n);
      if (d3dx8pure::ReadImageFile(cut.data(), cut.size(), file)) {
        EXPECT_FALSE(file.levels.empty()) << name;
      }
    }
    if (name != "jpg") {
      EXPECT_FALSE(d3dx8pure::ReadImageFile(bytes.data(), bytes.size() / 2, file)) << name;
    }
  }
  // Lying sizes: zero, huge, and huge with a tiny body.
  DecodedFile file;
  Bytes tga = fixtures::Tga(p, 2, 32, true, false, 8);
  for (uint16_t side : {uint16_t(0), uint16_t(0xFFFF)}) {
    Bytes lie = tga;
    lie[12] = uint8_t(side), lie[13] = uint8_t(side >> 8);
    EXPECT_FALSE(d3dx8pure::ReadImageFile(lie.data(), lie.size(), file)) << side;
  }
  Bytes bmp = fixtures::Bmp(p, 24, false);
  for (uint32_t w : {0u, 0x7FFFFFFFu, 0x80000000u, 100000u}) {
    Bytes lie = bmp;
    for (int k = 0; k < 4; ++k) lie[18 + k] = uint8_t(w >> (8 * k));
    EXPECT_FALSE(d3dx8pure::ReadImageFile(lie.data(), lie.size(), file)) << w;
  }
  Bytes bmpOffset = bmp;
  bmpOffset[10] = 0xF0, bmpOffset[11] = 0xFF;
  EXPECT_FALSE(d3dx8pure::ReadImageFile(bmpOffset.data(), bmpOffset.size(), file));
  for (uint32_t side : {0u, 0x10000u, 0xFFFFFFFFu}) {
    Bytes dds = fixtures::Dds(side, side, 1, fixtures::DdsFourCC("DXT1"), Bytes(64, 0));
    EXPECT_FALSE(d3dx8pure::ReadImageFile(dds.data(), dds.size(), file)) << side;
  }
  Bytes unknown = fixtures::Dds(4, 4, 1, fixtures::DdsFourCC("ATI2"), Bytes(64, 0));
  EXPECT_FALSE(d3dx8pure::ReadImageFile(unknown.data(), unknown.size(), file));
  Bytes mappedIndexOut = fixtures::Tga(fixtures::FewColours(5, 3, 4), 1, 8, false, false, 0);
  mappedIndexOut.back() = 200;
  EXPECT_FALSE(d3dx8pure::ReadImageFile(mappedIndexOut.data(), mappedIndexOut.size(), file));
  EXPECT_FALSE(d3dx8pure::ReadImageFile(nullptr, 0, file));
}

}  // namespace
