#include "test_images.h"

#include "test_support/files.h"

namespace testimages {
namespace {

void Put16(dvtest::Bytes& b, uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void Put32(dvtest::Bytes& b, uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }
void PutBgr(dvtest::Bytes& b, uint32_t rgb) { b.insert(b.end(), {uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16)}); }

}  // namespace

bool WriteBmp(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& rgb) {
  const uint32_t row = (width * 3 + 3) & ~3u;
  dvtest::Bytes b = {'B', 'M'};
  Put32(b, 54 + row * height);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, width);
  Put32(b, height);  // bottom-up
  Put16(b, 1);
  Put16(b, 24);
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  for (uint32_t y = height; y-- > 0;) {
    for (uint32_t x = 0; x < width; ++x) PutBgr(b, rgb[y * width + x]);
    b.resize(b.size() + (row - width * 3), 0);
  }
  return dvtest::WriteBytes(path, b);
}

bool WriteTga(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& rgb) {
  dvtest::Bytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, width);
  Put16(b, height);
  b.push_back(24);
  b.push_back(0x20);  // rows top first
  for (uint32_t p : rgb) PutBgr(b, p);
  return dvtest::WriteBytes(path, b);
}

std::vector<uint32_t> Halves(uint32_t width, uint32_t height, uint32_t left, uint32_t right) {
  std::vector<uint32_t> p(size_t(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) p[size_t(y) * width + x] = x < width / 2 ? left : right;
  return p;
}

}  // namespace testimages
