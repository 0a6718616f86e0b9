/*
 * Decodes and encodes single 4x4 DXT blocks, with pixels held as sixteen ARGB words in row order.
 * Decoding builds a small palette from the two stored endpoints, looks up each pixel's index, and
 * then puts alpha in the top byte for the formats that store it separately. Encoding leaves
 * general colour blocks to stb_dxt but handles two cases itself: DXT1 blocks with transparent
 * pixels, and blocks of one colour that 565 can hold exactly. DXT2 is treated as DXT3 and DXT4 as
 * DXT5, so colours are never multiplied or divided by alpha here.
 */
#include "d3dx8pure/image_dxt.h"

#include <cstring>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_DXT_STATIC
#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace d3dx8pure {

namespace {

uint32_t Expand565(uint16_t c) {
  uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  // Endpoints widen by repeating their top bits, as graphics hardware decodes them.
  r = (r << 3) | (r >> 2);
  g = (g << 2) | (g >> 4);
  b = (b << 3) | (b >> 2);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Interpolated colours round down, as the platform's decoder does.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb) {
  uint32_t out = 0xFF000000u;
  uint32_t sum = wa + wb;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    // The division truncates: 255 and 0 mixed evenly give 127, not 128.
    out |= ((ca * wa + cb * wb) / sum) << shift;
  }
  return out;
}

uint16_t Load16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// The colour half of every block format. DXT1 alone switches to three colours and
// transparent black when the first endpoint is not the larger.
void DecodeColours(const uint8_t* block, bool allowThreeColour, uint32_t out[16]) {
  uint16_t c0 = Load16(block), c1 = Load16(block + 2);
  uint32_t palette[4];
  palette[0] = Expand565(c0);
  palette[1] = Expand565(c1);
  // The endpoint order carries meaning only in DXT1; the other formats pass false and get four
  // colours either way.
  if (c0 > c1 || !allowThreeColour) {
    palette[2] = Mix(palette[0], palette[1], 2, 1);
    palette[3] = Mix(palette[0], palette[1], 1, 2);
  } else {
    palette[2] = Mix(palette[0], palette[1], 1, 1);
    palette[3] = 0;
  }
  // Each byte holds one row, leftmost pixel in the low bits: pixel 6 is read from block[5], bits 4
  // and 5.
  for (int i = 0; i < 16; ++i) out[i] = palette[(block[4 + i / 4] >> ((i % 4) * 2)) & 3];
}

void DecodeInterpolatedAlpha(const uint8_t* block, uint32_t out[16]) {
  uint32_t a[8];
  a[0] = block[0];
  a[1] = block[1];
  // The order of the endpoints picks the ramp. With 255 and 0 there are six steps between them,
  // the first (6 * 255 + 3) / 7 = 219. With 0 and 255 there are four, the first 51, and the last
  // two entries are fixed at 0 and 255.
  if (a[0] > a[1]) {
    for (int i = 1; i < 7; ++i) a[i + 1] = ((7 - i) * a[0] + i * a[1] + 3) / 7;
  } else {
    for (int i = 1; i < 5; ++i) a[i + 1] = ((5 - i) * a[0] + i * a[1] + 2) / 5;
    a[6] = 0;
    a[7] = 255;
  }
  // Indices of three bits cross byte borders (pixel 5 takes bits 15 to 17), so all 48 bits are
  // gathered first.
  uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= uint64_t(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) out[i] = (out[i] & 0xFFFFFFu) | (a[(bits >> (3 * i)) & 7] << 24);
}

uint16_t To565(uint32_t argb) {
  uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  // Rounds to the nearest level: red 128 becomes 4095 / 255 = 16, which Expand565 widens to 132.
  return uint16_t((((r * 31 + 127) / 255) << 11) | (((g * 63 + 127) / 255) << 5) | ((b * 31 + 127) / 255));
}

int Distance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    int x = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    d += x * x;
  }
  return d;
}

// stb's encoder only knows four colours; a block with transparent pixels needs DXT1's
// three-colour mode, where index 3 is transparent black.
void EncodeThreeColourBlock(const uint32_t pixels[16], uint8_t* block) {
  // The darkest and brightest opaque pixels become the endpoints, using luma weights that sum to
  // 256. If no pixel is opaque both stay 0 and every index below is 3.
  uint32_t lo = 0, hi = 0;
  int loLuma = 1 << 30, hiLuma = -1;
  for (int i = 0; i < 16; ++i) {
    uint32_t p = pixels[i];
    if ((p >> 24) < 128) continue;
    int luma = int((p >> 16) & 0xFF) * 54 + int((p >> 8) & 0xFF) * 183 + int(p & 0xFF) * 19;
    if (luma < loLuma) loLuma = luma, lo = p;
    if (luma > hiLuma) hiLuma = luma, hi = p;
  }
  uint16_t c0 = To565(lo), c1 = To565(hi);
  // DecodeColours enters three-colour mode only when c0 <= c1, so the smaller value must come
  // first. Equal endpoints work too.
  if (c0 > c1) std::swap(c0, c1);
  uint32_t palette[3] = {Expand565(c0), Expand565(c1), Mix(Expand565(c0), Expand565(c1), 1, 1)};
  block[0] = uint8_t(c0);
  block[1] = uint8_t(c0 >> 8);
  block[2] = uint8_t(c1);
  block[3] = uint8_t(c1 >> 8);
  // The indices are ORed in below, so these bytes must start at zero.
  std::memset(block + 4, 0, 4);
  for (int i = 0; i < 16; ++i) {
    uint32_t index = 3;
    if ((pixels[i] >> 24) >= 128) {
      index = 0;
      for (uint32_t k = 1; k < 3; ++k)
        if (Distance(pixels[i], palette[k]) < Distance(pixels[i], palette[index])) index = k;
    }
    block[4 + i / 4] |= uint8_t(index << ((i % 4) * 2));
  }
}

