// BMP files: 1/4/8-bit palettes, 16/24/32-bit pixels with or without bit fields, stored
// bottom-up (positive height) or top-down (negative height).
#include <cstring>

#include "common/byte_reader.h"
#include "d3dx8pure/image_file.h"

namespace d3dx8pure {

namespace {

constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

struct Field {
  uint32_t shift = 0;
  uint32_t max = 0;
  uint32_t bits = 0;
};

Field FieldOf(uint32_t mask) {
  Field f;
  if (!mask) return f;
  while (!(mask & 1)) mask >>= 1, ++f.shift;
  f.max = mask;
  for (uint32_t m = mask; m; m >>= 1) ++f.bits;
  return f;
}

uint32_t Widen(uint32_t raw, const Field& f, uint32_t absent) {
  if (!f.max) return absent;
  return WidenChannel((raw >> f.shift) & f.max, f.bits);
}

PixelFormat FormatOfMasks(uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (bits == 16) {
    if (r == 0xF800 && g == 0x07E0 && b == 0x001F) return PixelFormat::R5G6B5;
    if (r == 0x7C00 && g == 0x03E0 && b == 0x001F) return a == 0x8000 ? PixelFormat::A1R5G5B5 : PixelFormat::X1R5G5B5;
    if (r == 0x0F00 && g == 0x00F0 && b == 0x000F) return a == 0xF000 ? PixelFormat::A4R4G4B4 : PixelFormat::X4R4G4B4;
  }
  return a ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
}

}  // namespace

bool ReadBmp(const uint8_t* data, size_t size, DecodedFile& out) {
  out = DecodedFile();
  if (!data || size < 26 || data[0] != 'B' || data[1] != 'M') return false;
  dv::ByteReader r(data, size);
  uint32_t pixelOffset, headerSize;
  r.skip(10);
  if (!r.u32(pixelOffset) || !r.u32(headerSize)) return false;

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
    if (headerSize >= 52) maskCount = headerSize >= 56 ? 4 : 3;
    if (!r.seek(14 + 40)) return false;
    for (size_t i = 0; i < maskCount; ++i)
      if (!r.u32(masks[i])) return false;
  } else {
    return false;
  }
  if (!r.seek(14 + headerSize + (headerSize == 40 && compression == kBitFields ? 12 : 0) +
              (headerSize == 40 && compression == kAlphaBitFields ? 16 : 0)))
    return false;

  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > 0xFFFFFFFFll || height > 0xFFFFFFFFll) return false;
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (compression != kRgb && bits != 16 && bits != 32) return false;

  // Palette: what is stored (at most 256 entries); indices beyond it read as black.
  uint32_t palette[256];
  for (uint32_t& p : palette) p = 0xFF000000u;
  if (bits <= 8) {
    uint32_t n = colours ? colours : (1u << bits);
    if (n > 256) n = 256;
    const uint8_t* p = r.peek(n * paletteEntry);
    if (!p) return false;
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t* e = p + i * paletteEntry;
      palette[i] = 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }
  }
  if (compression == kRgb) {
    if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F, masks[3] = 0;
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF, masks[3] = 0;
  }

  DecodedFile file;
  Image image;
  if (!image.Allocate(PixelFormat::A8R8G8B8, uint32_t(width), uint32_t(height))) return false;
  const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
  if (pixelOffset > size || stride * size_t(height) > size - pixelOffset) return false;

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
  } else {
    file.fileFormat = file.textureFormat = FormatOfMasks(bits, masks[0], masks[1], masks[2], masks[3]);
  }
  file.type = ImageFileType::Bmp;
  file.Keep(std::move(image));
  out = std::move(file);
  return true;
}

}  // namespace d3dx8pure
