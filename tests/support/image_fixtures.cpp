/*
 * Builds test pictures and encodes them as image files in memory. A Picture holds 32-bit pixels
 * with alpha in the top byte, then red, green and blue. The first functions generate pictures or
 * reduce them to what a format can hold, giving the expected result of decoding. The encoders
 * write TGA, BMP and DDS byte by byte, and use stb_image_write for PNG and JPEG except for indexed
 * PNG, which is assembled by hand.
 */
#include "test_support/image_fixtures.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fixtures {

namespace {

// Appends the low 16 bits with the low byte first, the order used by the TGA, BMP and DDS headers.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Scales an 8-bit value to the given width, rounding to nearest: 200 at 5 bits is (6200 + 127) /
// 255 = 24. A width of zero gives zero, so a missing channel adds nothing.
uint32_t Cut(uint32_t v8, int bits) { return bits == 0 ? 0 : (v8 * ((1u << bits) - 1) + 127) / 255; }
// Bit repetition, spelled out per width.
uint32_t Widen(uint32_t v, int bits) {
  // 24 at 5 bits becomes 192 | 6 = 198, so 200 comes back as 198 after a round trip with Cut.
  // Widths not listed, such as 8, pass through unchanged.
  switch (bits) {
    case 1: return v * 255;
    case 4: return v * 17;
    case 5: return (v << 3) | (v >> 2);
    case 6: return (v << 2) | (v >> 4);
    default: return v;
  }
}

// Counts the zero bits below the mask. An empty mask gives 0 instead of looping for ever.
uint32_t Shift(uint32_t mask) {
  uint32_t s = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++s;
  return s;
}
// Measures the lowest unbroken run of ones: 0x07E0 shifts down by 5 to 0x3F and gives 6. An empty
// mask gives 0.
int Bits(uint32_t mask) {
  int n = 0;
  for (mask >>= Shift(mask); mask & 1; mask >>= 1) ++n;
  return n;
}

// The weights add up to 10000 and the 5000 rounds to nearest, so white stays 255 and pure red
// gives 546875 / 10000 = 54.
uint32_t Luma(uint32_t c) {
  return (((c >> 16) & 0xFF) * 2125 + ((c >> 8) & 0xFF) * 7154 + (c & 0xFF) * 721 + 5000) / 10000;
}

void PutBgr(Bytes& b, uint32_t c) {
  b.push_back(uint8_t(c));
  b.push_back(uint8_t(c >> 8));
  b.push_back(uint8_t(c >> 16));
}

// Alpha keeps only its top bit, so 128 and above count as opaque and anything lower as clear.
uint32_t To1555(uint32_t c) {
  return ((c >> 31) << 15) | (Cut((c >> 16) & 0xFF, 5) << 10) | (Cut((c >> 8) & 0xFF, 5) << 5) | Cut(c & 0xFF, 5);
}

}  // namespace

Picture Solid(uint32_t width, uint32_t height, uint32_t argb) {
  return Picture{width, height, std::vector<uint32_t>(size_t(width) * height, argb)};
}

// Forces alpha to 255 whatever the top bytes held. The list's length is not checked against the
// size.
Picture Opaque(uint32_t width, uint32_t height, const std::vector<uint32_t>& rgb) {
  Picture p{width, height, rgb};
  for (uint32_t& c : p.argb) c |= 0xFF000000u;
  return p;
}

// The colours depend only on the position, so every call gives the same picture. Pixel (1, 0) has
// red 64, green 45 and blue 200, and each channel wraps at 256.
Picture Pattern(uint32_t width, uint32_t height, bool alpha) {
  Picture p{width, height, {}};
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t r = (x * 53 + y * 17 + 11) & 0xFF, g = (y * 71 + x * 5 + 40) & 0xFF, b = (x * y * 29 + 200) & 0xFF;
      uint32_t a = alpha ? ((x * 37 + y * 91 + 3) & 0xFF) : 0xFF;
      p.argb.push_back((a << 24) | (r << 16) | (g << 8) | b);
    }
  return p;
}

