// TGA files: colour-mapped, true-colour and grey, raw or run-length encoded, stored from
// either corner.
#include <cstring>

#include "common/byte_reader.h"
#include "d3dx8pure/image_file.h"

namespace d3dx8pure {

namespace {

struct Header {
  uint8_t idLength, mapType, type;
  uint16_t mapFirst, mapLength;
  uint8_t mapBits;
  uint16_t width, height;
  uint8_t depth, descriptor;
};

uint32_t Expand5(uint32_t v) { return WidenChannel(v, 5); }

// One stored pixel or colour-map entry of `bits` to A8R8G8B8. The 16-bit forms carry their
// top bit as alpha only when the file says it has alpha bits.
uint32_t ToArgb(const uint8_t* p, uint32_t bits, bool alpha) {
  switch (bits) {
    case 15:
    case 16: {
      uint32_t v = uint32_t(p[0] | (p[1] << 8));
      uint32_t a = alpha ? ((v & 0x8000) ? 255u : 0u) : 255u;
      return (a << 24) | (Expand5((v >> 10) & 31) << 16) | (Expand5((v >> 5) & 31) << 8) | Expand5(v & 31);
    }
    case 24:
      return 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    default:
      return (alpha ? uint32_t(p[3]) << 24 : 0xFF000000u) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  }
}

bool ReadHeader(dv::ByteReader& r, Header& h) {
  return r.u8(h.idLength) && r.u8(h.mapType) && r.u8(h.type) && r.u16(h.mapFirst) && r.u16(h.mapLength) &&
         r.u8(h.mapBits) && r.skip(4) && r.u16(h.width) && r.u16(h.height) && r.u8(h.depth) && r.u8(h.descriptor);
}

bool ValidDepth(uint32_t d) { return d == 15 || d == 16 || d == 24 || d == 32; }

}  // namespace

bool ReadTga(const uint8_t* data, size_t size, DecodedFile& out) {
  out = DecodedFile();
  if (!data) return false;
  dv::ByteReader r(data, size);
  Header h;
  if (!ReadHeader(r, h)) return false;
  const uint32_t kind = h.type & 7;
  const bool rle = (h.type & 8) != 0;
  const bool alphaBits = (h.descriptor & 0x0F) != 0;
  if ((h.type & ~0xBu) != 0 || kind == 0 || (h.mapType & ~1u) != 0) return false;
  if (kind == 1 && (h.mapType != 1 || h.depth != 8 || !ValidDepth(h.mapBits) || h.mapLength == 0)) return false;
  if (kind == 2 && !ValidDepth(h.depth)) return false;
  if (kind == 3 && h.depth != 8 && h.depth != 16) return false;
  if (!r.skip(h.idLength)) return false;

  // The colour map, read even where the pixels do not use it, to step over it.
  std::vector<uint32_t> map;
  // A 32-bit map's fourth byte is read as stored and judged below, as for 32-bit pixels.
  bool mapAlpha = h.mapBits == 32 || (alphaBits && h.mapBits == 16);
  if (h.mapType == 1) {
    if (!ValidDepth(h.mapBits)) return false;
    const uint32_t entry = (h.mapBits + 7) / 8;
    const uint8_t* m = r.peek(size_t(h.mapLength) * entry);
    if (!m) return false;
    map.resize(h.mapLength);
    for (uint32_t i = 0; i < h.mapLength; ++i) map[i] = ToArgb(m + i * entry, h.mapBits, mapAlpha);
    r.skip(size_t(h.mapLength) * entry);
  }

  DecodedFile file;
  Image image;
  if (!image.Allocate(PixelFormat::A8R8G8B8, h.width, h.height)) return false;
  const uint32_t bytesPerPixel = (h.depth + 7) / 8;
  const size_t count = size_t(h.width) * h.height;
  // Each encoded byte yields at most 128 pixels: a smaller file cannot hold the image, so
  // it fails before any decoding time is spent.
  if (rle ? count > r.remaining() * 128 : count * bytesPerPixel > r.remaining()) return false;

  auto decode = [&](const uint8_t* p, uint32_t& argb) -> bool {
    if (kind == 1) {
      uint32_t index = p[0];
      if (index < h.mapFirst || index - h.mapFirst >= map.size()) return false;
      argb = map[index - h.mapFirst];
    } else if (kind == 3) {
      uint32_t a = (h.depth == 16) ? uint32_t(p[1]) : 255u;
      argb = (a << 24) | (uint32_t(p[0]) * 0x010101u);
    } else {
      argb = ToArgb(p, h.depth, alphaBits || h.depth == 32);
    }
    return true;
  };

  const bool topDown = (h.descriptor & 0x20) != 0, rightToLeft = (h.descriptor & 0x10) != 0;
  uint32_t* pixels = reinterpret_cast<uint32_t*>(image.bytes.data());
  auto place = [&](size_t i, uint32_t argb) {
    uint32_t x = uint32_t(i % h.width), y = uint32_t(i / h.width);
    if (rightToLeft) x = h.width - 1 - x;
    if (!topDown) y = h.height - 1 - y;
    pixels[size_t(y) * h.width + x] = argb;
  };

  if (!rle) {
    // Raw rows: the common 32-bit case is the file's bytes as they stand.
    const bool asStored = kind == 2 && h.depth == 32 && !rightToLeft;
    for (uint32_t row = 0; row < h.height; ++row) {
      const uint8_t* p = r.peek(size_t(h.width) * bytesPerPixel);
      if (!p) return false;
      uint32_t y = topDown ? row : h.height - 1 - row;
      uint32_t* line = pixels + size_t(y) * h.width;
      if (asStored) {
        std::memcpy(line, p, size_t(h.width) * 4);
      } else {
        for (uint32_t x = 0; x < h.width; ++x) {
          uint32_t argb;
          if (!decode(p + x * bytesPerPixel, argb)) return false;
          line[rightToLeft ? h.width - 1 - x : x] = argb;
        }
      }
      r.skip(size_t(h.width) * bytesPerPixel);
    }
  }
  size_t i = rle ? 0 : count;
  while (i < count) {
    uint32_t run = 1;
    bool repeat = false;
    if (rle) {
      uint8_t packet;
      if (!r.u8(packet)) return false;
      run = (packet & 0x7F) + 1u;
      repeat = (packet & 0x80) != 0;
    }
    // Packets may run across rows; one that runs past the last pixel is cut there.
    if (run > count - i) run = uint32_t(count - i);
    if (repeat) {
      const uint8_t* p = r.peek(bytesPerPixel);
      uint32_t argb;
      if (!p || !decode(p, argb)) return false;
      r.skip(bytesPerPixel);
      for (uint32_t k = 0; k < run; ++k) place(i++, argb);
    } else {
      const uint8_t* p = r.peek(size_t(run) * bytesPerPixel);
      if (!p) return false;
      for (uint32_t k = 0; k < run; ++k) {
        uint32_t argb;
        if (!decode(p + k * bytesPerPixel, argb)) return false;
        place(i++, argb);
      }
      r.skip(size_t(run) * bytesPerPixel);
    }
  }

  // 32 bits with no alpha bits declared: the fourth byte decides (see SpareByteIsAlpha).
  bool alpha = alphaBits;
  if (!alphaBits && ((kind == 2 && h.depth == 32) || (kind == 1 && h.mapBits == 32))) {
    alpha = SpareByteIsAlpha(image);
    if (kind == 1) mapAlpha = alpha;
  }
  if (kind == 1) {
    file.fileFormat = PixelFormat::P8;
    file.textureFormat = mapAlpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
  } else if (kind == 3) {
    file.fileFormat = h.depth == 16 ? PixelFormat::A8L8 : PixelFormat::L8;
    file.textureFormat = file.fileFormat;
  } else {
    switch (h.depth) {
      case 15:
      case 16:
        file.fileFormat = alphaBits ? PixelFormat::A1R5G5B5 : PixelFormat::X1R5G5B5;
        break;
      case 24:
        file.fileFormat = PixelFormat::R8G8B8;
        break;
      default:
        file.fileFormat = alpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
        break;
    }
    file.textureFormat = file.fileFormat;
  }
  file.type = ImageFileType::Tga;
  file.Keep(std::move(image));
  out = std::move(file);
  return true;
}

}  // namespace d3dx8pure
