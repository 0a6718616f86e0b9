// The mode lists handed to the settings program: distinct sizes in listing order, the
// low byte of each refresh rate of one size, at most 256 entries each.
#include <gtest/gtest.h>

#include "tools/display_modes.h"

namespace {

// The top byte is widened to unsigned before its shift, since a byte of 0x80 or more would
// otherwise reach the sign bit of an int. Bytes i to i + 3 must exist.
uint32_t At32(const std::vector<uint8_t>& f, size_t i) {
  return f[i] | (f[i + 1] << 8) | (f[i + 2] << 16) | (uint32_t(f[i + 3]) << 24);
}

TEST(DisplayModes, SizesOnceEachAndRatesOfOneSize) {
  const std::vector<DisplayMode> modes = {{800, 600, 60},   {1024, 768, 60}, {1024, 768, 75},
                                          {1280, 1024, 300}, {1024, 768, 85}, {800, 600, 60}};
  std::vector<uint8_t> sizes = ResolutionsFile(modes);
  // An entry is 8 bytes, width then height, low byte first. The six modes hold three distinct
  // sizes.
  ASSERT_EQ(sizes.size(), 3u * 8);
  EXPECT_EQ(At32(sizes, 0), 800u);
  EXPECT_EQ(At32(sizes, 4), 600u);
  EXPECT_EQ(At32(sizes, 8), 1024u);
  // Byte 20 is 2 * 8 + 4, the height of the third size.
  EXPECT_EQ(At32(sizes, 20), 1024u);
  EXPECT_EQ(RefreshRatesFile(modes, 1024, 768), (std::vector<uint8_t>{60, 75, 85}));
  EXPECT_EQ(RefreshRatesFile(modes, 1280, 1024), (std::vector<uint8_t>{44}));  // 300 Hz
  // Rates are not merged as sizes are: 800 x 600 at 60 is listed twice and gives two bytes.
  EXPECT_EQ(RefreshRatesFile(modes, 800, 600), (std::vector<uint8_t>{60, 60}));
  EXPECT_TRUE(RefreshRatesFile(modes, 640, 480).empty());
}

TEST(DisplayModes, ListsStopAt256Entries) {
  std::vector<DisplayMode> modes;
  for (uint32_t i = 0; i < 300; ++i) modes.push_back({640 + i, 480, 60});
  // These follow the one 640 x 480 mode of the first loop, so the rates run 60, 0, 1, 2 and so on,
  // and entry 255 holds 254.
  for (uint32_t i = 0; i < 300; ++i) modes.push_back({640, 480, i});
  EXPECT_EQ(ResolutionsFile(modes).size(), 256u * 8);
  std::vector<uint8_t> rates = RefreshRatesFile(modes, 640, 480);
  ASSERT_EQ(rates.size(), 256u);
  EXPECT_EQ(rates[0], 60);
  EXPECT_EQ(rates[255], 254);
}

TEST(DisplayModes, HighestMultisampleCount) {
  // The accepted counts have gaps at 3 and 5, so a search that stopped at the first refusal going
  // up would miss 6.
  EXPECT_EQ(HighestMultisample([](unsigned n) { return n == 2 || n == 4 || n == 6; }), 6);
  EXPECT_EQ(HighestMultisample([](unsigned n) { return n == 16; }), 16);
  EXPECT_EQ(HighestMultisample([](unsigned) { return false; }), 0);
}

}  // namespace