// The colour count must not be zero, since it is a divisor. Up to 256 the colours differ from one
// another, because the odd factor 97 gives each k its own red value; k = 1 is 110, 241, 7.
Picture FewColours(uint32_t width, uint32_t height, uint32_t colours) {
  Picture p{width, height, {}};
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t k = (x + y * 3) % colours;
      p.argb.push_back(0xFF000000u | ((k * 97 + 13) & 0xFF) << 16 | ((k * 41 + 200) & 0xFF) << 8 | ((k * 7) & 0xFF));
    }
  return p;
}

// Sends every channel through Cut and Widen, giving the picture a decoder should return after
// storage at these widths. A width of zero means no such channel: alpha then reads as 255 and a
// colour as 0.
Picture Quantised(const Picture& p, int aBits, int rBits, int gBits, int bBits) {
  Picture q = p;
  for (uint32_t& c : q.argb) {
    uint32_t a = aBits ? Widen(Cut(c >> 24, aBits), aBits) : 255;
    uint32_t r = rBits ? Widen(Cut((c >> 16) & 0xFF, rBits), rBits) : 0;
    uint32_t g = gBits ? Widen(Cut((c >> 8) & 0xFF, gBits), gBits) : 0;
    uint32_t b = bBits ? Widen(Cut(c & 0xFF, bBits), bBits) : 0;
    c = (a << 24) | (r << 16) | (g << 8) | b;
  }
  return q;
}

Picture Grey(const Picture& p) {
  Picture q = p;
  // Multiplying by 0x010101 copies the grey value into all three colour bytes.
  for (uint32_t& c : q.argb) c = 0xFF000000u | Luma(c) * 0x010101u;
  return q;
}

Picture WithAlpha(Picture p, uint32_t alpha) {
  for (uint32_t& c : p.argb) c = (c & 0xFFFFFFu) | (alpha << 24);
  return p;
}

// Type 1 stores indices into a colour map, type 3 stores grey, and other types store colours at
// the given depth. The header, id text and map come first, then the pixels either plain or packed.
Bytes Tga(const Picture& p, int type, int depth, bool rle, bool topDown, int alphaBits, int mapDepth) {
  std::vector<uint32_t> map;
  std::map<uint32_t, uint32_t> index;
  // Colours are numbered in order of first appearance. Each index is later written as one byte, so
  // a picture for this type may have at most 256 colours.
  if (type == 1)
    for (uint32_t c : p.argb)
      if (!index.count(c)) index[c] = uint32_t(map.size()), map.push_back(c);
  Bytes b;
  const char id[] = "fixture";
  b.push_back(uint8_t(sizeof(id) - 1));
  b.push_back(type == 1 ? 1 : 0);
  // The packed form of a type is its number plus 8, so true colour 2 becomes 10.
  b.push_back(uint8_t(type + (rle ? 8 : 0)));
  Put16(b, 0);
  Put16(b, uint32_t(map.size()));
  b.push_back(uint8_t(type == 1 ? mapDepth : 0));
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, p.width);
  Put16(b, p.height);
  b.push_back(uint8_t(depth));
  // The low bits state how many alpha bits a pixel has, and 0x20 says that the first stored row is
  // the top one.
  b.push_back(uint8_t(alphaBits | (topDown ? 0x20 : 0)));
  b.insert(b.end(), id, id + sizeof(id) - 1);
  auto putColour = [&](Bytes& out, uint32_t c, int bits) {
    // Depths 15 and 16 share one two-byte layout; a depth other than 15, 16 or 24 is written as
    // four bytes with alpha last.
    if (bits == 15 || bits == 16) Put16(out, To1555(c));
    else if (bits == 24) PutBgr(out, c);
    else PutBgr(out, c), out.push_back(uint8_t(c >> 24));
  };
  for (uint32_t c : map) putColour(b, c, mapDepth);
  auto encoded = [&](uint32_t c) {
    Bytes e;
    if (type == 1) e.push_back(uint8_t(index[c]));
    else if (type == 3) e.push_back(uint8_t(Luma(c)));
    else putColour(e, c, depth);
    return e;
  };
  // Puts the pixels in file order first, bottom row first unless topDown is set, so that both
  // forms below can walk one flat list.
  std::vector<uint32_t> order;
  for (uint32_t row = 0; row < p.height; ++row) {
    uint32_t y = topDown ? row : p.height - 1 - row;
    for (uint32_t x = 0; x < p.width; ++x) order.push_back(p.at(x, y));
  }
  if (!rle) {
    for (uint32_t c : order) {
      Bytes e = encoded(c);
      b.insert(b.end(), e.begin(), e.end());
    }
    return b;
  }
  // Runs of equal pixels become run packets, the rest raw packets; packets cross rows.
  size_t i = 0;
  while (i < order.size()) {
    size_t run = 1;
    while (i + run < order.size() && run < 128 && order[i + run] == order[i]) ++run;
    if (run >= 2) {
      // The top bit marks a run and the rest holds its length less one: five equal pixels give
      // 0x84 and a single pixel value. The limit of 128 fits those seven bits.
      b.push_back(uint8_t(0x80 | (run - 1)));
      Bytes e = encoded(order[i]);
      b.insert(b.end(), e.begin(), e.end());
      i += run;
      continue;
    }
    size_t raw = 1;
    // A raw packet stops before the next equal pair, leaving it to a run packet. For A B C C it
    // takes A and B, writes the header 1, and the next round packs the two C pixels.
    while (i + raw < order.size() && raw < 128 && !(i + raw + 1 < order.size() && order[i + raw] == order[i + raw + 1]))
      ++raw;
    b.push_back(uint8_t(raw - 1));
    for (size_t k = 0; k < raw; ++k) {
      Bytes e = encoded(order[i + k]);
      b.insert(b.end(), e.begin(), e.end());
    }
    i += raw;
  }
  return b;
}

