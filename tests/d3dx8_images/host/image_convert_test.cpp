// Conversion, filtering, colour key and DXT blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "d3dx8pure/image_convert.h"
#include "d3dx8pure/image_dxt.h"
#include "d3dx8pure/image_filter.h"
#include "d3dx8pure/image_load.h"
#include "test_support/image_fixtures.h"

using d3dx8pure::ArgbImage;
using d3dx8pure::Image;
using d3dx8pure::PixelFormat;

namespace {

// Allocate sets the dimensions, then the assignment replaces the whole buffer, so the picture must
// hold exactly width * height pixels.
ArgbImage FromPicture(const fixtures::Picture& p) {
  ArgbImage a;
  a.Allocate(p.width, p.height);
  a.pixels = p.argb;
  return a;
}

// The pair test uses the whole list; the exact round trip skips the three DXT formats, because
// block compression cannot keep an arbitrary picture.
const PixelFormat kTextureFormats[] = {
    PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8, PixelFormat::R8G8B8,   PixelFormat::R5G6B5,
    PixelFormat::X1R5G5B5, PixelFormat::A1R5G5B5, PixelFormat::A4R4G4B4, PixelFormat::X4R4G4B4,
    PixelFormat::L8,       PixelFormat::A8,       PixelFormat::A8L8,     PixelFormat::DXT1,
    PixelFormat::DXT3,     PixelFormat::DXT5};

// What a format keeps of a colour: the channel bits, as a reader widens them back.
fixtures::Picture Kept(const fixtures::Picture& p, PixelFormat f) {
  // The four numbers are the bits kept for alpha, red, green and blue, in that order; R5G6B5 is 0,
  // 5, 6, 5.
  switch (f) {
    case PixelFormat::A8R8G8B8: return p;
    case PixelFormat::X8R8G8B8:
    case PixelFormat::R8G8B8: return fixtures::Quantised(p, 0, 8, 8, 8);
    case PixelFormat::R5G6B5: return fixtures::Quantised(p, 0, 5, 6, 5);
    case PixelFormat::X1R5G5B5: return fixtures::Quantised(p, 0, 5, 5, 5);
    case PixelFormat::A1R5G5B5: return fixtures::Quantised(p, 1, 5, 5, 5);
    case PixelFormat::A4R4G4B4: return fixtures::Quantised(p, 4, 4, 4, 4);
    case PixelFormat::X4R4G4B4: return fixtures::Quantised(p, 0, 4, 4, 4);
    case PixelFormat::A8: return fixtures::Quantised(p, 8, 0, 0, 0);
    case PixelFormat::L8: return fixtures::Grey(p);
    case PixelFormat::A8L8: {
      fixtures::Picture g = fixtures::Grey(p);
      // Luminance comes from the grey picture and alpha from the original: grey 0xFF707070 with an
      // original of 0x80123456 gives 0x80707070.
      for (size_t i = 0; i < g.argb.size(); ++i) g.argb[i] = (g.argb[i] & 0xFFFFFF) | (p.argb[i] & 0xFF000000u);
      return g;
    }
    default: return p;
  }
}

TEST(ImageConvert, EveryFormatKeepsWhatItCanHold) {
  // An odd width gives row lengths that are not multiples of four, such as 21 bytes for R8G8B8, so
  // mistakes in row stepping show up.
  const fixtures::Picture p = fixtures::Pattern(7, 5, true);
  for (PixelFormat f : kTextureFormats) {
    if (f == PixelFormat::DXT1 || f == PixelFormat::DXT3 || f == PixelFormat::DXT5) continue;
    Image level;
    ASSERT_TRUE(level.Allocate(f, 7, 5));
    ASSERT_TRUE(d3dx8pure::FromArgb(FromPicture(p), level.view(), false)) << uint32_t(f);
    ArgbImage back;
    ASSERT_TRUE(d3dx8pure::ToArgb(level.view(), nullptr, back));
    EXPECT_EQ(back.pixels, Kept(p, f).argb) << uint32_t(f);
    // What a format holds survives a second trip unchanged.
    Image again;
    ASSERT_TRUE(again.Allocate(f, 7, 5));
    // Dithering is on for this trip on purpose: the colours already sit on the format's steps, so
    // there is no rounding error to spread and the bytes must not change.
    ASSERT_TRUE(d3dx8pure::FromArgb(back, again.view(), true));
    EXPECT_EQ(again.bytes, level.bytes) << uint32_t(f);
  }
}

TEST(ImageConvert, WideSignedAndYuvFormats) {
  struct Case {
    const char* name;
    PixelFormat format;
    std::vector<uint8_t> bytes;  // two pixels
    uint32_t argb[2];
  };
  // Multi-byte values are little-endian with red or U lowest. In the first G16R16 pixel, green is
  // 0x07D2 = 2002, and 2002 / 257 = 7.8 rounds to 8, where taking the high byte would give 7.
  // X8L8V8U8 delivers its luminance in blue, so 0x40 there becomes the last byte of 0xFF00FF40. In
  // the YUV rows, 235 and 16 are the video-range white and black.
  const Case cases[] = {
      // Sixteen bits scale and round to eight; a format without blue reads it as full.
      {"G16R16", PixelFormat::G16R16, {0xBE, 0x3F, 0xD2, 0x07, 0xFF, 0xFF, 0x00, 0x80}, {0xFF3F08FFu, 0xFFFF80FFu}},
      {"A2B10G10R10", PixelFormat::A2B10G10R10, {0xFF, 0x03, 0x00, 0xC0, 0x00, 0xFC, 0xFF, 0x3F},
       {0xFFFF0000u, 0x0000FFFFu}},
      // Signed channels read biased: -128 as 0, 0 as 128, 127 as 255.
      {"V8U8", PixelFormat::V8U8, {0x80, 0x00, 0x7F, 0xFF}, {0xFF0080FFu, 0xFFFF7FFFu}},
      {"V16U16", PixelFormat::V16U16, {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00}, {0xFF00FFFFu, 0xFF8080FFu}},
      {"X8L8V8U8", PixelFormat::X8L8V8U8, {0x80, 0x7F, 0x40, 0x00, 0x00, 0x00, 0xFF, 0x00}, {0xFF00FF40u, 0xFF8080FFu}},
      // One pixel pair: white and black share the grey chroma.
      {"YUY2", PixelFormat::YUY2, {235, 128, 16, 128}, {0xFFFFFFFFu, 0xFF000000u}},
      {"UYVY", PixelFormat::UYVY, {128, 235, 128, 16}, {0xFFFFFFFFu, 0xFF000000u}},
  };
  for (const Case& c : cases) {
    // With a single row, the row length is simply the size of the whole byte array.
    d3dx8pure::ConstPixels src{c.format, 2, 1, c.bytes.size(), c.bytes.data()};
    ArgbImage argb;
    ASSERT_TRUE(d3dx8pure::ToArgb(src, nullptr, argb)) << c.name;
    EXPECT_EQ(argb.pixels[0], c.argb[0]) << c.name << std::hex << " " << argb.pixels[0];
    EXPECT_EQ(argb.pixels[1], c.argb[1]) << c.name << std::hex << " " << argb.pixels[1];
    // And back: the same bytes.
    Image back;
    ASSERT_TRUE(back.Allocate(c.format, 2, 1));
    ASSERT_TRUE(d3dx8pure::FromArgb(argb, back.view(), false)) << c.name;
    // Bytes are compared only for V8U8, YUY2 and UYVY; the other formats just have to convert back
    // successfully. Sixteen-bit channels lose their low bits on the way through eight: 0x07D2 was
    // read as 8, from which it cannot be rebuilt.
    if (c.format != PixelFormat::G16R16 && c.format != PixelFormat::A2B10G10R10 &&
        c.format != PixelFormat::V16U16 && c.format != PixelFormat::X8L8V8U8)
      EXPECT_EQ(back.bytes, c.bytes) << c.name;
  }
}

TEST(ImageConvert, EveryPairConverts) {
  // Each pair through LoadPixels: the result equals converting the source's own picture.
  const fixtures::Picture p = fixtures::Pattern(8, 8, true);
  // The expected bytes are encoded from the decoded source, not from the pattern, so whatever the
  // source format lost is missing on both sides. Pairs of equal formats are included, DXT ones
  // too: loading must then give the same bytes as decoding and encoding again.
  for (PixelFormat from : kTextureFormats) {
    Image src;
    ASSERT_TRUE(src.Allocate(from, 8, 8));
    ASSERT_TRUE(d3dx8pure::FromArgb(FromPicture(p), src.view(), false));
    ArgbImage srcPixels;
    ASSERT_TRUE(d3dx8pure::ToArgb(src.view(), nullptr, srcPixels));
    for (PixelFormat to : kTextureFormats) {
      Image dst, expected;
      ASSERT_TRUE(dst.Allocate(to, 8, 8));
      ASSERT_TRUE(expected.Allocate(to, 8, 8));
      ASSERT_TRUE(d3dx8pure::LoadPixels(dst.view(), src.view(), nullptr, d3dx8pure::kFilterNone, 0));
      ASSERT_TRUE(d3dx8pure::FromArgb(srcPixels, expected.view(), false));
      EXPECT_EQ(dst.bytes, expected.bytes) << uint32_t(from) << " -> " << uint32_t(to);
    }
  }
}

TEST(ImageConvert, DitherSpreadsTheRoundingError) {
  // A flat colour between two 5-bit steps: rounding gives one step everywhere, dithering
  // mixes both so the average stays near the original.
  fixtures::Picture flat{8, 8, std::vector<uint32_t>(64, 0xFF000000u | (0x88u << 16))};
  // Red 0x88 = 136 lies midway between the 5-bit steps 16 and 17, which widen to 132 and 140.
  // Plain rounding is therefore off by 4 in every pixel, and the dithered average must come closer
  // than that.
  Image plain, dithered;
  ASSERT_TRUE(plain.Allocate(PixelFormat::R5G6B5, 8, 8));
  ASSERT_TRUE(dithered.Allocate(PixelFormat::R5G6B5, 8, 8));
  ASSERT_TRUE(d3dx8pure::FromArgb(FromPicture(flat), plain.view(), false));
  ASSERT_TRUE(d3dx8pure::FromArgb(FromPicture(flat), dithered.view(), true));
  ArgbImage a, b;
  d3dx8pure::ToArgb(plain.view(), nullptr, a);
  d3dx8pure::ToArgb(dithered.view(), nullptr, b);
  double sumPlain = 0, sumDithered = 0;
  std::set<uint32_t> values;
  for (size_t i = 0; i < 64; ++i) {
    sumPlain += (a.pixels[i] >> 16) & 0xFF;
    sumDithered += (b.pixels[i] >> 16) & 0xFF;
    values.insert(b.pixels[i]);
  }
  // Alpha, green and blue are constant, so two distinct pixels mean two red steps: dithering may
  // use only the neighbouring ones.
  EXPECT_EQ(values.size(), 2u);
  EXPECT_LT(std::abs(sumDithered / 64 - 0x88), std::abs(sumPlain / 64 - 0x88));
  // Eight-bit channels are never dithered.
  Image full;
  // Dithering is requested here as well, yet the picture must come back exactly.
  ASSERT_TRUE(full.Allocate(PixelFormat::X8R8G8B8, 8, 8));
  ASSERT_TRUE(d3dx8pure::FromArgb(FromPicture(flat), full.view(), true));
  d3dx8pure::ToArgb(full.view(), nullptr, a);
  EXPECT_EQ(a.pixels, flat.argb);
}

TEST(ImageConvert, DxtBlocks) {
  // DXT1 four-colour and three-colour blocks decoded by hand.
  const uint8_t fourColour[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};  // red, blue
  uint32_t out[16];
  d3dx8pure::DecodeDxtBlock(PixelFormat::DXT1, fourColour, out);
  EXPECT_EQ(out[0], 0xFFFF0000u);
  EXPECT_EQ(out[1], 0xFF0000FFu);
  EXPECT_EQ(out[2], 0xFFAA0055u);
  EXPECT_EQ(out[3], 0xFF5500AAu);
  // The same endpoints swapped select three-colour mode: index 2 is the midpoint, 255 / 2 = 127 =
  // 0x7F, and index 3 is transparent black.
  const uint8_t threeColour[8] = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};  // blue < red
  d3dx8pure::DecodeDxtBlock(PixelFormat::DXT1, threeColour, out);
  EXPECT_EQ(out[2], 0xFF7F007Fu);  // interpolation rounds down
  EXPECT_EQ(out[3], 0u);
  // DXT3 explicit alpha; DXT5 interpolated alpha, both modes.
  uint8_t dxt3[16] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
  std::memcpy(dxt3 + 8, fourColour, 8);
  d3dx8pure::DecodeDxtBlock(PixelFormat::DXT3, dxt3, out);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i] >> 24, uint32_t(i * 17)) << i;
  // Two alpha endpoints are followed by 3-bit indices packed from the lowest bit, crossing byte
  // borders: pixel 2 takes the top two bits of the third byte and the lowest bit of the fourth. As
  // 200 > 100, all eight values are blends, rounded to nearest here: 1300 / 7 = 185.7 gives 186.
  uint8_t dxt5[16] = {200, 100, 0b10001000, 0b11000110, 0b11111010, 0, 0, 0};
  std::memcpy(dxt5 + 8, fourColour, 8);
  d3dx8pure::DecodeDxtBlock(PixelFormat::DXT5, dxt5, out);
  // indices 0,1,2,3,4,5,6,7 then 0s: 200, 100, (6*200+100)/7, ...
  const uint32_t eight[8] = {200, 100, 186, 171, 157, 143, 129, 114};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i] >> 24, eight[i]) << i;
  // A first endpoint that is not larger switches to six values plus fixed 0 and 255. Index 2 is
  // then (4 * 50 + 150) / 5 = 70. The index bits are unchanged, so the same pixels are checked.
  dxt5[0] = 50, dxt5[1] = 150;
  d3dx8pure::DecodeDxtBlock(PixelFormat::DXT5, dxt5, out);
  const uint32_t six[8] = {50, 150, 70, 90, 110, 130, 0, 255};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i] >> 24, six[i]) << i;
}

