#pragma once
// Resampling filters, numbered as the D3DX filter flags.
#include <cstdint>

#include "d3dx8pure/image_pixels.h"

namespace d3dx8pure {

enum : uint32_t {
  kFilterNone = 1,
  kFilterPoint = 2,
  kFilterLinear = 3,
  kFilterTriangle = 4,
  kFilterBox = 5,
  kFilterMask = 0xFFFF,
  kFilterMirrorU = 0x10000,
  kFilterMirrorV = 0x20000,
  kFilterMirrorW = 0x40000,
  kFilterDither = 0x80000,
};

// True when exactly one base filter is named and only known flags are set.
bool FilterValid(uint32_t filter);

// Resamples src to width x height. Same size is an exact copy with every filter. None
// copies the overlapping corner and leaves the rest transparent black; point takes the
// nearest pixel centre; linear interpolates the four nearest centres; triangle and box
// weigh every covered source pixel (box is the plain average of each 2x2 when halving).
// Edges clamp; the mirror flags are accepted and change nothing.
bool Resample(const ArgbImage& src, uint32_t width, uint32_t height, uint32_t filter, ArgbImage& out);

}  // namespace d3dx8pure