// Writes a BMP with a 40-byte info header. Depths up to 8 use a palette, which must fit the depth:
// two colours at 1 bit, 16 at 4 bits.
Bytes Bmp(const Picture& p, int bits, bool topDown, bool bitFields) {
  std::vector<uint32_t> palette;
  std::map<uint32_t, uint32_t> index;
  if (bits <= 8)
    for (uint32_t c : p.argb)
      if (!index.count(c)) index[c] = uint32_t(palette.size()), palette.push_back(c);
  // Rows are padded to a multiple of four bytes: three pixels of 24 bits need 9 bytes and take 12.
  const uint32_t stride = ((p.width * bits + 31) / 32) * 4;
  // The masks lie between the header and the palette, three of them for 16 bits and four with
  // alpha for 32, so they must count towards the pixel offset.
  const uint32_t maskBytes = bitFields ? (bits == 32 ? 16 : 12) : 0;
  const uint32_t offset = 14 + 40 + maskBytes + uint32_t(palette.size()) * 4;
  Bytes b = {'B', 'M'};
  Put32(b, offset + stride * p.height);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, p.width);
  // A negative height tells the reader that rows run from top to bottom.
  Put32(b, topDown ? uint32_t(-int32_t(p.height)) : p.height);
  Put16(b, 1);
  Put16(b, uint32_t(bits));
  // Compression 3 announces three colour masks, 6 announces colour and alpha masks, and 0 means
  // plain pixels.
  Put32(b, bitFields ? (bits == 32 ? 6 : 3) : 0);
  Put32(b, stride * p.height);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, uint32_t(palette.size()));
  Put32(b, 0);
  if (bitFields && bits == 16) Put32(b, 0xF800), Put32(b, 0x07E0), Put32(b, 0x001F);
  if (bitFields && bits == 32) Put32(b, 0xFF0000), Put32(b, 0xFF00), Put32(b, 0xFF), Put32(b, 0xFF000000u);
  for (uint32_t c : palette) PutBgr(b, c), b.push_back(0);
  for (uint32_t row = 0; row < p.height; ++row) {
    uint32_t y = topDown ? row : p.height - 1 - row;
    Bytes line(stride, 0);
    for (uint32_t x = 0; x < p.width; ++x) {
      uint32_t c = p.at(x, y);
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          uint32_t bitPos = x * bits;
          // The leftmost pixel takes the highest bits. At 4 bits, pixel 0 shifts by 4 and pixel 1
          // by 0, both in byte 0. The row starts zeroed, so combining with OR is enough.
          line[bitPos / 8] |= uint8_t(index[c] << (8 - bits - bitPos % 8));
          break;
        }
        case 16: {
          // With bit fields green has six bits, matching the masks 0xF800, 0x07E0 and 0x001F.
          // Without them the layout is five bits each and the top bit is cleared.
          uint32_t v = bitFields ? (Cut((c >> 16) & 0xFF, 5) << 11) | (Cut((c >> 8) & 0xFF, 6) << 5) | Cut(c & 0xFF, 5)
                                 : To1555(c) & 0x7FFF;
          line[x * 2] = uint8_t(v);
          line[x * 2 + 1] = uint8_t(v >> 8);
          break;
        }
        case 24:
          line[x * 3] = uint8_t(c), line[x * 3 + 1] = uint8_t(c >> 8), line[x * 3 + 2] = uint8_t(c >> 16);
          break;
        default:
          // Without bit fields the fourth byte is the spare one, holding the alpha as old
          // tools wrote it (an all-zero picture alpha leaves it zero).
          for (int k = 0; k < 4; ++k) line[x * 4 + k] = uint8_t(c >> (8 * k));
          break;
      }
    }
    b.insert(b.end(), line.begin(), line.end());
  }
  return b;
}

