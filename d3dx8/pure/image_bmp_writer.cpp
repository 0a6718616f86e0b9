/*
 * Serialises an ARGB image into an in-memory 24-bit uncompressed BMP, headers first and then the
 * pixel rows, dropping alpha.
 */
#include <cstring>

#include "common/byte_reader.h"
#include "d3dx8pure/image_limits.h"
#include "d3dx8pure/image_writers.h"

namespace d3dx8pure {

bool WriteBmp(const ArgbImage& image, std::vector<uint8_t>& out) {
  out.clear();
  if (!SizeAcceptable(image.width, image.height) || image.pixels.size() != size_t(image.width) * image.height)
    return false;
  // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and gets a stride of 16.
  // The padding keeps the zeros that assign puts there.
  const size_t stride = (size_t(image.width) * 3 + 3) & ~size_t(3);
  const size_t pixelBytes = stride * image.height;
  const size_t offset = 14 + 40;
  out.assign(offset + pixelBytes, 0);
  uint8_t* p = out.data();
  p[0] = 'B';
  p[1] = 'M';
  dv::StoreU32(p + 2, uint32_t(out.size()));
  dv::StoreU32(p + 10, uint32_t(offset));
  dv::StoreU32(p + 14, 40);
  dv::StoreU32(p + 18, image.width);
  dv::StoreU32(p + 22, image.height);
  dv::StoreU16(p + 26, 1);
  dv::StoreU16(p + 28, 24);
  dv::StoreU32(p + 34, uint32_t(pixelBytes));
  dv::StoreU32(p + 38, 2835);  // 72 dpi
  dv::StoreU32(p + 42, 2835);
  for (uint32_t y = 0; y < image.height; ++y) {
    // A positive height in the header means bottom-up storage, so source row 0 goes last in the
    // file.
    uint8_t* row = p + offset + size_t(image.height - 1 - y) * stride;
    const uint32_t* s = &image.pixels[size_t(y) * image.width];
    for (uint32_t x = 0; x < image.width; ++x) {
      row[x * 3 + 0] = uint8_t(s[x]);
      row[x * 3 + 1] = uint8_t(s[x] >> 8);
      row[x * 3 + 2] = uint8_t(s[x] >> 16);
    }
  }
  return true;
}

}  // namespace d3dx8pure
