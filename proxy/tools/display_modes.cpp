/*
 * Packs display modes into the byte lists for the settings program and searches downwards for a
 * multisample count. Both lists keep the order of the modes given and are empty when nothing
 * matches.
 */
#include "tools/display_modes.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  // Low byte first whatever the machine's byte order: 640 (0x280) becomes 80 02 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> ResolutionsFile(const std::vector<DisplayMode>& modes) {
  std::vector<DisplayMode> sizes;
  for (const DisplayMode& m : modes) {
    bool seen = false;
    for (const DisplayMode& s : sizes) seen = seen || (s.width == m.width && s.height == m.height);
    // The limit counts distinct sizes, so repeats at other refresh rates take no room.
    if (!seen && sizes.size() < kDisplayListLimit) sizes.push_back(m);
  }
  std::vector<uint8_t> file;
  for (const DisplayMode& s : sizes) {
    Put32(file, s.width);
    Put32(file, s.height);
  }
  return file;
}

std::vector<uint8_t> RefreshRatesFile(const std::vector<DisplayMode>& modes, uint32_t width, uint32_t height) {
  std::vector<uint8_t> file;
  for (const DisplayMode& m : modes) {
    // Each entry is one byte, so the file's size is also its entry count.
    if (m.width == width && m.height == height && file.size() < kDisplayListLimit) {
      file.push_back(static_cast<uint8_t>(m.refreshRate));
    }
  }
  return file;
}

uint8_t HighestMultisample(const std::function<bool(unsigned)>& supported) {
  for (unsigned n = 16; n >= 2; --n) {
    if (supported(n)) return static_cast<uint8_t>(n);
  }
  return 0;
}
