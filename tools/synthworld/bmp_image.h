#pragma once
// 24-bit BMP files of 0xRRGGBB pixels, top row first, for the textures handed to the
// generation exports. Pure code.
#include <cstdint>
#include <vector>

std::vector<uint8_t> BmpFile(const std::vector<uint32_t>& rgb, uint32_t width, uint32_t height);
