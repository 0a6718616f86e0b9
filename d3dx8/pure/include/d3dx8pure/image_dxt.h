#pragma once
// DXT1/3/5 blocks: 4x4 pixels each, decoded to and encoded from A8R8G8B8 words.
#include <cstdint>

#include "d3dx8pure/image_format.h"

namespace d3dx8pure {

// out receives 16 pixels, row by row.
void DecodeDxtBlock(PixelFormat format, const uint8_t* block, uint32_t out[16]);
// pixels are 16 A8R8G8B8 words row by row; writes 8 (DXT1) or 16 bytes.
void EncodeDxtBlock(PixelFormat format, const uint32_t pixels[16], uint8_t* block);

}  // namespace d3dx8pure
