#pragma once
// Small image files written by the tests themselves: 24-bit BMP and TGA from 0x00RRGGBB
// pixels, rows top first.
#include <cstdint>
#include <string>
#include <vector>

namespace testimages {

bool WriteBmp(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& rgb);
bool WriteTga(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& rgb);
// Left half one colour, right half another.
std::vector<uint32_t> Halves(uint32_t width, uint32_t height, uint32_t left, uint32_t right);

}  // namespace testimages
