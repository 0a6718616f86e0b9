#pragma once
// The display-mode lists handed to the settings program through two small files: distinct
// sizes ("Resolutions": width and height as two uint32 each) and the refresh rates of one
// size ("RefreshRates": the low byte of each rate, duplicates kept). Pure code.
#include <cstdint>
#include <functional>
#include <vector>

struct DisplayMode {
  uint32_t width, height, refreshRate;
};

// The lists hold at most this many entries; the adapter's later modes are left out.
constexpr size_t kDisplayListLimit = 256;

std::vector<uint8_t> ResolutionsFile(const std::vector<DisplayMode>& modes);
std::vector<uint8_t> RefreshRatesFile(const std::vector<DisplayMode>& modes, uint32_t width, uint32_t height);
// The highest multisample count from 16 down to 2 that `supported` accepts; 0 if none.
uint8_t HighestMultisample(const std::function<bool(unsigned)>& supported);
