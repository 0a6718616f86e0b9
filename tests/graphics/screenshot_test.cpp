// Screenshot names and the image-encoder conversion of a bmp.
#include <windows.h>

#include <cstring>
#include <string>

#include "graphics/screenshot.h"
#include "graphics_fixture.h"
#include "test_support/files.h"
#include "test_support/paths.h"

namespace graphicstest {
namespace {

TEST(Screenshot, NamesAndExtensions) {
  const char* expected[6] = {".bmp", ".jpg", ".gif", ".tif", ".dds", ".png"};
  for (uint8_t f = 0; f < 6; ++f) EXPECT_STREQ(ScreenshotExtension(f), expected[f]);
  EXPECT_EQ(ScreenshotExtension(6), nullptr);
  char name[32];
  ASSERT_TRUE(ScreenshotName(31999, ".jpg", name, sizeof(name)));
  EXPECT_STREQ(name, "Vyr Screenshot 31999.jpg");
  EXPECT_EQ(std::strlen(name), 24u);
  EXPECT_FALSE(ScreenshotName(31999, ".jpg", name, 24));
}

// A 4 x 2 24-bit bmp, red on top, blue below.
dvtest::Bytes SmallBmp() {
  dvtest::Bytes b(54 + 2 * 12, 0);
  auto put32 = [&b](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 4);
  put32(22, 2);
  b[26] = 1;
  b[28] = 24;
  for (int x = 0; x < 4; ++x) {
    b[54 + x * 3 + 0] = 255;       // bottom row: blue
    b[54 + 12 + x * 3 + 2] = 255;  // top row: red
  }
  return b;
}

TEST_F(GraphicsTest, ImageEncoderWritesEachFormat) {
  std::string dir = dvtest::FreshTempDir("graphics_encoder");
  std::string source = dir + "\\source.bmp";
  ASSERT_TRUE(dvtest::WriteBytes(source, SmallBmp()));
  struct Case {
    uint8_t format;
    const char* file;
    std::string magic;
  };
  const Case cases[] = {{1, "a.jpg", std::string("\xFF\xD8\xFF", 3)},
                        {2, "a.gif", "GIF8"},
                        {3, "a.tif", std::string("II*\0", 4)},
                        {5, "a.png", "\x89PNG"}};
  for (const Case& c : cases) {
    settings.screenshotFormat = c.format;
    std::string target = dir + "\\" + c.file;
    EXPECT_EQ(ConvertWithImageEncoder(source.c_str(), target.c_str()), 0) << c.file;
    dvtest::Bytes written;
    ASSERT_TRUE(dvtest::ReadBytes(target, written)) << c.file;
    ASSERT_GE(written.size(), c.magic.size());
    EXPECT_EQ(std::string(written.begin(), written.begin() + c.magic.size()), c.magic) << c.file;
  }
  settings.screenshotFormat = 5;
  EXPECT_NE(ConvertWithImageEncoder((dir + "\\missing.bmp").c_str(), (dir + "\\b.png").c_str()), 0);
  EXPECT_FALSE(dvtest::FileExists(dir + "\\b.png"));
  // Formats without an encoder here fail instead of claiming success.
  settings.screenshotFormat = 0;
  EXPECT_NE(ConvertWithImageEncoder(source.c_str(), (dir + "\\c.bmp").c_str()), 0);
}

}  // namespace
}  // namespace graphicstest
