#include "d3dx8pure/image_convert.h"

#include <cstring>

#include "d3dx8pure/image_dxt.h"

namespace d3dx8pure {

namespace {

struct Channel {
  uint32_t shift = 0;
  uint32_t max = 0;  // 0: the format has no such channel
  uint32_t bits = 0;
  uint32_t sign = 0;  // the sign bit of a signed channel, in place; 0 for unsigned ones
  uint8_t widened[256] = {};  // channels of up to 8 bits
};

Channel ChannelOf(uint32_t mask, uint32_t signedMask) {
  Channel c;
  if (!mask) return c;
  while (!(mask & 1)) mask >>= 1, ++c.shift;
  c.max = mask;
  for (uint32_t m = mask; m; m >>= 1) ++c.bits;
  if (signedMask & (mask << c.shift)) c.sign = 1u << (c.shift + c.bits - 1);
  for (uint32_t v = 0; v <= mask && v < 256; ++v) c.widened[v] = uint8_t(WidenChannel(v, c.bits));
  return c;
}

struct Layout {
  const FormatInfo* info;
  Channel a, r, g, b;
};

Layout LayoutOf(const FormatInfo* f) {
  return {f, ChannelOf(f->aMask, f->signedMask), ChannelOf(f->rMask, f->signedMask), ChannelOf(f->gMask, f->signedMask),
          ChannelOf(f->bMask, f->signedMask)};
}

// A signed channel reads biased: flipping its sign bit turns two's complement into the
// offset form, s + 2^(bits-1).
uint32_t Widen(uint32_t raw, const Channel& c) {
  const uint32_t v = ((raw ^ c.sign) >> c.shift) & c.max;
  return c.max <= 255 ? c.widened[v] : WidenChannel(v, c.bits);
}

// The threshold of the rounding: one half without dithering, else the ordered pattern.
const uint8_t kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

uint32_t Narrow(uint32_t v8, const Channel& c, uint32_t threshold) {
  if (!c.max) return 0;
  if (c.max == 255) return (v8 << c.shift) ^ c.sign;
  uint64_t q = (uint64_t(v8) * c.max + 127) / 255;
  // A value the channel holds exactly is kept, dithered or not: converting a picture that
  // already fits the format must not add noise to it. Wider channels hold every value.
  if (threshold != 127 && c.max < 255 && c.widened[q] != v8) q = (v8 * c.max + threshold) / 255;
  if (q > c.max) q = c.max;
  return (uint32_t(q) << c.shift) ^ c.sign;
}

uint8_t Clamp255(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// BT.601, studio range, in the integer form of the platform's documentation.
uint32_t YuvToArgb(int y, int u, int v) {
  const int c = y - 16, d = u - 128, e = v - 128;
  return 0xFF000000u | uint32_t(Clamp255((298 * c + 409 * e + 128) >> 8)) << 16 |
         uint32_t(Clamp255((298 * c - 100 * d - 208 * e + 128) >> 8)) << 8 | Clamp255((298 * c + 516 * d + 128) >> 8);
}

void ArgbToYuv(uint32_t argb, int& y, int& u, int& v) {
  const int r = int(argb >> 16 & 0xFF), g = int(argb >> 8 & 0xFF), b = int(argb & 0xFF);
  y = ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16;
  u = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
  v = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
}

// Byte offsets of Y0, U, Y1, V in a pixel pair.
void YuvOrder(PixelFormat f, int& y0, int& u, int& y1, int& v) {
  if (f == PixelFormat::YUY2) y0 = 0, u = 1, y1 = 2, v = 3;
  else u = 0, y0 = 1, v = 2, y1 = 3;
}

void YuvRowToArgb(PixelFormat f, const uint8_t* p, uint32_t width, uint32_t* o) {
  int y0, u, y1, v;
  YuvOrder(f, y0, u, y1, v);
  for (uint32_t x = 0; x < width; x += 2, p += 4) {
    o[x] = YuvToArgb(p[y0], p[u], p[v]);
    if (x + 1 < width) o[x + 1] = YuvToArgb(p[y1], p[u], p[v]);
  }
}

// The pair's chroma is the mean of its two pixels'.
void ArgbRowToYuv(PixelFormat f, const uint32_t* s, uint32_t width, uint8_t* p) {
  int y0, u, y1, v;
  YuvOrder(f, y0, u, y1, v);
  for (uint32_t x = 0; x < width; x += 2, p += 4) {
    int ya, ua, va, yb, ub, vb;
    ArgbToYuv(s[x], ya, ua, va);
    if (x + 1 < width) ArgbToYuv(s[x + 1], yb, ub, vb);
    else yb = ya, ub = ua, vb = va;
    p[y0] = uint8_t(ya);
    p[y1] = uint8_t(yb);
    p[u] = uint8_t((ua + ub + 1) / 2);
    p[v] = uint8_t((va + vb + 1) / 2);
  }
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
    if (f->yuv) {
      YuvRowToArgb(src.format, p, src.width, o);
      continue;
    }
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
        // A colour format without blue (G16R16, the two-channel bump formats) reads it as
        // full, as the platform's D3DX does.
        r = Widen(raw, l.r);
        g = Widen(raw, l.g);
        b = l.b.max ? Widen(raw, l.b) : 255;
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
    if (f->yuv) {
      ArgbRowToYuv(dst.format, s, dst.width, p);
      continue;
    }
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
