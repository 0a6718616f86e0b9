// The font against a real device: its pixels compared with GDI drawing the same text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "d3dx8.h"
#include "test_device.h"

namespace {

using d3dx8test::kHeight;
using d3dx8test::kWidth;
using d3dx8test::TestDevice;

// Draws text with the D3DX font on a real device, reads the back buffer and compares it with the
// same text drawn by GDI into a bitmap of equal size. Both sides give one DWORD per pixel in rows
// from the top, so they can be compared index by index. Device, GDI font and D3DX font are created
// once and shared by the tests. Draw clears the screen and opens its own scene, so one picture
// never contains the text of an earlier one.
bool Lit(DWORD pixel) { return pixel != 0; }

// Counts lit pixels beyond the rectangle, whose right and bottom edges are exclusive as in GDI:
// for {30, 41, 80, 47} a lit pixel at x = 80 is outside and one at x = 79 is not.
int LitOutside(const std::vector<DWORD>& pixels, const RECT& r) {
  int n = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Lit(pixels[y * kWidth + x]) && (x < r.left || x >= r.right || y < r.top || y >= r.bottom))
        ++n;
  return n;
}

int LitCount(const std::vector<DWORD>& pixels) {
  int n = 0;
  for (DWORD p : pixels) n += Lit(p);
  return n;
}

// Holds the shared device and the two fonts. The D3DX font is made from the same HFONT that GDI
// draws with, so differences in the pictures come from the drawing and not from the choice of
// font.
class FontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    device_ = new TestDevice;
    gdiFont_ = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "arial");
    // A failure is not reported here: font_ stays null and SetUp then stops each test with an
    // assertion.
    if (device_->ok() && gdiFont_) D3DXCreateFont(device_->get(), gdiFont_, &font_);
  }
  static void TearDownTestSuite() {
    // The font is released while its device still exists, and the HFONT goes last.
    if (font_) font_->Release();
    font_ = nullptr;
    delete device_;
    if (gdiFont_) DeleteObject(gdiFont_);
  }
  void SetUp() override {
    ASSERT_TRUE(device_->ok());
    ASSERT_NE(font_, nullptr);
  }

  IDirect3DDevice8* dev() { return device_->get(); }

  // The back buffer after drawing the text on black inside a scene of its own.
  std::vector<DWORD> Draw(const char* text, RECT rect, DWORD format, D3DCOLOR colour,
                          INT* height = nullptr, INT count = -1) {
    device_->Clear();
    dev()->BeginScene();
    // rect is this function's own copy, so a format that makes DrawText write to the rectangle
    // does not change the caller's.
    INT h = font_->DrawTextA(text, count, &rect, format, colour);
    dev()->EndScene();
    if (height) *height = h;
    return device_->ReadBack();
  }

  // GDI's own drawing of the same text in the same font, white on black.
  static std::vector<DWORD> DrawWithGdi(const char* text, RECT rect, DWORD format,
                                        INT* height = nullptr, HFONT font = nullptr) {
    std::vector<DWORD> pixels(kWidth * kHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = kWidth;
    // A negative height asks for rows from top to bottom, as in the back buffer; a positive one
    // would turn the picture upside down. At 32 bits per pixel the rows have no padding, so the
    // bitmap can be read as one flat array.
    bmi.bmiHeader.biHeight = -kHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, dib);
    HGDIOBJ oldFont = SelectObject(dc, font ? font : gdiFont_);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    INT h = DrawTextA(dc, text, -1, &rect, format);
    if (height) *height = h;
    // GDI may hold drawing calls back in a batch. They have to be carried out before the bitmap's
    // memory is read directly.
    GdiFlush();
    const DWORD* p = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = p[i] & 0x00FFFFFF;
    // The original objects go back into the DC first, because a bitmap that is still selected
    // cannot be deleted.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(dib);
    DeleteDC(dc);
    return pixels;
  }

  // Gives GDI's measured rectangle as the result and the text height through the pointer.
  // DT_CALCRECT draws nothing, so no bitmap has to be selected.
  static RECT GdiMeasure(const char* text, RECT rect, DWORD format, INT* height) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, gdiFont_);
    *height = DrawTextA(dc, text, -1, &rect, format | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    return rect;
  }

  static TestDevice* device_;
  static HFONT gdiFont_;
  static ID3DXFont* font_;
};