TEST(ImageConvert, Dxt1EncodingKeepsColoursAndCutout) {
  // Two colours per block survive exactly (565 colours); transparent pixels stay transparent.
  fixtures::Picture p{8, 4, {}};
  for (uint32_t i = 0; i < 32; ++i) p.argb.push_back((i % 3 == 0) ? 0xFF0000FFu : 0xFFFF0000u);
  // Index 5 is column 5 of the first row, inside the second block. That block needs the mode with
  // a transparent entry next to its red and blue, while the first block must stay fully opaque.
  p.argb[5] = 0x00000000u;
  Image block;
  ASSERT_TRUE(block.Allocate(PixelFormat::DXT1, 8, 4));
  ASSERT_TRUE(d3dx8pure::FromArgb(FromPicture(p), block.view(), false));
  ArgbImage back;
  ASSERT_TRUE(d3dx8pure::ToArgb(block.view(), nullptr, back));
  EXPECT_EQ(back.pixels, p.argb);
  // Odd sizes: the blocks cover the edge and decoding crops them.
  fixtures::Picture odd{5, 3, {}};
  for (uint32_t i = 0; i < 15; ++i) odd.argb.push_back(i % 4 ? 0xFF00FF00u : 0xFFFFFFFFu);
  Image small;
  // Five by three pixels take two blocks side by side, 16 bytes, though the second block holds
  // only one real column.
  ASSERT_TRUE(small.Allocate(PixelFormat::DXT1, 5, 3));
  ASSERT_TRUE(d3dx8pure::FromArgb(FromPicture(odd), small.view(), false));
  // The output still holds the 8x4 result from above, so decoding has to shrink it to 15 pixels
  // for the comparison to pass.
  ASSERT_TRUE(d3dx8pure::ToArgb(small.view(), nullptr, back));
  EXPECT_EQ(back.pixels, odd.argb);
}

