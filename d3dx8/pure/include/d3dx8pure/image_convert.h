#pragma once
// Conversion between every format of image_format.h and A8R8G8B8.
//
// Rounding: widening a narrow channel repeats its bits (5-bit 24 -> 198, 4-bit v -> 17 v),
// as graphics hardware and the platform's libraries read these formats; narrowing takes
// v * max / 255 to the nearest integer, so every value of a narrow channel survives a round
// trip through A8R8G8B8. DXT endpoints widen the same way. With
// dithering, a 4x4 ordered pattern spreads the rounding error of the narrowed channels; a
// channel of 8 bits is never changed. Luminance is 0.2125 R + 0.7154 G + 0.0721 B. A format
// without alpha reads as opaque, A8 reads as black with its alpha.
#include <cstdint>

#include "d3dx8pure/image_pixels.h"

namespace d3dx8pure {

// palette: 256 A8R8G8B8 entries, needed for P8 only (false without it).
bool ToArgb(ConstPixels src, const uint32_t* palette, ArgbImage& out);
// dst gets src's pixels; sizes must match. P8 cannot be written.
bool FromArgb(const ArgbImage& src, Pixels dst, bool dither);

}  // namespace d3dx8pure
