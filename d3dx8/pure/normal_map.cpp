/*
 * Turns an image into a normal map by reading it as a height field. The selected channels of each
 * pixel become one height, scaled by the amplitude and stored before any slope is taken. Each
 * output pixel then gets its normal from the height differences of its neighbours, with
 * coordinates past an edge wrapped or mirrored separately for each axis. The normal is packed into
 * red, green and blue, while alpha is opaque or tells how open the pixel is to its surroundings.
 */
#include "d3dx8pure/normal_map.h"

#include <cmath>
#include <vector>

namespace d3dx8pure {

namespace {

// The mean of the chosen channels, from 0 to 1: red 255 with green 0 gives 0.5. At least one
// channel must be chosen or this divides by zero; ComputeNormalMap checks that first.
float Height(uint32_t argb, uint32_t channel) {
  const float r = float((argb >> 16) & 0xFF), g = float((argb >> 8) & 0xFF), b = float(argb & 0xFF),
              a = float(argb >> 24);
  float sum = 0;
  int n = 0;
  if (channel & kChannelRed) sum += r, ++n;
  if (channel & kChannelGreen) sum += g, ++n;
  if (channel & kChannelBlue) sum += b, ++n;
  if (channel & kChannelAlpha) sum += a, ++n;
  // The weights the image conversions use for luminance.
  if (channel & kChannelLuminance) sum += 0.2125f * r + 0.7154f * g + 0.0721f * b, ++n;
  return sum / (255.0f * float(n));
}

// A coordinate past an edge: repeated, or mirrored with the edge pixel doubled.
int Address(int i, int n, bool mirror) {
  if (!mirror) {
    const int m = i % n;
    // The remainder takes the sign of i: for n = 4, -1 stays -1 and becomes 3.
    return m < 0 ? m + n : m;
  }
  int m = i % (2 * n);
  if (m < 0) m += 2 * n;
  // For n = 4, 4 maps to 3, and -1 becomes 7 and then 0.
  return m < n ? m : 2 * n - 1 - m;
}

// Maps -1 to 1 onto 0 to 255, rounded, so 0 becomes 128. The negated test also sends a NaN to 0.
uint32_t Bias(float c) {
  const float v = (c + 1.0f) * 0.5f * 255.0f + 0.5f;
  return !(v > 0) ? 0u : v >= 255 ? 255u : uint32_t(v);
}

}  // namespace

bool ComputeNormalMap(const ArgbImage& image, uint32_t flags, uint32_t channel, float amplitude, ArgbImage& out) {
  const uint32_t kChannels = kChannelRed | kChannelGreen | kChannelBlue | kChannelAlpha | kChannelLuminance;
  const uint32_t kFlags = kNormalMapMirrorU | kNormalMapMirrorV | kNormalMapInvertSign | kNormalMapComputeOcclusion;
  if (!(channel & kChannels) || (channel & ~kChannels) || (flags & ~kFlags) || !std::isfinite(amplitude)) return false;
  const int w = int(image.width), h = int(image.height);
  if (w == 0 || h == 0 || !out.Allocate(image.width, image.height)) return false;
  const bool mirrorU = flags & kNormalMapMirrorU, mirrorV = flags & kNormalMapMirrorV;
  std::vector<float> height(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) height[size_t(y) * w + x] = Height(image.at(uint32_t(x), uint32_t(y)), channel) * amplitude;
  auto at = [&](int x, int y) { return height[size_t(Address(y, h, mirrorV)) * w + Address(x, w, mirrorU)]; };
  // Unless inverted, the normal leans away from rising ground: heights growing by 1 a pixel to the
  // right give nx = -1 before scaling.
  const float sign = (flags & kNormalMapInvertSign) ? 1.0f : -1.0f;
  static const int kDirections[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float nx = sign * (at(x + 1, y) - at(x - 1, y)) * 0.5f;
      float ny = sign * (at(x, y + 1) - at(x, y - 1)) * 0.5f;
      float nz = 1.0f;
      // Scaled down first, so that steep slopes of a huge amplitude do not overflow.
      const float largest = std::fmax(1.0f, std::fmax(std::fabs(nx), std::fabs(ny)));
      nx /= largest, ny /= largest, nz /= largest;
      const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= length, ny /= length, nz /= length;
      uint32_t alpha = 255;
      if (flags & kNormalMapComputeOcclusion) {
        const float here = at(x, y);
        float blocked = 0;
        for (const auto& d : kDirections) {
          const float step = std::sqrt(float(d[0] * d[0] + d[1] * d[1]));
          float best = 0;  // the tangent of the highest horizon
          for (int k = 1; k <= kOcclusionReach; ++k) {
            const float rise = (at(x + k * d[0], y + k * d[1]) - here) / (float(k) * step);
            if (rise > best) best = rise;
          }
          // Turns the tangent into the sine of the horizon's angle: 1 gives about 0.71. When the
          // square overflows, the direction counts as fully blocked.
          blocked += std::isfinite(best * best) ? best / std::sqrt(1 + best * best) : 1.0f;
        }
        const float seen = 1.0f - blocked / 8.0f;
        alpha = uint32_t(seen * 255.0f + 0.5f);
      }
      out.at(uint32_t(x), uint32_t(y)) = (alpha << 24) | (Bias(nx) << 16) | (Bias(ny) << 8) | Bias(nz);
    }
  return true;
}

}  // namespace d3dx8pure
