// BMP files: 1/4/8-bit palettes (8 and 4 bits also run-length encoded), 16/24/32-bit pixels
// with or without bit fields, stored bottom-up (positive height) or top-down (negative height).
#include <algorithm>
#include <cstring>

#include "common/byte_reader.h"
#include "d3dx8pure/image_file.h"

namespace d3dx8pure {

namespace {

// Compression codes as the header stores them. Codes 4 and 5 are not listed, and ReadBmp refuses
// them along with any other unknown value.
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// A channel mask taken apart: max is the mask moved down to bit 0 and bits is its width. 0x07E0
// gives shift 5, max 63 and bits 6. A max of 0 marks a channel the file does not have.
struct Field {
  uint32_t shift = 0;
  uint32_t max = 0;
  uint32_t bits = 0;
};

Field FieldOf(uint32_t mask) {
  Field f;
  // A zero mask has no set bit to find, so without this return the shift loop would never end.
  if (!mask) return f;
  while (!(mask & 1)) mask >>= 1, ++f.shift;
  f.max = mask;
  for (uint32_t m = mask; m; m >>= 1) ++f.bits;
  return f;
}

// absent is the value for a missing channel: ReadBmp passes 255 for alpha, so such pixels are
// opaque, and 0 for the colours.
uint32_t Widen(uint32_t raw, const Field& f, uint32_t absent) {
  if (!f.max) return absent;
  return WidenChannel((raw >> f.shift) & f.max, f.bits);
}

// Only names the format the file had; the pixels are already widened to 32 bits by then. 16-bit
// masks that fit none of the layouts tested here are therefore reported as a 32-bit format.
PixelFormat FormatOfMasks(uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (bits == 16) {
    if (r == 0xF800 && g == 0x07E0 && b == 0x001F) return PixelFormat::R5G6B5;
    if (r == 0x7C00 && g == 0x03E0 && b == 0x001F) return a == 0x8000 ? PixelFormat::A1R5G5B5 : PixelFormat::X1R5G5B5;
    if (r == 0x0F00 && g == 0x00F0 && b == 0x000F) return a == 0xF000 ? PixelFormat::A4R4G4B4 : PixelFormat::X4R4G4B4;
  }
  return a ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
}

// Run-length encoded palette indices (bottom-up, `bits` 8 or 4) into top-down pixels. Pixels
// the stream skips (a delta, an early end of line or of the image) take palette entry 0. A
// run or a delta that would leave the image fails the file, and so does a stream that ends
// before its end-of-image mark with rows still to come.
bool DecodeRle(const uint8_t* p, size_t size, uint32_t bits, const uint32_t* palette, uint32_t width,
               uint32_t height, uint32_t* pixels) {
  std::fill(pixels, pixels + size_t(width) * height, palette[0]);
  size_t pos = 0;
  uint32_t x = 0, y = 0;  // y counts rows from the bottom, as stored
  // Writes count pixels at x, y and moves x on. x never exceeds width, so width - x cannot wrap.
  // Stored rows are flipped here: with height 4, y = 0 goes to row 3.
  auto put = [&](uint32_t count, auto indexAt) {
    if (y >= height || count > width - x) return false;
    uint32_t* row = pixels + size_t(height - 1 - y) * width;
    for (uint32_t i = 0; i < count; ++i) row[x + i] = palette[indexAt(i)];
    x += count;
    return true;
  };
  while (pos + 2 <= size) {
    const uint8_t count = p[pos], value = p[pos + 1];
    pos += 2;
    if (count > 0) {
      // A run: one index, or for 4 bits two alternating ones.
      if (!put(count, [&](uint32_t i) { return bits == 8 ? value : uint8_t(i % 2 ? value & 15 : value >> 4); }))
        return false;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of image
        return true;
      case 2: {  // delta: right and up
        if (pos + 2 > size) return false;
        const uint32_t dx = p[pos], dy = p[pos + 1];
        pos += 2;
        if (dx > width - x || dy > height - y || (y + dy == height && dx > 0)) return false;
        x += dx;
        y += dy;
        break;
      }
      default: {  // literal indices, padded to a 16-bit boundary
        // For 4 bits, 5 indices take (5 + 1) / 2 = 3 bytes, and the padding below moves pos by 4.
        const size_t bytes = bits == 8 ? value : (value + 1u) / 2;
        if (bytes > size - pos) return false;
        const uint8_t* literal = p + pos;
        if (!put(value, [&](uint32_t i) {
              return bits == 8 ? literal[i] : uint8_t(i % 2 ? literal[i / 2] & 15 : literal[i / 2] >> 4);
            }))
          return false;
        pos += (bytes + 1) & ~size_t(1);
        // The last literal may lack its pad byte; clamping keeps pos within size.
        if (pos > size) pos = size;
        break;
      }
    }
  }
  // A missing end mark is accepted once the ended rows reach the height or the top row is full.
  return y >= height || (y == height - 1 && x == width);
}

}  // namespace

// out is reset first and filled only just before returning true, so a failed read leaves it empty.
// 26 bytes is the 14-byte file header plus the shortest info header of 12.
bool ReadBmp(const uint8_t* data, size_t size, DecodedFile& out) {
  out = DecodedFile();
  if (!data || size < 26 || data[0] != 'B' || data[1] != 'M') return false;
  dv::ByteReader r(data, size);
  uint32_t pixelOffset, headerSize;
  r.skip(10);
  if (!r.u32(pixelOffset) || !r.u32(headerSize)) return false;

  // 64 bits wide, so that a stored height of -2147483648 can be negated below without overflow.
  int64_t width = 0, height = 0;
  uint16_t planes = 0, bits = 0;
  uint32_t compression = kRgb, colours = 0;
  uint32_t masks[4] = {0, 0, 0, 0};
  size_t paletteEntry = 4;
  if (headerSize == 12) {
    uint16_t w, h;
    if (!r.u16(w) || !r.u16(h) || !r.u16(planes) || !r.u16(bits)) return false;
    width = w;
    height = h;
    paletteEntry = 3;
  } else if (headerSize >= 40 && headerSize <= 1024) {
    uint32_t w, h, ignored;
    if (!r.u32(w) || !r.u32(h) || !r.u16(planes) || !r.u16(bits) || !r.u32(compression) || !r.u32(ignored) ||
        !r.u32(ignored) || !r.u32(ignored) || !r.u32(colours))
      return false;
    width = int32_t(w);
    height = int32_t(h);
    // The masks sit in the longer headers themselves, or follow the 40-byte one.
    size_t maskCount = compression == kAlphaBitFields ? 4 : compression == kBitFields ? 3 : 0;
    // Longer headers have room for the masks, so they are read whatever the compression; for kRgb
    // at 16 and 32 bits they are replaced further down.
    if (headerSize >= 52) maskCount = headerSize >= 56 ? 4 : 3;
    if (!r.seek(14 + 40)) return false;
    for (size_t i = 0; i < maskCount; ++i)
      if (!r.u32(masks[i])) return false;
  } else {
    return false;
  }
  // Moves to the palette, past any masks that follow the 40-byte header: 14 + 40 + 12 = 66 with
  // three masks.
  if (!r.seek(14 + headerSize + (headerSize == 40 && compression == kBitFields ? 12 : 0) +
              (headerSize == 40 && compression == kAlphaBitFields ? 16 : 0)))
    return false;

  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > 0xFFFFFFFFll || height > 0xFFFFFFFFll) return false;
  const bool rle = compression == kRle8 || compression == kRle4;
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields && !rle) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if ((compression == kBitFields || compression == kAlphaBitFields) && bits != 16 && bits != 32) return false;
  // Run-length data is bottom-up only.
  if ((compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4) || (rle && topDown)) return false;

  // Palette: what is stored (at most 256 entries); indices beyond it read as black.
  uint32_t palette[256];
  for (uint32_t& p : palette) p = 0xFF000000u;
  if (bits <= 8) {
    // A count of 0 means the full palette, 1 << 4 = 16 entries for 4 bits.
    uint32_t n = colours ? colours : (1u << bits);
    if (n > 256) n = 256;
    const uint8_t* p = r.peek(n * paletteEntry);
    if (!p) return false;
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t* e = p + i * paletteEntry;
      // Entries are stored blue, green, red; a fourth byte is ignored and alpha is set to opaque.
      palette[i] = 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }
  }
  // Uncompressed pixels have fixed layouts. The 32-bit one gets an alpha mask so that the spare
  // byte is kept for SpareByteIsAlpha to examine.
  if (compression == kRgb) {
    if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F, masks[3] = 0;
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF, masks[3] = 0xFF000000u;
  }

  DecodedFile file;
  Image image;
  if (!image.Allocate(PixelFormat::A8R8G8B8, uint32_t(width), uint32_t(height))) return false;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 = 16
  // bytes.
  const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
  // Must come before size - pixelOffset is used below, because that unsigned difference would
  // otherwise wrap.
  if (pixelOffset > size) return false;
  if (rle) {
    if (!DecodeRle(data + pixelOffset, size - pixelOffset, bits, palette, uint32_t(width), uint32_t(height),
                   reinterpret_cast<uint32_t*>(image.bytes.data())))
      return false;
    file.fileFormat = PixelFormat::P8;
    file.textureFormat = PixelFormat::X8R8G8B8;
    file.type = ImageFileType::Bmp;
    file.Keep(std::move(image));
    out = std::move(file);
    return true;
  }
  if (stride * size_t(height) > size - pixelOffset) return false;

  const Field fr = FieldOf(masks[0]), fg = FieldOf(masks[1]), fb = FieldOf(masks[2]), fa = FieldOf(masks[3]);
  uint32_t* pixels = reinterpret_cast<uint32_t*>(image.bytes.data());
  for (uint32_t row = 0; row < uint32_t(height); ++row) {
    const uint8_t* p = data + pixelOffset + row * stride;
    uint32_t y = topDown ? row : uint32_t(height) - 1 - row;
    uint32_t* line = pixels + size_t(y) * size_t(width);
    for (uint32_t x = 0; x < uint32_t(width); ++x) {
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          uint32_t perByte = 8 / bits;
          // The leftmost pixel is in the high bits: with 4 bits, x = 0 shifts by 4 and x = 1 by 0.
          uint32_t shift = 8 - bits * (1 + x % perByte);
          line[x] = palette[(p[x / perByte] >> shift) & ((1u << bits) - 1)];
          break;
        }
        case 24:
          line[x] = 0xFF000000u | (uint32_t(p[x * 3 + 2]) << 16) | (uint32_t(p[x * 3 + 1]) << 8) | p[x * 3];
          break;
        default: {
          uint32_t raw = bits == 16 ? uint32_t(p[x * 2] | (p[x * 2 + 1] << 8)) : dv::LoadU32(p + x * 4);
          line[x] = (Widen(raw, fa, 255) << 24) | (Widen(raw, fr, 0) << 16) | (Widen(raw, fg, 0) << 8) |
                    Widen(raw, fb, 0);
          break;
        }
      }
    }
  }

  if (bits <= 8) {
    file.fileFormat = PixelFormat::P8;
    file.textureFormat = PixelFormat::X8R8G8B8;
  } else if (bits == 24) {
    file.fileFormat = file.textureFormat = PixelFormat::R8G8B8;
  } else if (bits == 32 && compression == kRgb) {
    // The fourth byte may be mere padding, so the decoded image decides which format is reported.
    file.fileFormat = file.textureFormat = SpareByteIsAlpha(image) ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
  } else {
    file.fileFormat = file.textureFormat = FormatOfMasks(bits, masks[0], masks[1], masks[2], masks[3]);
  }
  file.type = ImageFileType::Bmp;
  file.Keep(std::move(image));
  out = std::move(file);
  return true;
}

}  // namespace d3dx8pure
