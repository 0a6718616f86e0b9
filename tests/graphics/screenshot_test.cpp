// Screenshots: names, the image-encoder conversion and the files TakeScreenshot writes.
#include <windows.h>

#include <cstring>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "graphics/screenshot.h"
#include "graphics_fixture.h"
#include "test_support/files.h"
#include "test_support/image_fixtures.h"
#include "test_support/paths.h"

namespace graphicstest {
namespace {

TEST(Screenshot, NamesAndExtensions) {
  const char* expected[6] = {".bmp", ".jpg", ".gif", ".tif", ".dds", ".png"};
  // The format number is the index into this list, and 6 is the first number past its end.
  for (uint8_t f = 0; f < 6; ++f) EXPECT_STREQ(ScreenshotExtension(f), expected[f]);
  EXPECT_EQ(ScreenshotExtension(6), nullptr);
  char name[32];
  ASSERT_TRUE(ScreenshotName(31999, ".jpg", name, sizeof(name)));
  EXPECT_STREQ(name, "Vyr Screenshot 31999.jpg");
  EXPECT_EQ(std::strlen(name), 24u);
  // The name has 24 characters and needs a 25th byte for its closing zero, so a buffer of 24 must
  // be refused, not filled with a cut name.
  EXPECT_FALSE(ScreenshotName(31999, ".jpg", name, 24));
}

// A 4 x 2 24-bit bmp, red on top, blue below.
dvtest::Bytes SmallBmp() {
  return fixtures::Bmp(fixtures::Opaque(4, 2, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF}),
                       24, false);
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
  // The TIFF signature ends in a zero byte, so its length is given; built from the bare literal,
  // the string would stop after three characters and the last byte would go unchecked.
  const Case cases[] = {{1, "a.jpg", std::string("\xFF\xD8\xFF", 3)},
                        {2, "a.gif", "GIF8"},
                        {3, "a.tif", std::string("II*\0", 4)},
                        {5, "a.png", "\x89PNG"}};
  for (const Case& c : cases) {
    // The encoder call receives only two paths, so the wanted format has to be in the settings
    // before it.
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

namespace graphicstest {
namespace {

class ScreenshotTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    deviceResources.windowed = true;
    deviceResources.deviceWindow = TestWindow();
    dir_ = dvtest::FreshTempDir("graphics_screenshots");
    // Saved before the switch, so that TearDown can go back. The tests use bare file names, which
    // resolve against the current folder.
    GetCurrentDirectoryA(MAX_PATH, previous_);
    SetCurrentDirectoryA(dir_.c_str());
    // The clear fills the back buffer; Present is what brings it to the window.
    RealDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF2050A0, 1.0f, 0);
    RealDevice()->Present(nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    SetCurrentDirectoryA(previous_);
    GraphicsTest::TearDown();
  }
  std::string dir_;
  char previous_[MAX_PATH] = "";
};

// Copies the bytes because offsets such as 6 are not aligned for a 32-bit read. A file too short
// for the read gives 0, which then fails the comparison with a real size.
uint32_t Read32(const dvtest::Bytes& b, size_t at) {
  uint32_t v = 0;
  if (at + 4 <= b.size()) std::memcpy(&v, &b[at], 4);
  return v;
}

// Decodes the file with a decoder of our own choosing (not the writer's) and checks its size:
// a windowed device's screenshot is the window's client area. (Under Wine on Xvfb the front
// buffer reads back black, so the colours are not checked here.)
void ExpectPicture(const std::string& file, uint8_t format) {
  RECT client{};
  GetClientRect(TestWindow(), &client);
  // A client rectangle starts at 0,0, so its right and bottom are the width and height.
  const uint32_t width = client.right, height = client.bottom;
  SCOPED_TRACE(file);
  dvtest::Bytes bytes;
  ASSERT_TRUE(dvtest::ReadBytes(file, bytes));
  if (format == 4) {
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "DDS ");
    // A DDS file has its four-byte signature, the header size and the flags first, which puts the
    // height at 12 and the width after it at 16.
    EXPECT_EQ(Read32(bytes, 12), height);
    EXPECT_EQ(Read32(bytes, 16), width);
    return;
  }
  if (format == 3) {
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), std::string("II*\0", 4));
    // Only the signature is checked: TIFF keeps its size in tags, not at a fixed offset.
    return;
  }
  if (format == 2) {
    // Wine's GIF encoder writes the header and screen descriptor only, no colour table.
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "GIF8");
    // Width and height are neighbouring 16-bit little-endian values, read here as one number: 640
    // x 480 gives 0x01E00280.
    EXPECT_EQ(Read32(bytes, 6), height << 16 | width);
    return;
  }
  int w = 0, h = 0, n = 0;
  // Formats 0, 1 and 5 get this far, the three the decoder is built for. The final 3 asks for
  // three channels whatever the file holds; n receives the file's own count.
  unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 3);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(static_cast<uint32_t>(w), width);
  EXPECT_EQ(static_cast<uint32_t>(h), height);
  stbi_image_free(pixels);
}

TEST_F(ScreenshotTest, EachFormatIsWrittenReadableAndWithoutATemporaryFile) {
  const char* names[6] = {"Vyr Screenshot 1.bmp", "Vyr Screenshot 1.jpg", "Vyr Screenshot 1.gif",
                          "Vyr Screenshot 1.tif", "Vyr Screenshot 1.dds", "Vyr Screenshot 1.png"};
  for (uint8_t f = 0; f < 6; ++f) {
    settings.screenshotFormat = f;
    // Empties the status so that the message of the previous format can't pass for this one's.
    ShowStatus("");
    EXPECT_EQ(TakeScreenshot(), D3D_OK);
    EXPECT_STREQ(status.statusText, "Screen shot saved") << names[f];
    // A failed ASSERT inside the helper leaves only the helper, so the remaining formats are still
    // tried.
    ExpectPicture(names[f], f);
    // The temporary bitmap is named after the whole target, as in "Vyr Screenshot 1.png.bmp".
    EXPECT_FALSE(dvtest::FileExists(std::string(names[f]) + ".bmp"));
  }
}

TEST_F(ScreenshotTest, NumberingSkipsTakenNamesOfTheSameExtensionOnly) {
  // The contents are no picture; the name alone makes a number count as taken. With 1 and 2 gone
  // the next bmp is 3, while png still starts at 1.
  dvtest::WriteText("Vyr Screenshot 1.bmp", "taken");
  dvtest::WriteText("Vyr Screenshot 2.bmp", "taken");
  settings.screenshotFormat = 0;
  TakeScreenshot();
  EXPECT_TRUE(dvtest::FileExists("Vyr Screenshot 3.bmp"));
  settings.screenshotFormat = 5;
  TakeScreenshot();
  EXPECT_TRUE(dvtest::FileExists("Vyr Screenshot 1.png"));
}

TEST_F(ScreenshotTest, AFailedConversionLeavesNoTemporaryFile) {
  IDirect3DSurface8* surface = nullptr;
  ASSERT_EQ(RealDevice()->CreateImageSurface(320, 240, D3DFMT_A8R8G8B8, &surface), D3D_OK);
  // A folder of the target's name: the bmp is written, the encoder cannot write the target.
  CreateDirectoryA("taken.png", nullptr);
  settings.screenshotFormat = 5;
  EXPECT_FALSE(SaveThroughImageEncoder("taken.png", surface, nullptr));
  EXPECT_FALSE(dvtest::FileExists("taken.png.bmp"));
  // The surface still belongs to the test after the failed save, so it is released here.
  surface->Release();
}

}  // namespace
}  // namespace graphicstest
