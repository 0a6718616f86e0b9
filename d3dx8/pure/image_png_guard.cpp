#include "d3dx8pure/image_png_guard.h"

#include <new>

namespace d3dx8pure {

namespace {

uint32_t Big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The chunk checksum (ISO 3309), over the type and the data; the decoder does not check it,
// but the copy stays a valid file.
uint32_t Crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

constexpr size_t kSignature = 8;

}  // namespace

bool PngChunksSound(const uint8_t* data, size_t size) {
  if (!data || size < kSignature) return false;
  size_t pos = kSignature;
  while (size - pos >= 12) {
    const uint32_t length = Big32(data + pos), type = Big32(data + pos + 4);
    if (length > size - pos - 12) return false;
    if (type == 0x49454E44u) return true;  // IEND
    pos += 12 + length;
  }
  return false;
}

bool PadPngPalette(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  if (!data || size < kSignature + 25) return false;
  // IHDR comes first; its colour type (byte 9 of its data) is 3 for a palette.
  if (Big32(data + kSignature + 4) != 0x49484452u || data[kSignature + 8 + 9] != 3) return false;
  size_t pos = kSignature;
  while (size - pos >= 12) {
    const uint32_t length = Big32(data + pos), type = Big32(data + pos + 4);
    if (length > size - pos - 12) return false;
    if (type == 0x49444154u || type == 0x49454E44u) return false;  // IDAT, IEND: no palette before them
    if (type == 0x504C5445u) {                                      // PLTE
      if (length % 3 != 0 || length >= 256 * 3) return false;
      try {
        out.clear();
        out.reserve(size + 256 * 3);
        out.insert(out.end(), data, data + pos);
        PutBig32(out, 256 * 3);
        const size_t typeAt = out.size();
        out.insert(out.end(), data + pos + 4, data + pos + 8 + length);
        out.resize(typeAt + 4 + 256 * 3, 0);
        PutBig32(out, Crc(out.data() + typeAt, 4 + 256 * 3));
        out.insert(out.end(), data + pos + 12 + length, data + size);
      } catch (const std::bad_alloc&) {
        out.clear();
        return false;
      }
      return true;
    }
    pos += 12 + length;
  }
  return false;
}

}  // namespace d3dx8pure