TestDevice* FontTest::device_ = nullptr;
HFONT FontTest::gdiFont_ = nullptr;
ID3DXFont* FontTest::font_ = nullptr;

// Pixels where our drawing and GDI's differ by more than a rounding step.
int Differences(const std::vector<DWORD>& ours, const std::vector<DWORD>& gdi, std::string* where) {
  int n = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    // Both pictures are white text on black, so one channel is enough to carry the coverage.
    int a = static_cast<int>(d3dx8test::Green(ours[i]));
    int b = static_cast<int>(d3dx8test::Green(gdi[i]));
    if (std::abs(a - b) > 2) {
      // The position is written for the first difference alone; with none, where stays as it was.
      if (n++ == 0)
        *where = "first at (" + std::to_string(i % kWidth) + ", " + std::to_string(i / kWidth) +
                 "): ours " + std::to_string(a) + ", GDI " + std::to_string(b);
    }
  }
  return n;
}

TEST_F(FontTest, DrawsTheTextWhereGdiDrawsIt) {
  struct Case {
    const char* name;
    const char* text;
    RECT rect;
    DWORD format;
  } cases[] = {
      {"top left", "Hello, World! gjpq @#%", {10, 20, 250, 120}, 0},
      {"line breaks", "first line\nsecond\r\nthird", {4, 3, 200, 100}, 0},
      {"clipped on every side", "Clipped at the edges", {30, 41, 80, 47}, 0},
      {"clipped below", "one\ntwo\nthree", {0, 0, 100, 20}, 0},
      {"no clipping", "Not clipped at all", {30, 40, 60, 46}, DT_NOCLIP},
      {"single line", "one\ntwo", {8, 8, 200, 100}, DT_SINGLELINE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    INT ours = 0, gdi = 0;
    std::vector<DWORD> drawn = Draw(c.text, c.rect, c.format, 0xFFFFFFFF, &ours);
    std::vector<DWORD> expected = DrawWithGdi(c.text, c.rect, c.format, &gdi);
    ASSERT_EQ(drawn.size(), expected.size());
    // Two empty pictures would also be equal, so some text must really be there.
    EXPECT_GT(LitCount(drawn), 20);
    std::string where;
    EXPECT_EQ(Differences(drawn, expected, &where), 0) << where;
    EXPECT_EQ(ours, gdi);
    // Without clipping the text has to leave its small rectangle, which shows that the flag had an
    // effect; otherwise not one lit pixel may lie outside.
    if (c.format & DT_NOCLIP)
      EXPECT_GT(LitOutside(drawn, c.rect), 0);
    else
      EXPECT_EQ(LitOutside(drawn, c.rect), 0);
  }
}

// The white drawing serves as a map of glyph coverage, from which the expected colour of each
// pixel in the tinted drawings is calculated.
TEST_F(FontTest, TheColourTintsTheGlyphsAndItsAlphaBlends) {
  const RECT rect = {12, 30, 250, 120};
  const char* text = "Tinted text 0123";
  std::vector<DWORD> white = Draw(text, rect, 0, 0xFFFFFFFF);
  struct Case {
    D3DCOLOR colour;
    DWORD scale;  // alpha
  } cases[] = {{0xFF30C060, 255}, {0xFFFF0000, 255}, {0x80FFFFFF, 0x80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    std::vector<DWORD> tinted = Draw(text, rect, 0, c.colour);
    int exact = 0, wrong = 0;
    for (size_t i = 0; i < white.size(); ++i) {
      // Coverage is scaled by alpha first and then by each colour channel. For 0xFF30C060 a
      // coverage of 128 gives red 48 * 128 / 255 = 24, green 96 and blue 48. The divisions round
      // down, hence the tolerance of 2 in the comparison.
      DWORD coverage = d3dx8test::Green(white[i]) * c.scale / 255;
      DWORD expected[3] = {(c.colour >> 16 & 0xFF) * coverage / 255,
                           (c.colour >> 8 & 0xFF) * coverage / 255, (c.colour & 0xFF) * coverage / 255};
      DWORD got[3] = {d3dx8test::Red(tinted[i]), d3dx8test::Green(tinted[i]),
                      d3dx8test::Blue(tinted[i])};
      bool same = true;
      for (int k = 0; k < 3; ++k) same = same && std::abs(int(got[k]) - int(expected[k])) <= 2;
      wrong += !same;
      // Coverage equals the scale only where the white text reached 255. For opaque colours such a
      // pixel must match the colour exactly; for the half transparent one it is just counted,
      // since blending with black gives 128 and not 255.
      exact += coverage == c.scale && (tinted[i] == (c.colour & 0x00FFFFFF) || c.scale != 255);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(exact, 10) << "fully covered pixels carry the colour itself";
  }
}

TEST_F(FontTest, CalcRectMeasuresLikeGdiAndDrawsNothing) {
  const char* texts[] = {"Hello", "two\nlines", "a\r\nb\rc", "trailing break\n",
                         "\n\n", "tab\there", "Wide WWW and narrow iii"};
  for (DWORD format : {DWORD(0), DWORD(DT_SINGLELINE)}) {
    for (const char* text : texts) {
      SCOPED_TRACE(std::string("\"") + text + "\" format " + std::to_string(format));
      // The start rectangle is one pixel wide and high, so a correct result cannot be a leftover
      // of the input. Its left and top must stay at 7 and 9.
      const RECT start = {7, 9, 8, 10};
      INT gdiHeight = 0;
      RECT expected = GdiMeasure(text, start, format, &gdiHeight);
      RECT rect = start;
      device_->Clear();
      dev()->BeginScene();
      INT height = font_->DrawTextA(text, -1, &rect, format | DT_CALCRECT, 0xFFFFFFFF);
      dev()->EndScene();
      EXPECT_EQ(height, gdiHeight);
      EXPECT_EQ(rect.left, expected.left);
      EXPECT_EQ(rect.top, expected.top);
      EXPECT_EQ(rect.right, expected.right);
      EXPECT_EQ(rect.bottom, expected.bottom);
      EXPECT_EQ(LitCount(device_->ReadBack()), 0);
    }
  }
  // GDI is not consistent here; ours treats empty text as one empty line, as a single
  // GDI line does, drawn or measured.
  RECT empty = {7, 9, 50, 50};
  INT lineHeight = 0;
  GdiMeasure("x", empty, 0, &lineHeight);
  EXPECT_EQ(font_->DrawTextA("", -1, &empty, DT_CALCRECT, 0xFFFFFFFF), lineHeight);
  // The width of empty text is 0, so right moves back to left, while the bottom lies one line
  // below the top. The drawing that follows uses this collapsed rectangle and must still report
  // one line.
  EXPECT_EQ(empty.right, 7);
  EXPECT_EQ(empty.bottom, 9 + lineHeight);
  INT drawn = 0;
  EXPECT_EQ(LitCount(Draw("", empty, 0, 0xFFFFFFFF, &drawn)), 0);
  EXPECT_EQ(drawn, lineHeight);
}

TEST_F(FontTest, CountLimitsTheTextAndTheWideFormDrawsTheSame) {
  const RECT rect = {10, 10, 250, 120};
  std::vector<DWORD> he = Draw("He", rect, 0, 0xFFFFFFFF);
  // A count of 2 must leave out "llo" completely, so the whole picture is compared with that of
  // "He".
  EXPECT_EQ(Draw("Hello", rect, 0, 0xFFFFFFFF, nullptr, 2), he);
  // A count past the terminator stops at the terminator.
  EXPECT_EQ(Draw("He", rect, 0, 0xFFFFFFFF, nullptr, 400), he);

  std::vector<DWORD> narrow = Draw("Wide and narrow", rect, 0, 0xFFFFFFFF);
  RECT r = rect;
  device_->Clear();
  dev()->BeginScene();
  EXPECT_GT(font_->DrawTextW(L"Wide and narrow", -1, &r, 0, 0xFFFFFFFF), 0);
  dev()->EndScene();
  EXPECT_EQ(device_->ReadBack(), narrow);
}

TEST_F(FontTest, RestoresTheCallersState) {
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(dev()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  d3dx8test::SetCallerState(dev(), texture);
  d3dx8test::StateSnapshot before = d3dx8test::TakeSnapshot(dev());
  RECT rect = {0, 0, 100, 100};
  dev()->BeginScene();
  EXPECT_GT(font_->DrawTextA("state", -1, &rect, 0, 0xFFFFFFFF), 0);
  // A single DrawText has to save and restore the state itself. Between Begin and End the
  // restoring is due at End, so that snapshot is taken after it.
  EXPECT_TRUE(d3dx8test::TakeSnapshot(dev()) == before) << "after DrawText on its own";
  ASSERT_EQ(font_->Begin(), D3D_OK);
  EXPECT_GT(font_->DrawTextA("one", -1, &rect, 0, 0xFFFFFFFF), 0);
  EXPECT_GT(font_->DrawTextA("two", -1, &rect, DT_NOCLIP, 0xFFFF0000), 0);
  ASSERT_EQ(font_->End(), D3D_OK);
  dev()->EndScene();
  EXPECT_TRUE(d3dx8test::TakeSnapshot(dev()) == before) << "after Begin, DrawText, End";
  // The pair was already closed above, so a second End without a Begin is refused.
  EXPECT_EQ(font_->End(), D3DERR_INVALIDCALL);
  // The shared device would otherwise go on holding a reference to the texture.
  dev()->SetTexture(0, nullptr);
  texture->Release();
}

TEST_F(FontTest, TextDrawnAgainComesOutAsDrawnAfreshWhateverWasDrawnBetween) {
  // The font keeps the quads of the texts it drew last; six different draws here, more than it
  // keeps, each compared with a font that has never drawn anything before.
  const RECT a = {10, 20, 250, 120}, b = {40, 60, 250, 120};
  std::string longLine(300, 'x');
  struct Case {
    std::string text;
    RECT rect;
    DWORD format;
    D3DCOLOR colour;
  };
  // The second to fifth cases differ from the first in one thing each: text, colour, rectangle or
  // format. A kept text that was looked up without comparing one of them would show the wrong
  // picture.
  const Case cases[] = {
      {"59.94", a, 0, 0xFFFFFFFF},      {"60.01", a, 0, 0xFFFFFFFF}, {"59.94", a, 0, 0xFFFF0000},
      {"59.94", b, 0, 0xFFFFFFFF},      {"59.94", a, DT_NOCLIP, 0xFFFFFFFF},
      {longLine, a, DT_NOCLIP, 0xFFFFFFFF},  // more glyphs than one batch
  };
  // From the second round on, a text returns after the other five have been drawn, so it may have
  // been dropped in between.
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text.substr(0, 8) + " round " + std::to_string(round));
      ID3DXFont* fresh = nullptr;
      ASSERT_EQ(D3DXCreateFont(dev(), gdiFont_, &fresh), D3D_OK);
      RECT r = c.rect;
      device_->Clear();
      dev()->BeginScene();
      INT expectedHeight = fresh->DrawTextA(c.text.c_str(), -1, &r, c.format, c.colour);
      dev()->EndScene();
      std::vector<DWORD> expected = device_->ReadBack();
      fresh->Release();
      INT height = 0;
      // Compared without a tolerance, because both pictures come from the same kind of font on the
      // same device.
      EXPECT_EQ(Draw(c.text.c_str(), c.rect, c.format, c.colour, &height), expected);
      EXPECT_EQ(height, expectedHeight);
    }
  }
  // Blanks draw nothing and still count their line.
  INT height = 0, lineHeight = 0;
  GdiMeasure("x", a, 0, &lineHeight);
  EXPECT_EQ(LitCount(Draw("   ", a, 0, 0xFFFFFFFF, &height)), 0);
  EXPECT_EQ(height, lineHeight);
}

// The order is fixed by Direct3D 8: a device cannot be reset while resources in the default pool
// exist, so the font lets go first and rebuilds after the reset. In between, DrawText draws
// nothing and returns 0.
TEST_F(FontTest, LostDevicePairSurvivesAReset) {
  const RECT rect = {10, 20, 250, 120};
  std::vector<DWORD> before = Draw("After a reset", rect, 0, 0xFFFFFFFF);
  ASSERT_EQ(font_->OnLostDevice(), D3D_OK);
  INT height = -1;
  Draw("lost", rect, 0, 0xFFFFFFFF, &height);
  EXPECT_EQ(height, 0);
  ASSERT_EQ(device_->Reset(), D3D_OK);
  ASSERT_EQ(font_->OnResetDevice(), D3D_OK);
  EXPECT_EQ(Draw("After a reset", rect, 0, 0xFFFFFFFF), before);
}

TEST_F(FontTest, LargeFontsWorkUpToTheAtlasLimit) {
  // TRUE is the italic flag. Slanted bold glyphs reach beyond their own cells, so cutting them at
  // the cell's edge would show up against GDI's picture.
  HFONT large = CreateFontA(60, 0, 0, 0, FW_BOLD, TRUE, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "arial");
  ID3DXFont* font = nullptr;
  ASSERT_EQ(D3DXCreateFont(dev(), large, &font), D3D_OK);
  const RECT rect = {3, 4, 250, 120};
  RECT r = rect;
  device_->Clear();
  dev()->BeginScene();
  INT height = font->DrawTextA("Big Wj", -1, &r, 0, 0xFFFFFFFF);
  dev()->EndScene();
  std::vector<DWORD> drawn = device_->ReadBack();
  INT gdiHeight = 0;
  std::vector<DWORD> expected = DrawWithGdi("Big Wj", rect, 0, &gdiHeight, large);
  std::string where;
  // Bold italic: glyphs overhang into their neighbours' cells.
  EXPECT_EQ(Differences(drawn, expected, &where), 0) << where;
  EXPECT_EQ(height, gdiHeight);
  font->Release();
  DeleteObject(large);

  HFONT huge = CreateFontA(600, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "arial");
  // The dummy value shows that a failed creation sets the result to null and does not leave the
  // caller with an old pointer.
  font = reinterpret_cast<ID3DXFont*>(1);
  EXPECT_TRUE(FAILED(D3DXCreateFont(dev(), huge, &font)));
  EXPECT_EQ(font, nullptr);
  DeleteObject(huge);
}

TEST_F(FontTest, InterfaceAndBadArguments) {
  IDirect3DDevice8* device = nullptr;
  ASSERT_EQ(font_->GetDevice(&device), D3D_OK);
  EXPECT_EQ(device, dev());
  device->Release();
  LOGFONTA lf{};
  ASSERT_EQ(font_->GetLogFont(&lf), D3D_OK);
  EXPECT_EQ(lf.lfHeight, 12);
  EXPECT_STREQ(lf.lfFaceName, "arial");

  ID3DXFont* font = reinterpret_cast<ID3DXFont*>(1);
  EXPECT_EQ(D3DXCreateFont(nullptr, gdiFont_, &font), D3DERR_INVALIDCALL);
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(D3DXCreateFont(dev(), nullptr, &font), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXCreateFont(dev(), gdiFont_, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXCreateFontIndirect(dev(), nullptr, &font), D3DERR_INVALIDCALL);

  // The copy outlives the caller's HFONT.
  HFONT temporary = CreateFontA(20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "arial");
  ASSERT_EQ(D3DXCreateFont(dev(), temporary, &font), D3D_OK);
  DeleteObject(temporary);
  RECT rect = {0, 0, 100, 100};
  dev()->BeginScene();
  // A positive height in CreateFont is that of the character cell, so one line measures at least
  // 20.
  EXPECT_GE(font->DrawTextA("Bold", -1, &rect, 0, 0xFFFFFFFF), 20);
  dev()->EndScene();
  EXPECT_EQ(font->Release(), 0u);

  // Missing text or a missing rectangle is answered with a height of 0, even outside a scene.
  EXPECT_EQ(font_->DrawTextA(nullptr, -1, &rect, 0, 0xFFFFFFFF), 0);
  EXPECT_EQ(font_->DrawTextA("text", -1, nullptr, 0, 0xFFFFFFFF), 0);
}

}  // namespace
