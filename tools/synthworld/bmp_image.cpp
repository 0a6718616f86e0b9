/*
 * Builds an uncompressed BMP in memory: 54 bytes of headers, then the pixel rows.
 */
#include "bmp_image.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> BmpFile(const std::vector<uint32_t>& rgb, uint32_t width, uint32_t height) {
  // Rows are padded to a multiple of four bytes: width 1 needs 3 and takes 4.
  const uint32_t rowBytes = (width * 3 + 3) & ~3u;
  std::vector<uint8_t> f;
  Put16(f, 0x4D42);
  Put32(f, 54 + rowBytes * height);
  Put32(f, 0);
  Put32(f, 54);
  Put32(f, 40);
  Put32(f, width);
  Put32(f, height);
  Put16(f, 1);
  Put16(f, 24);
  for (int i = 0; i < 6; ++i) Put32(f, 0);
  // A positive height means the bottom row is stored first. The test before the decrement suits an
  // unsigned y, even at height 0.
  for (uint32_t y = height; y-- > 0;) {
    const size_t start = f.size();
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t p = rgb[size_t(y) * width + x];
      // Stored blue, green, red.
      f.push_back(uint8_t(p));
      f.push_back(uint8_t(p >> 8));
      f.push_back(uint8_t(p >> 16));
    }
    f.resize(start + rowBytes, 0);
  }
  return f;
}