void ToRgba(const uint32_t pixels[16], uint8_t rgba[64]) {
  for (int i = 0; i < 16; ++i) {
    uint32_t p = pixels[i];
    rgba[i * 4 + 0] = uint8_t(p >> 16);
    rgba[i * 4 + 1] = uint8_t(p >> 8);
    rgba[i * 4 + 2] = uint8_t(p);
    rgba[i * 4 + 3] = uint8_t(p >> 24);
  }
}

}  // namespace

void DecodeDxtBlock(PixelFormat format, const uint8_t* block, uint32_t out[16]) {
  switch (format) {
    case PixelFormat::DXT1:
      DecodeColours(block, true, out);
      return;
    case PixelFormat::DXT2:
    case PixelFormat::DXT3:
      // Colours come first because DecodeColours writes whole pixels; the alpha step then replaces
      // only the top byte.
      DecodeColours(block + 8, false, out);
      for (int i = 0; i < 16; ++i) {
        uint32_t a = (block[i / 2] >> ((i % 2) * 4)) & 0xF;
        // Multiplying by 17 spreads four bits over the full range: 8 becomes 136 and 15 becomes
        // 255.
        out[i] = (out[i] & 0xFFFFFFu) | ((a * 17) << 24);
      }
      return;
    default:
      DecodeColours(block + 8, false, out);
      DecodeInterpolatedAlpha(block, out);
      return;
  }
}

namespace {

// A block of one colour that 565 holds exactly is stored as that colour; stb would pick
// two endpoints around it, which only approximates it.
bool EncodeExactColour(const uint32_t pixels[16], uint8_t* colourBlock) {
  // Alpha is left out of the comparison, so a block of one colour with varying alpha still
  // qualifies.
  for (int i = 1; i < 16; ++i)
    if ((pixels[i] & 0xFFFFFFu) != (pixels[0] & 0xFFFFFFu)) return false;
  uint16_t c = To565(pixels[0]);
  if ((Expand565(c) & 0xFFFFFFu) != (pixels[0] & 0xFFFFFFu)) return false;
  // Both endpoints are equal and every index is 0. DXT1 reads this in three-colour mode, but index
  // 0 is still the first endpoint, so the colour survives.
  colourBlock[0] = colourBlock[2] = uint8_t(c);
  colourBlock[1] = colourBlock[3] = uint8_t(c >> 8);
  std::memset(colourBlock + 4, 0, 4);
  return true;
}

}  // namespace

void EncodeDxtBlock(PixelFormat format, const uint32_t pixels[16], uint8_t* block) {
  uint8_t rgba[64];
  ToRgba(pixels, rgba);
  switch (format) {
    case PixelFormat::DXT1: {
      bool transparent = false;
      // A single pixel with alpha below 128 sends the whole block to the three-colour encoder.
      for (int i = 0; i < 16; ++i) transparent |= (pixels[i] >> 24) < 128;
      if (transparent)
        EncodeThreeColourBlock(pixels, block);
      else if (!EncodeExactColour(pixels, block))
        stb_compress_dxt_block(block, rgba, 0, STB_DXT_NORMAL);
      return;
    }
    case PixelFormat::DXT2:
    case PixelFormat::DXT3:
      for (int i = 0; i < 8; ++i) {
        // Rounds to the nearest of 16 levels: alpha 128 is stored as 8 and decodes to 136.
        uint32_t a0 = ((pixels[i * 2] >> 24) * 15 + 127) / 255;
        uint32_t a1 = ((pixels[i * 2 + 1] >> 24) * 15 + 127) / 255;
        block[i] = uint8_t(a0 | (a1 << 4));
      }
      if (!EncodeExactColour(pixels, block + 8)) stb_compress_dxt_block(block + 8, rgba, 0, STB_DXT_NORMAL);
      return;
    default:
      stb_compress_dxt_block(block, rgba, 1, STB_DXT_NORMAL);
      // This must follow the stb call, which writes all 16 bytes. It overwrites the colour half
      // when the colour is exact and otherwise leaves stb's result untouched.
      EncodeExactColour(pixels, block + 8);
      return;
  }
}

}  // namespace d3dx8pure
