#pragma once
// Writing BMP and DDS files.
#include <cstdint>
#include <vector>

#include "d3dx8pure/image_pixels.h"

namespace d3dx8pure {

// A 24-bit bottom-up BMP: the format every program reads; alpha is dropped.
bool WriteBmp(const ArgbImage& image, std::vector<uint8_t>& out);
// A DDS of the given levels (level 0 first, each half the one before), stored in their
// own format; every format of image_format.h except P8.
bool WriteDds(const std::vector<ConstPixels>& levels, std::vector<uint8_t>& out);

}  // namespace d3dx8pure
