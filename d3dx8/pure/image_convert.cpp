#include "d3dx8pure/image_convert.h"

#include <cstring>

#include "d3dx8pure/image_dxt.h"

namespace d3dx8pure {

namespace {

struct Channel {
  uint32_t shift = 0;
  uint32_t max = 0;  // 0: the format has no such channel
  uint8_t widened[256] = {};
};

Channel ChannelOf(uint32_t mask) {
  Channel c;
  if (!mask) return c;
  while (!(mask & 1)) mask >>= 1, ++c.shift;
  c.max = mask;
  uint32_t bits = 0;
  for (uint32_t m = mask; m; m >>= 1) ++bits;
  for (uint32_t v = 0; v <= mask && v < 256; ++v) c.widened[v] = uint8_t(WidenChannel(v, bits));
  return c;
}

struct Layout {
  const FormatInfo* info;
  Channel a, r, g, b;
};

Layout LayoutOf(const FormatInfo* f) {
  return {f, ChannelOf(f->aMask), ChannelOf(f->rMask), ChannelOf(f->gMask), ChannelOf(f->bMask)};
}

uint32_t Widen(uint32_t raw, const Channel& c) { return c.widened[(raw >> c.shift) & c.max]; }

// The threshold of the rounding: one half without dithering, else the ordered pattern.
const uint8_t kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

uint32_t Narrow(uint32_t v8, const Channel& c, uint32_t threshold) {
  if (!c.max) return 0;
  if (c.max == 255) return v8 << c.shift;
  uint32_t q = (v8 * c.max + 127) / 255;
  // A value the channel holds exactly is kept, dithered or not: converting a picture that
  // already fits the format must not add noise to it.
  if (threshold != 127 && c.widened[q] != v8) q = (v8 * c.max + threshold) / 255;
  if (q > c.max) q = c.max;
  return q << c.shift;
}

uint32_t LoadWord(const uint8_t* p, uint32_t bytes) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
  return v;
}

void StoreWord(uint8_t* p, uint32_t bytes, uint32_t v) {
  for (uint32_t i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

// In ten-thousandths, the weights summing to one: rounding them to 256ths put a few
// thousand colours one level off.
uint32_t Luminance(uint32_t argb) {
  return (((argb >> 16) & 0xFF) * 2125 + ((argb >> 8) & 0xFF) * 7154 + (argb & 0xFF) * 721 + 5000) / 10000;
}

bool Fits(const ConstPixels& p) {
  size_t row = RowBytes(p.format, p.width);
  return p.data && row && p.height && p.pitch >= row;
}

void DecodeBlocks(ConstPixels src, ArgbImage& out) {
  const FormatInfo* f = FindFormat(src.format);
  uint32_t block[16];
  for (uint32_t by = 0; by < (src.height + 3) / 4; ++by) {
    const uint8_t* row = src.data + by * src.pitch;
    for (uint32_t bx = 0; bx < (src.width + 3) / 4; ++bx) {
      DecodeDxtBlock(src.format, row + bx * f->blockBytes, block);
      for (uint32_t y = 0; y < 4 && by * 4 + y < src.height; ++y)
        for (uint32_t x = 0; x < 4 && bx * 4 + x < src.width; ++x)
          out.at(bx * 4 + x, by * 4 + y) = block[y * 4 + x];
    }
  }
}

void EncodeBlocks(const ArgbImage& src, Pixels dst) {
  const FormatInfo* f = FindFormat(dst.format);
  uint32_t block[16];
  for (uint32_t by = 0; by < (dst.height + 3) / 4; ++by) {
    uint8_t* row = dst.data + by * dst.pitch;
    for (uint32_t bx = 0; bx < (dst.width + 3) / 4; ++bx) {
      // A partial block repeats the last row and column so they weigh in no new colour.
      for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) {
          uint32_t sx = bx * 4 + x, sy = by * 4 + y;
          if (sx >= dst.width) sx = dst.width - 1;
          if (sy >= dst.height) sy = dst.height - 1;
          block[y * 4 + x] = src.at(sx, sy);
        }
      EncodeDxtBlock(dst.format, block, row + bx * f->blockBytes);
    }
  }
}

}  // namespace

bool ToArgb(ConstPixels src, const uint32_t* palette, ArgbImage& out) {
  const FormatInfo* f = FindFormat(src.format);
  if (!f || !Fits(src) || !out.Allocate(src.width, src.height)) return false;
  if (IsCompressed(*f)) {
    DecodeBlocks(src, out);
    return true;
  }
  if (f->paletted && !palette) return false;
  const Layout l = LayoutOf(f);
  for (uint32_t y = 0; y < src.height; ++y) {
    const uint8_t* p = src.data + y * src.pitch;
    uint32_t* o = &out.pixels[size_t(y) * src.width];
    switch (src.format) {
      case PixelFormat::A8R8G8B8:
        std::memcpy(o, p, size_t(src.width) * 4);
        continue;
      case PixelFormat::X8R8G8B8:
        for (uint32_t x = 0; x < src.width; ++x) o[x] = LoadWord(p + x * 4, 4) | 0xFF000000u;
        continue;
      case PixelFormat::R8G8B8:
        for (uint32_t x = 0; x < src.width; ++x)
          o[x] = 0xFF000000u | (uint32_t(p[x * 3 + 2]) << 16) | (uint32_t(p[x * 3 + 1]) << 8) | p[x * 3];
        continue;
      case PixelFormat::P8:
        for (uint32_t x = 0; x < src.width; ++x) o[x] = palette[p[x]];
        continue;
      default:
        break;
    }
    for (uint32_t x = 0; x < src.width; ++x) {
      uint32_t raw = LoadWord(p + x * f->bytesPerPixel, f->bytesPerPixel);
      uint32_t a = l.a.max ? Widen(raw, l.a) : 255;
      uint32_t r = 0, g = 0, b = 0;
      if (f->luminance) {
        r = g = b = Widen(raw, l.r);
      } else if (l.r.max) {
        r = Widen(raw, l.r);
        g = Widen(raw, l.g);
        b = Widen(raw, l.b);
      }
      o[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return true;
}

bool FromArgb(const ArgbImage& src, Pixels dst, bool dither) {
  const FormatInfo* f = FindFormat(dst.format);
  if (!f || f->paletted || !Fits(dst) || src.width != dst.width || src.height != dst.height ||
      src.pixels.size() != size_t(src.width) * src.height)
    return false;
  if (IsCompressed(*f)) {
    EncodeBlocks(src, dst);
    return true;
  }
  const Layout l = LayoutOf(f);
  for (uint32_t y = 0; y < dst.height; ++y) {
    uint8_t* p = dst.data + y * dst.pitch;
    const uint32_t* s = &src.pixels[size_t(y) * src.width];
    switch (dst.format) {
      case PixelFormat::A8R8G8B8:
        std::memcpy(p, s, size_t(dst.width) * 4);
        continue;
      case PixelFormat::X8R8G8B8:
        for (uint32_t x = 0; x < dst.width; ++x) StoreWord(p + x * 4, 4, s[x] | 0xFF000000u);
        continue;
      case PixelFormat::R8G8B8:
        for (uint32_t x = 0; x < dst.width; ++x) StoreWord(p + x * 3, 3, s[x]);
        continue;
      default:
        break;
    }
    for (uint32_t x = 0; x < dst.width; ++x) {
      uint32_t t = dither ? (2 * kBayer[(y & 3) * 4 + (x & 3)] + 1) * 255 / 32 : 127;
      uint32_t c = s[x];
      uint32_t raw = Narrow(c >> 24, l.a, t);
      if (f->luminance) {
        raw |= Narrow(Luminance(c), l.r, t);
      } else {
        raw |= Narrow((c >> 16) & 0xFF, l.r, t) | Narrow((c >> 8) & 0xFF, l.g, t) | Narrow(c & 0xFF, l.b, t);
      }
      StoreWord(p + x * f->bytesPerPixel, f->bytesPerPixel, raw);
    }
  }
  return true;
}

}  // namespace d3dx8pure
