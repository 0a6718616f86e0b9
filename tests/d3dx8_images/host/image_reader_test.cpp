// The readers against files written byte by byte: every variant decodes to the exact
// pixels, and damaged files fail without reading outside their bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "d3dx8pure/image_file.h"
#include "image_fixtures.h"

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
  // 32 bits without attribute bits: the fourth byte is not alpha.
  cases.push_back({"32 no alpha bits", fixtures::Tga(p, 2, 32, false, false, 0), Opaque(p), PixelFormat::X8R8G8B8});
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
    cases.push_back({"32-bit" + tag, fixtures::Bmp(alpha, 32, top), Opaque(alpha), PixelFormat::X8R8G8B8});
    cases.push_back({"32-bit alpha fields" + tag, fixtures::Bmp(alpha, 32, top, true), alpha, PixelFormat::A8R8G8B8});
  }
  for (const Case& c : cases) ExpectDecodes(c);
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

  // A chain cut short keeps its complete levels; a claimed count beyond the chain is capped.
  Bytes cut = fixtures::Dds(8, 8, 4, pf, Bytes(8 * 4 + 8 + 3, 0));
  ASSERT_TRUE(d3dx8pure::ReadDds(cut.data(), cut.size(), file));
  EXPECT_EQ(file.levels.size(), 2u);
  Bytes many = fixtures::Dds(8, 8, 40, pf, Bytes(1024, 0));
  ASSERT_TRUE(d3dx8pure::ReadDds(many.data(), many.size(), file));
  EXPECT_EQ(file.levels.size(), 4u);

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
  Bytes volume = caps2(fixtures::Dds(4, 4, 1, pf, Bytes(64, 0)), 0x200000);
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