// Writes a run-length encoded BMP, with 4-bit packing when bits is 4. A stream passed in replaces
// the encoded pixels unchanged, so a test can supply its own codes while the header and palette
// still come from the picture.
Bytes BmpRle(const Picture& p, int bits, const Bytes* stream) {
  std::vector<uint32_t> palette;
  std::map<uint32_t, uint32_t> index;
  for (uint32_t c : p.argb)
    if (!index.count(c)) index[c] = uint32_t(palette.size()), palette.push_back(c);
  Bytes data;
  if (stream) {
    data = *stream;
  } else {
    for (uint32_t row = 0; row < p.height; ++row) {
      const uint32_t y = p.height - 1 - row;
      uint32_t x = 0;
      while (x < p.width) {
        uint32_t run = 1;
        while (x + run < p.width && run < 255 && p.at(x + run, y) == p.at(x, y)) ++run;
        // Counts the pixels before the next equal pair, up to the 255 a count byte can hold.
        uint32_t literal = 0;
        while (x + literal < p.width && literal < 255 &&
               !(x + literal + 1 < p.width && p.at(x + literal, y) == p.at(x + literal + 1, y)))
          ++literal;
        // A literal block needs at least three pixels, because after a zero byte the values 0, 1
        // and 2 are escape codes. Shorter stretches are therefore written as runs.
        if (run >= 2 || literal < 3) {
          // A run; for 4 bits it repeats the pair of this pixel and the next.
          if (bits == 4 && run < 2 && x + 1 < p.width) run = 2;
          uint8_t value = uint8_t(index[p.at(x, y)]);
          // A 4-bit run alternates between two indices, so two different pixels 5 and 9 become the
          // bytes 2 and 0x59. A lone last pixel leaves the low half zero.
          if (bits == 4) value = uint8_t(value << 4 | (run > 1 ? index[p.at(x + 1, y)] : 0));
          data.push_back(uint8_t(run));
          data.push_back(value);
          x += run;
          continue;
        }
        data.push_back(0);
        data.push_back(uint8_t(literal));
        Bytes bytes;
        for (uint32_t i = 0; i < literal; ++i) {
          uint32_t v = index[p.at(x + i, y)];
          if (bits == 8) bytes.push_back(uint8_t(v));
          else if (i % 2 == 0) bytes.push_back(uint8_t(v << 4));
          else bytes.back() |= uint8_t(v);
        }
        // Literal data must end on an even byte: three 8-bit pixels get one zero added, while
        // three 4-bit pixels already fill two bytes.
        if (bytes.size() % 2) bytes.push_back(0);
        data.insert(data.end(), bytes.begin(), bytes.end());
        x += literal;
      }
      // Zero, zero ends the row; after the last row, zero, one ends the picture.
      data.push_back(0);
      data.push_back(0);
    }
    data.push_back(0);
    data.push_back(1);
  }
  // A 4-bit file always carries 16 palette entries, the unused ones black, while an 8-bit file
  // carries just the colours in use and states that number in its header.
  const uint32_t entries = bits == 4 ? 16 : uint32_t(palette.size());
  palette.resize(entries, 0xFF000000u);
  const uint32_t offset = 14 + 40 + entries * 4;
  Bytes b = {'B', 'M'};
  Put32(b, offset + uint32_t(data.size()));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, p.width);
  Put32(b, p.height);
  Put16(b, 1);
  Put16(b, uint32_t(bits));
  // Compression 1 is the 8-bit run-length form and 2 the 4-bit one.
  Put32(b, bits == 8 ? 1 : 2);
  Put32(b, uint32_t(data.size()));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, entries);
  Put32(b, 0);
  for (uint32_t c : palette) PutBgr(b, c), b.push_back(0);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Puts a DDS header before the data, which is appended as it is. The caller must have packed it to
