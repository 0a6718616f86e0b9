#pragma once
// The one path every load takes: source pixels in any format to destination pixels in any
// format, with a colour key and a filter.
#include <cstdint>

#include "d3dx8pure/image_pixels.h"

namespace d3dx8pure {

// colorKey 0 is off; otherwise every source pixel whose A8R8G8B8 value equals it becomes
// transparent black before filtering. A level of the destination's own format and size
// without a key is copied byte for byte.
bool LoadPixels(Pixels dst, ConstPixels src, const uint32_t* srcPalette, uint32_t filter,
                uint32_t colorKey);

}  // namespace d3dx8pure
