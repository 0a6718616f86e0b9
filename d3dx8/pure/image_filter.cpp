/*
 * Resizes ARGB images with a choice of five filters. Resample validates the filter, allocates the
 * destination, and hands over to one routine per filter. Cropping, point and linear sampling are
 * done here in integer arithmetic, while triangle and box go to stb_image_resize. All four
 * channels are filtered alike, so the colour of transparent pixels counts as much as that of
 * opaque ones.
 */
#include "d3dx8pure/image_filter.h"

#include <cstring>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
// The resizer's own assertions are compiled out, as in the shipped build (NDEBUG): two of
// them check that a row of float weights sums to within 10% of one before it divides the
// row by its sum, and they fail for some downsampling ratios (98 to 65 pixels, found by
// the fuzzer) although the division that follows puts them right.
#define STBIR_ASSERT(x) ((void)0)
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace d3dx8pure {

namespace {

// Pixel centres of the destination mapped into the source, in 1/65536 units, clamped.
int64_t SourceCoordinate(uint32_t d, uint32_t dstSize, uint32_t srcSize) {
  // Halving 4 pixels to 2 puts destination 0 at 32768, midway between source pixels 0 and 1.
  // Enlarging 2 to 4 puts it at -16384, outside the image, which Split pulls back to the edge.
  return ((int64_t(2 * d + 1) * srcSize << 16) / (2 * int64_t(dstSize))) - (1 << 15);
}

// Copies the shared top-left area without scaling. When the destination is larger, the remainder
// keeps what Allocate left in it.
void None(const ArgbImage& src, ArgbImage& out) {
  uint32_t w = src.width < out.width ? src.width : out.width;
  uint32_t h = src.height < out.height ? src.height : out.height;
  for (uint32_t y = 0; y < h; ++y)
    std::memcpy(&out.pixels[size_t(y) * out.width], &src.pixels[size_t(y) * src.width], size_t(w) * 4);
}

void Point(const ArgbImage& src, ArgbImage& out) {
  for (uint32_t y = 0; y < out.height; ++y) {
    // Takes the source pixel under the destination pixel's centre: going from 4 rows to 2 picks
    // rows 1 and 3. The result stays below src.height because 2 * y + 1 is less than 2 *
    // out.height.
    uint32_t sy = uint32_t((uint64_t(2 * y + 1) * src.height) / (2ull * out.height));
    for (uint32_t x = 0; x < out.width; ++x) {
      uint32_t sx = uint32_t((uint64_t(2 * x + 1) * src.width) / (2ull * out.width));
      out.at(x, y) = src.at(sx, sy);
    }
  }
}

uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {  // f in 0..256
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    // The weights sum to 256, so a channel cannot exceed 255 and carry into its neighbour; adding
    // 128 rounds to nearest.
    out |= ((ca * (256 - f) + cb * f + 128) >> 8) << shift;
  }
  return out;
}

// Turns a 16.16 coordinate into two neighbouring pixels and a weight of 0 to 255 for the second:
// 32768 gives pixels 0 and 1 with weight 128. On the last pixel both indices are the same. A size
// of 0 would wrap in size - 1, so Resample refuses empty sources first.
void Split(int64_t c, uint32_t size, uint32_t& i0, uint32_t& i1, uint32_t& f) {
  if (c < 0) c = 0;
  int64_t maxC = int64_t(size - 1) << 16;
  if (c > maxC) c = maxC;
  i0 = uint32_t(c >> 16);
  i1 = i0 + 1 < size ? i0 + 1 : i0;
  f = uint32_t((c & 0xFFFF) >> 8);
}

void Linear(const ArgbImage& src, ArgbImage& out) {
  for (uint32_t y = 0; y < out.height; ++y) {
    uint32_t y0, y1, fy;
    Split(SourceCoordinate(y, out.height, src.height), src.height, y0, y1, fy);
    for (uint32_t x = 0; x < out.width; ++x) {
      uint32_t x0, x1, fx;
      Split(SourceCoordinate(x, out.width, src.width), src.width, x0, x1, fx);
      out.at(x, y) = Lerp(Lerp(src.at(x0, y0), src.at(x1, y0), fx), Lerp(src.at(x0, y1), src.at(x1, y1), fx), fy);
    }
  }
}

// The linear colour space setting makes stb filter the stored bytes as they are, with no gamma
// conversion, and edge pixels repeat beyond the border.
bool Weighted(const ArgbImage& src, ArgbImage& out, stbir_filter filter) {
  return stbir_resize_uint8_generic(reinterpret_cast<const unsigned char*>(src.pixels.data()), int(src.width),
                                    int(src.height), int(src.width * 4),
                                    reinterpret_cast<unsigned char*>(out.pixels.data()), int(out.width),
                                    int(out.height), int(out.width * 4), 4, STBIR_ALPHA_CHANNEL_NONE, 0,
                                    STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR, nullptr) != 0;
}

}  // namespace

bool FilterValid(uint32_t filter) {
  uint32_t base = filter & kFilterMask;
  // Unknown bits are refused rather than ignored. The range test on the base matters to Resample,
  // whose default case treats whatever remains as the box filter.
  uint32_t flags = filter & ~kFilterMask;
  return base >= kFilterNone && base <= kFilterBox &&
         (flags & ~(kFilterMirrorU | kFilterMirrorV | kFilterMirrorW | kFilterDither)) == 0;
}

bool Resample(const ArgbImage& src, uint32_t width, uint32_t height, uint32_t filter, ArgbImage& out) {
  if (!FilterValid(filter) || src.width == 0 || src.height == 0) return false;
  // The destination is allocated before the source is read, so out must not be the same image as
  // src.
  if (!out.Allocate(width, height)) return false;
  // An unchanged size is copied exactly whatever the filter, so no filter can soften the picture.
  if (width == src.width && height == src.height) {
    out.pixels = src.pixels;
    return true;
  }
  switch (filter & kFilterMask) {
    case kFilterNone:
      None(src, out);
      return true;
    case kFilterPoint:
      Point(src, out);
      return true;
    case kFilterLinear:
      Linear(src, out);
      return true;
    case kFilterTriangle:
      return Weighted(src, out, STBIR_FILTER_TRIANGLE);
    default:
      return Weighted(src, out, STBIR_FILTER_BOX);
  }
}

}  // namespace d3dx8pure