TEST(ImageFilter, Filters) {
  // 4x1 source scaled to 2x1 and 8x1.
  ArgbImage src;
  src.Allocate(4, 1);
  src.pixels = {0xFF000000u, 0xFF000040u, 0xFF000080u, 0xFF0000C0u};
  struct Case {
    uint32_t filter, width;
    std::vector<uint32_t> expected;
  };
  // Without a filter pixels are copied from the left, cropped or padded with transparent black.
  // Point at width 2 samples at (0 + 0.5) * 2 = 1, hence 0x40. Linear at width 8 puts output pixel
  // 1 at 0.25 between 0x00 and 0x40, hence 0x10. Triangle at width 2 weighs the pixels around the
  // first output by 0.25, 0.75, 0.75, 0.25 with the edge pixel repeated: (0 + 0 + 48 + 32) / 2 =
  // 40 = 0x28.
  const Case cases[] = {
      {d3dx8pure::kFilterNone, 2, {0xFF000000u, 0xFF000040u}},
      {d3dx8pure::kFilterNone, 6, {0xFF000000u, 0xFF000040u, 0xFF000080u, 0xFF0000C0u, 0, 0}},
      {d3dx8pure::kFilterPoint, 2, {0xFF000040u, 0xFF0000C0u}},
      {d3dx8pure::kFilterPoint, 8,
       {0xFF000000u, 0xFF000000u, 0xFF000040u, 0xFF000040u, 0xFF000080u, 0xFF000080u, 0xFF0000C0u, 0xFF0000C0u}},
      {d3dx8pure::kFilterLinear, 2, {0xFF000020u, 0xFF0000A0u}},
      {d3dx8pure::kFilterLinear, 8,
       {0xFF000000u, 0xFF000010u, 0xFF000030u, 0xFF000050u, 0xFF000070u, 0xFF000090u, 0xFF0000B0u, 0xFF0000C0u}},
      {d3dx8pure::kFilterBox, 2, {0xFF000020u, 0xFF0000A0u}},
      {d3dx8pure::kFilterTriangle | d3dx8pure::kFilterDither, 2, {0xFF000028u, 0xFF000098u}},
  };
  for (const Case& c : cases) {
    ArgbImage out;
    ASSERT_TRUE(d3dx8pure::Resample(src, c.width, 1, c.filter, out)) << c.filter;
    EXPECT_EQ(out.pixels, c.expected) << "filter " << c.filter << " width " << c.width;
  }
  // Same size is an exact copy, whatever the filter.
  for (uint32_t f = d3dx8pure::kFilterNone; f <= d3dx8pure::kFilterBox; ++f) {
    ArgbImage out;
    ASSERT_TRUE(d3dx8pure::Resample(src, 4, 1, f, out));
    EXPECT_EQ(out.pixels, src.pixels);
  }
  // Exactly one base filter, and only known flags.
  for (uint32_t bad : {0u, 6u, 0x100u, 0x80000u, 0x1000001u}) EXPECT_FALSE(d3dx8pure::FilterValid(bad)) << bad;
  // Mirror and dither flags may accompany the single base filter.
  EXPECT_TRUE(d3dx8pure::FilterValid(d3dx8pure::kFilterBox | d3dx8pure::kFilterMirrorU | d3dx8pure::kFilterDither));
}

