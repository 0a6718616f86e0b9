/*
 * Copies one pixel surface into another, converting format, size and colour key as needed.
 * Matching surfaces are copied directly; others pass through an ArgbImage, are resampled if the
 * sizes differ, and are then written in the target format.
 */
#include "d3dx8pure/image_load.h"

#include <cstring>

#include "d3dx8pure/image_convert.h"
#include "d3dx8pure/image_filter.h"

namespace d3dx8pure {

bool LoadPixels(Pixels dst, ConstPixels src, const uint32_t* srcPalette, uint32_t filter, uint32_t colorKey) {
  if (!FilterValid(filter)) return false;
  size_t row = RowBytes(dst.format, dst.width);
  if (!dst.data || !src.data || row == 0 || dst.pitch < row || src.pitch < RowBytes(src.format, src.width) ||
      RowBytes(src.format, src.width) == 0 || src.height == 0 || dst.height == 0)
    return false;
  if (dst.format == src.format && dst.width == src.width && dst.height == src.height && colorKey == 0 &&
      dst.format != PixelFormat::P8) {
    uint32_t rows = RowCount(dst.format, dst.height);
    if (dst.pitch == row && src.pitch == row) {
      std::memcpy(dst.data, src.data, row * rows);
      return true;
    }
    // Only the row's own bytes are copied, so padding in a wider target pitch stays untouched.
    for (uint32_t y = 0; y < rows; ++y) std::memcpy(dst.data + y * dst.pitch, src.data + y * src.pitch, row);
    return true;
  }
  ArgbImage argb;
  if (!ToArgb(src, srcPalette, argb)) return false;
  // Keying precedes resampling, because filtering would blend the key colour into its neighbours.
  // The match covers all 32 bits, alpha included, and 0 turns keying off.
  if (colorKey != 0)
    for (uint32_t& p : argb.pixels)
      if (p == colorKey) p = 0;
  ArgbImage scaled;
  const ArgbImage* ready = &argb;
  if (argb.width != dst.width || argb.height != dst.height) {
    if (!Resample(argb, dst.width, dst.height, filter, scaled)) return false;
    ready = &scaled;
  }
  return FromArgb(*ready, dst, (filter & kFilterDither) != 0);
}

}  // namespace d3dx8pure
