#pragma once
// Files the script tests put in a game folder: solid-colour images, a square mesh as a text
// .x file, and small effects.
#include <cstdint>
#include <string>
#include <vector>

namespace linktest {

using FileBytes = std::vector<uint8_t>;

// 24-bit images of one colour (0xRRGGBB).
FileBytes SolidBmp(int width, int height, uint32_t rgb);
FileBytes SolidTga(int width, int height, uint32_t rgb);
// A 16-bit (R5G6B5) BMP, which loads into a texture of that format.
FileBytes Solid16BitBmp(int width, int height, uint16_t pixel);

// A 1 x 1 square in the XY plane around the origin with texture coordinates, with
// `materials` materials (the first one textured with `texture` when given).
std::string SquareMeshX(int materials, const std::string& texture);

// One pass drawing the pixel colour (r, g, b) everywhere it draws.
std::string SolidColourEffect(float r, float g, float b);
// One pass drawing the colour of its vector variable "tint".
std::string TintEffect();

}  // namespace linktest