// suit the format, with all the mip levels that mipCount states.
Bytes Dds(uint32_t width, uint32_t height, uint32_t mipCount, const DdsPixelFormat& pf, const Bytes& data,
          uint32_t headerFlags) {
  Bytes b = {'D', 'D', 'S', ' '};
  Put32(b, 124);
  // The flag that makes the mip count valid is set only for more than one level.
  Put32(b, headerFlags | (mipCount > 1 ? 0x20000 : 0));
  Put32(b, height);
  Put32(b, width);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, mipCount);
  for (int i = 0; i < 11; ++i) Put32(b, 0);
  Put32(b, 32);
  Put32(b, pf.flags);
  Put32(b, pf.fourCC);
  Put32(b, pf.bits);
  Put32(b, pf.r);
  Put32(b, pf.g);
  Put32(b, pf.b);
  Put32(b, pf.a);
  Put32(b, 0x1000);
  for (int i = 0; i < 4; ++i) Put32(b, 0);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

DdsPixelFormat DdsFourCC(const char* code) {
  // Packs the first four characters with the first one lowest, so "DXT1" becomes 0x31545844. The
  // code must have at least four characters; the casts keep a negative char from spreading into
  // the upper bytes.
  uint32_t f = uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
               uint32_t(uint8_t(code[3])) << 24;
  return {0x4, f, 0, 0, 0, 0, 0};
}

DdsPixelFormat DdsMasks(uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  // A red mask alone means luminance, red with other colours means RGB, and no red mask means
  // alpha only. The next line adds the alpha flag when colour is present too, so red 0xFF with
  // alpha 0xFF00 gives 0x20001.
  uint32_t flags = (r && !g && !b) ? 0x20000 : (r ? 0x40 : 0x2);
  if (a && (r || g)) flags |= 0x1;
  return {flags, 0, bits, r, g, b, a};
}

// Packs each pixel according to the masks: red under 0xF800 is cut to 5 bits and moved up by 11.
// With luminance set, the grey value goes under the red mask and the other colour masks are
// ignored. An empty mask contributes nothing.
Bytes PackMasks(const Picture& p, uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a, bool luminance) {
  Bytes out;
  for (uint32_t c : p.argb) {
    uint32_t v = Cut(c >> 24, Bits(a)) << Shift(a);
    if (luminance) {
      v |= Cut(Luma(c), Bits(r)) << Shift(r);
    } else {
      v |= Cut((c >> 16) & 0xFF, Bits(r)) << Shift(r) | Cut((c >> 8) & 0xFF, Bits(g)) << Shift(g) |
           Cut(c & 0xFF, Bits(b)) << Shift(b);
    }
    // Low byte first, in whole bytes, so bits should be a multiple of 8.
    for (uint32_t k = 0; k < bits / 8; ++k) out.push_back(uint8_t(v >> (8 * k)));
  }
  return out;
}

