#pragma once
// Pixel buffers: an owning Image, and views over memory someone else owns (a locked
// surface, a level inside a file).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "d3dx8pure/image_format.h"

namespace d3dx8pure {

struct ConstPixels {
  PixelFormat format = PixelFormat::Unknown;
  uint32_t width = 0, height = 0;
  size_t pitch = 0;  // bytes from one row (or block row) to the next
  const uint8_t* data = nullptr;
};

struct Pixels {
  PixelFormat format = PixelFormat::Unknown;
  uint32_t width = 0, height = 0;
  size_t pitch = 0;
  uint8_t* data = nullptr;
  operator ConstPixels() const { return {format, width, height, pitch, data}; }
};

struct Image {
  PixelFormat format = PixelFormat::Unknown;
  uint32_t width = 0, height = 0;
  size_t pitch = 0;
  std::vector<uint8_t> bytes;

  // Allocates a tightly packed, zeroed level; false when the format or size is not
  // acceptable (nothing is allocated then).
  bool Allocate(PixelFormat f, uint32_t w, uint32_t h);
  Pixels view() { return {format, width, height, pitch, bytes.data()}; }
  ConstPixels view() const { return {format, width, height, pitch, bytes.data()}; }
};

// A8R8G8B8 pixels as 32-bit words (0xAARRGGBB), the hub every conversion goes through.
struct ArgbImage {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool Allocate(uint32_t w, uint32_t h);
  uint32_t& at(uint32_t x, uint32_t y) { return pixels[size_t(y) * width + x]; }
  uint32_t at(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

// 32-bit files whose header claims no alpha may still carry it in their fourth byte: old
// tools filled it without saying so, others leave it zero. The platform's D3DX reads the byte
// as alpha as soon as one pixel has it non-zero, and as opaque otherwise; so does this. argb
// is an A8R8G8B8 image holding the bytes as stored. True when the byte is alpha; otherwise
// every pixel is made opaque.
bool SpareByteIsAlpha(Image& argb);

}  // namespace d3dx8pure
