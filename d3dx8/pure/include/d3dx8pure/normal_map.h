#pragma once
// Normal maps from height images: the normal of the height field at each pixel, biased into
// RGB, and optionally how much of the sky each pixel sees, in alpha.
#include <cstdint>

#include "d3dx8pure/image_pixels.h"

namespace d3dx8pure {

// The flags and channels as the D3DX API numbers them.
constexpr uint32_t kNormalMapMirrorU = 0x10000;
constexpr uint32_t kNormalMapMirrorV = 0x20000;
constexpr uint32_t kNormalMapInvertSign = 0x80000;
constexpr uint32_t kNormalMapComputeOcclusion = 0x100000;
constexpr uint32_t kChannelRed = 1, kChannelBlue = 2, kChannelGreen = 4, kChannelAlpha = 8, kChannelLuminance = 16;
// Occlusion looks this many pixels out along each of eight directions.
constexpr int kOcclusionReach = 8;

// Height is the mean of the chosen channels, 0 to 1, times amplitude, in pixel units. The
// slope is the central difference (h(x+1) - h(x-1)) / 2 in each direction, the normal
// normalize(-dh/dx, -dh/dy, 1) (INVERTSIGN: +dh/dx, +dh/dy), x along u (right) and y along v
// (down). Past an edge the image repeats, or is mirrored with MIRROR_U / MIRROR_V. Each
// component c goes to round((c + 1) / 2 * 255) in R, G, B. Alpha is 255, or with
// COMPUTE_OCCLUSION the sky seen: 1 - the mean over eight directions of the sine of the
// highest horizon within kOcclusionReach pixels (255: nothing rises above the pixel).
// False for a channel naming none of the five, or flag bits other than those four.
bool ComputeNormalMap(const ArgbImage& heights, uint32_t flags, uint32_t channel, float amplitude, ArgbImage& out);

}  // namespace d3dx8pure