namespace {
// The output callback for stb_image_write. It may be called several times for one image, so each
// piece is added at the end.
void Append(void* context, void* data, int size) {
  Bytes* out = static_cast<Bytes*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}
// Reorders each pixel into red, green, blue, alpha bytes, as stb_image_write expects them.
std::vector<uint8_t> Rgba(const Picture& p) {
  std::vector<uint8_t> rgba;
  for (uint32_t c : p.argb) {
    rgba.push_back(uint8_t(c >> 16));
    rgba.push_back(uint8_t(c >> 8));
    rgba.push_back(uint8_t(c));
    rgba.push_back(uint8_t(c >> 24));
  }
  return rgba;
}
}  // namespace

Bytes Png(const Picture& p) {
  Bytes out;
  std::vector<uint8_t> rgba = Rgba(p);
  stbi_write_png_to_func(Append, &out, int(p.width), int(p.height), 4, rgba.data(), int(p.width * 4));
  return out;
}

// Stores one brightness channel, so colour and alpha are lost; Grey gives the matching expected
// picture.
Bytes PngGrey(const Picture& p) {
  Bytes out;
  std::vector<uint8_t> grey;
  for (uint32_t c : p.argb) grey.push_back(uint8_t(Luma(c)));
  stbi_write_png_to_func(Append, &out, int(p.width), int(p.height), 1, grey.data(), int(p.width));
  return out;
}

namespace {
// PNG numbers have the high byte first, unlike those of the formats above.
void PutBig32(Bytes& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
}
// The CRC that PNG requires, worked out bit by bit: it starts from all ones, and the result is
// inverted.
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
  }
  return ~c;
}
void Chunk(Bytes& out, const char* type, const Bytes& data) {
  PutBig32(out, uint32_t(data.size()));
  // Remembers where the type begins, since the checksum covers the type and the data but not the
  // length before them.
  size_t at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(out.data() + at, 4 + data.size()));
}
}  // namespace

Bytes PngIndexed(uint32_t width, uint32_t height, const std::vector<uint32_t>& palette,
                 const std::vector<uint8_t>& indices) {
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes ihdr;
  PutBig32(ihdr, width);
  PutBig32(ihdr, height);
  // Eight bits per pixel, colour type 3 for palette indices, then the standard compression and
  // filter methods and no interlacing.
  ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  Bytes plte;
  for (uint32_t c : palette) plte.insert(plte.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
  Chunk(out, "PLTE", plte);
  // Filter byte 0 before every row, in one stored deflate block, with the zlib wrapper.
  Bytes raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    // The list must hold at least width times height indices, or this reads past its end.
    raw.insert(raw.end(), indices.begin() + size_t(y) * width, indices.begin() + size_t(y + 1) * width);
  }
  // A stored block gives its length in 16 bits, followed by the complement, so height * (width +
  // 1) must not exceed 65535. The byte before the length marks the block as stored and last.
  Bytes z = {0x78, 0x01, 0x01, uint8_t(raw.size()), uint8_t(raw.size() >> 8), uint8_t(~raw.size()),
             uint8_t(~raw.size() >> 8)};
  z.insert(z.end(), raw.begin(), raw.end());
  uint32_t a = 1, b = 0;
  // The Adler-32 checksum of the unpacked bytes, which closes the zlib data. Reducing at each step
  // keeps both sums below 65521.
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  PutBig32(z, (b << 16) | a);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

// JPEG is lossy and has no alpha, so even at quality 95 a decoded picture should be compared with
// a tolerance.
Bytes Jpg(const Picture& p) {
  Bytes out;
  std::vector<uint8_t> rgba = Rgba(p);
  stbi_write_jpg_to_func(Append, &out, int(p.width), int(p.height), 4, rgba.data(), 95);
  return out;
}

// Leaves the output untouched if the file cannot be opened; otherwise replaces its contents.
bool ReadFile(const std::string& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace fixtures
