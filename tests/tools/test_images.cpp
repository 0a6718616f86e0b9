/*
 * Builds two-colour test pictures and writes them as BMP or TGA, passing the pixels through the
 * shared image fixtures, which turn them into file bytes.
 */
#include "test_images.h"

#include "test_support/files.h"
#include "test_support/image_fixtures.h"

namespace testimages {

bool WriteBmp(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& rgb) {
  return dvtest::WriteBytes(path, fixtures::Bmp(fixtures::Opaque(width, height, rgb), 24, false));
}

bool WriteTga(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& rgb) {
  return dvtest::WriteBytes(path, fixtures::Tga(fixtures::Opaque(width, height, rgb), 2, 24, false, true, 0));
}

std::vector<uint32_t> Halves(uint32_t width, uint32_t height, uint32_t left, uint32_t right) {
  // Widened before multiplying, so large sizes do not wrap at 32 bits.
  std::vector<uint32_t> p(size_t(width) * height);
  // An odd width gives the right side the extra column: 5 splits into 2 and 3.
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) p[size_t(y) * width + x] = x < width / 2 ? left : right;
  return p;
}

}  // namespace testimages