TEST(ImageFilter, DownsamplingRatiosWhoseWeightsNeedNormalising) {
  // 98 to 65 pixels: the weights of a row sum to more than 1.1 before they are normalised.
  const fixtures::Picture p = fixtures::Pattern(98, 9, true);
  // Success of the call is what counts here, not the pixel values. The ratios 98 / 65 and 98 / 64
  // are both about 1.5, so source pixels are shared unevenly between output pixels.
  for (uint32_t filter : {d3dx8pure::kFilterTriangle, d3dx8pure::kFilterBox}) {
    ArgbImage out;
    ASSERT_TRUE(d3dx8pure::Resample(FromPicture(p), 65, 9, filter, out));
    ASSERT_TRUE(d3dx8pure::Resample(FromPicture(p), 64, 9, filter, out));
  }
}

TEST(ImageLoad, ColourKeyAndFastCopy) {
  fixtures::Picture p = fixtures::Pattern(5, 3, false);
  const uint32_t key = p.argb[7];
  // Copying the key colour to a second place makes sure that the key is applied to every match,
  // not just one.
  p.argb[2] = key;
  Image src, dst;
  src.Allocate(PixelFormat::A8R8G8B8, 5, 3);
  // 60 bytes are 5 * 3 pixels of 4 bytes, packed without row padding.
  std::memcpy(src.bytes.data(), p.argb.data(), 60);
  dst.Allocate(PixelFormat::A8R8G8B8, 5, 3);
  // Format and size match on both sides, but the key rules out a plain copy of the bytes: matching
  // pixels must turn into transparent black.
  ASSERT_TRUE(d3dx8pure::LoadPixels(dst.view(), src.view(), nullptr, d3dx8pure::kFilterPoint, key));
  ArgbImage out;
  d3dx8pure::ToArgb(dst.view(), nullptr, out);
  for (size_t i = 0; i < 15; ++i) EXPECT_EQ(out.pixels[i], p.argb[i] == key ? 0u : p.argb[i]) << i;
  // The key compares the widened source colour: an R5G6B5 pixel matches the key of its
  // widened value.
  Image r565;
  r565.Allocate(PixelFormat::R5G6B5, 1, 1);
  // Little-endian 0xF800 is full red, which widens to the opaque key 0xFFFF0000 used below.
  r565.bytes = {0x00, 0xF8};
  Image one;
  one.Allocate(PixelFormat::A8R8G8B8, 1, 1);
  ASSERT_TRUE(d3dx8pure::LoadPixels(one.view(), r565.view(), nullptr, d3dx8pure::kFilterNone, 0xFFFF0000u));
  EXPECT_EQ(one.bytes, (std::vector<uint8_t>{0, 0, 0, 0}));
  // Bad arguments fail.
  EXPECT_FALSE(d3dx8pure::LoadPixels(dst.view(), src.view(), nullptr, 0, 0));
  Image p8;
  p8.Allocate(PixelFormat::P8, 5, 3);
  // Palette indices mean nothing without a palette, so the load must refuse.
  EXPECT_FALSE(d3dx8pure::LoadPixels(dst.view(), p8.view(), nullptr, d3dx8pure::kFilterNone, 0));
  // Only entry 0 is given a colour, so the expected bytes rely on Allocate leaving the indices at
  // zero. In memory the entry is stored as 33 22 11 80: byte 0 is blue and byte 3 is alpha.
  const uint32_t palette[256] = {0x80112233u};
  ASSERT_TRUE(d3dx8pure::LoadPixels(dst.view(), p8.view(), palette, d3dx8pure::kFilterNone, 0));
  EXPECT_EQ(dst.bytes[0], 0x33);
  EXPECT_EQ(dst.bytes[3], 0x80);
}

}  // namespace
