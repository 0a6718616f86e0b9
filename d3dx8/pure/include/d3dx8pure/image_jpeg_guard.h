#pragma once
// The JPEG decoder we build on (stb_image 2.27) trusts a few header fields it should not:
// Huffman tables of more than 256 codes, DC symbols above 15 and scans that name a table
// never defined let it write and read past its tables. This check walks the markers first
// and refuses such files, and frames larger than the coded data could describe.
#include <cstddef>
#include <cstdint>

namespace d3dx8pure {

bool JpegStructureSound(const uint8_t* data, size_t size);

}  // namespace d3dx8pure
