#pragma once
// Limits on what a file may claim, checked before anything is allocated.
#include <cstdint>

namespace d3dx8pure {

// Larger than any texture a Direct3D 8 device accepts.
constexpr uint32_t kMaxImageSide = 16384;
// 256 MB of A8R8G8B8 at most, however the sides are shaped.
constexpr uint64_t kMaxImagePixels = 64ull * 1024 * 1024;

inline bool SizeAcceptable(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

}  // namespace d3dx8pure
