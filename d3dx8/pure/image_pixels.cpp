/*
 * Allocates zero-filled pixel storage and settles whether a fourth byte holds alpha. Refused sizes
 * and exhausted memory both return false.
 */
#include "d3dx8pure/image_pixels.h"

#include <new>

#include "d3dx8pure/image_limits.h"

namespace d3dx8pure {

bool Image::Allocate(PixelFormat f, uint32_t w, uint32_t h) {
  size_t total = LevelBytes(f, w, h);
  if (total == 0) return false;
  try {
    bytes.assign(total, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Set only after the storage exists, so a failed call leaves the old description.
  format = f;
  width = w;
  height = h;
  pitch = RowBytes(f, w);
  return true;
}

bool ArgbImage::Allocate(uint32_t w, uint32_t h) {
  if (!SizeAcceptable(w, h)) return false;
  try {
    pixels.assign(size_t(w) * h, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool SpareByteIsAlpha(Image& argb) {
  for (size_t i = 3; i < argb.bytes.size(); i += 4)
    if (argb.bytes[i] != 0) return true;
  // Reached only when every fourth byte is 0; the image would otherwise be fully transparent, so
  // it becomes opaque.
  for (size_t i = 3; i < argb.bytes.size(); i += 4) argb.bytes[i] = 0xFF;
  return false;
}

}  // namespace d3dx8pure
