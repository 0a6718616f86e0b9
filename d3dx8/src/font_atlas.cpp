/*
 * Measures, packs, rasterises and uploads the characters 1 to 255 of a GDI font. Build fills in
 * cell widths and the line height first, because Pack reads both to place the cells at a trial
 * atlas width. Once a size is settled, the glyphs are drawn into a DIB, reduced to one coverage
 * byte per pixel and handed to Upload, which relies on width_ and height_ being set. The finished
 * texture is white, with the glyph shapes in its alpha channel.
 */
#include "font_atlas.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kPadding = 1;  // keeps neighbouring cells out of each other's edge texels
// Character 0 is skipped by the loops, so its glyph and advance keep their zero defaults and it
// draws nothing.
constexpr int kFirstChar = 1;
// Every glyph of fonts up to about 170 pixels fits; larger ones fail instead of asking for
// hundreds of megabytes of DIB and texture.
constexpr DWORD kMaxAtlasSize = 2048;

// Rounds up: 0 and 1 give 1, 128 stays 128, 129 gives 256.
int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// A memory DC with the font selected, released on every path.
class FontDc {
 public:
  explicit FontDc(HFONT font) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_) old_ = SelectObject(dc_, font);
  }
  // GDI will not delete a font that is still selected into a DC, so the old one goes back before
  // the DC is destroyed.
  ~FontDc() {
    if (!dc_) return;
    if (old_) SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  // Null if either creating the DC or selecting the font failed, so one check covers both.
  HDC get() const { return old_ ? dc_ : nullptr; }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

GlyphAtlas::~GlyphAtlas() {
  if (texture_) texture_->Release();
}

// Fills rows of equal height from left to right. Positions are overwritten on each call, so Build
// can retry with a wider atlas after a failure.
bool GlyphAtlas::Pack(int atlasWidth, int* usedHeight) {
  int x = 0, y = 0;
  for (int c = kFirstChar; c < 256; ++c) {
    Glyph& g = glyphs_[c];
    if (g.width == 0) continue;
    if (g.width + kPadding > atlasWidth) return false;
    // The padding counts towards the fit: at atlas width 128 with x at 100, a 27 pixel cell still
    // fits and a 28 pixel one starts a new row.
    if (x + g.width + kPadding > atlasWidth) {
      x = 0;
      y += lineHeight_ + kPadding;
    }
    g.x = x;
    g.y = y;
    x += g.width + kPadding;
  }
  *usedHeight = y + lineHeight_ + kPadding;
  return true;
}

HRESULT GlyphAtlas::Build(IDirect3DDevice8* device, HFONT font) {
  D3DCAPS8 caps{};
  if (FAILED(device->GetDeviceCaps(&caps))) return D3DERR_INVALIDCALL;
  int maxWidth = static_cast<int>(std::min(caps.MaxTextureWidth, kMaxAtlasSize));
  int maxHeight = static_cast<int>(std::min(caps.MaxTextureHeight, kMaxAtlasSize));

  FontDc dc(font);
  if (!dc.get()) return E_FAIL;
  TEXTMETRICA tm{};
  if (!GetTextMetricsA(dc.get(), &tm) || tm.tmHeight <= 0 || tm.tmHeight > maxHeight)
    return E_FAIL;
  lineHeight_ = tm.tmHeight;

  for (int c = kFirstChar; c < 256; ++c) {
    ABC abc{};
    int a, b, advance;
    // ABC widths exist for TrueType fonts; others fall back to the plain character width, with no
    // overhang.
    if (GetCharABCWidthsA(dc.get(), c, c, &abc)) {
      a = abc.abcA;
      b = static_cast<int>(abc.abcB);
      advance = abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
    } else {
      INT w = 0;
      if (!GetCharWidth32A(dc.get(), c, c, &w)) return E_FAIL;
      a = 0;
      b = w;
      advance = w;
    }
    // The cell spans the ink and the advance, so overhanging glyphs are not cut off.
    int left = std::min(0, a);
    int right = std::max(advance, a + b);
    Glyph& g = glyphs_[c];
    g.left = left;
    g.width = std::max(0, right - left);
    g.advance = advance;
    advances_[c] = advance;
  }

  int usedHeight = 0;
  int atlasWidth = 128;
  // Doubles the width until the rounded height is no larger than it. A used height of 200 at width
  // 128 rounds to 256, so 256 is tried next. At the last possible width a taller atlas is accepted
  // if its used height is within the limit.
  for (;; atlasWidth *= 2) {
    if (atlasWidth > maxWidth) return E_OUTOFMEMORY;
    if (!Pack(atlasWidth, &usedHeight)) continue;
    if (NextPowerOfTwo(usedHeight) <= atlasWidth) break;
    if (atlasWidth * 2 > maxWidth && usedHeight <= maxHeight) break;
  }
  width_ = atlasWidth;
  height_ = NextPowerOfTwo(usedHeight);

  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
  bmi.bmiHeader.biWidth = width_;
  bmi.bmiHeader.biHeight = -height_;  // top-down rows
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc.get(), &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib || !bits) {
    if (dib) DeleteObject(dib);
    return E_OUTOFMEMORY;
  }
  HGDIOBJ oldBitmap = SelectObject(dc.get(), dib);
  std::fill_n(static_cast<DWORD*>(bits), static_cast<size_t>(width_) * height_, 0u);
  SetTextColor(dc.get(), RGB(255, 255, 255));
  SetBkMode(dc.get(), TRANSPARENT);
  SetTextAlign(dc.get(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
  for (int c = kFirstChar; c < 256; ++c) {
    const Glyph& g = glyphs_[c];
    if (g.width == 0) continue;
    char ch = static_cast<char>(c);
    // Clipped to its own cell: GDI may paint a little outside the box ABC reports.
    RECT cell = {g.x, g.y, g.x + g.width, g.y + lineHeight_};
    // The pen is shifted by -left so that overhanging ink starts inside the cell: with left -2 and
    // g.x 10, the pen stands at 12.
    ExtTextOutA(dc.get(), g.x - g.left, g.y, ETO_CLIPPED, &cell, &ch, 1, nullptr);
  }
  // GDI batches its drawing; the batch must be finished before the DIB's memory is read directly.
  GdiFlush();

  // White text on black: the brightest channel is the glyph's coverage.
  std::vector<BYTE> coverage(static_cast<size_t>(width_) * height_);
  const BYTE* pixel = static_cast<const BYTE*>(bits);
  for (size_t i = 0; i < coverage.size(); ++i, pixel += 4)
    coverage[i] = std::max({pixel[0], pixel[1], pixel[2]});
  // The DIB has to be deselected before it can be deleted; its pixels are already copied into
  // coverage.
  SelectObject(dc.get(), oldBitmap);
  DeleteObject(dib);

  return Upload(device, coverage.data());
}

HRESULT GlyphAtlas::Upload(IDirect3DDevice8* device, const BYTE* coverage) {
  D3DFORMAT format = D3DFMT_A8R8G8B8;
  IDirect3DTexture8* texture = nullptr;
  HRESULT hr = device->CreateTexture(width_, height_, 1, 0, format, D3DPOOL_MANAGED, &texture);
  // Without a 32-bit texture, 16 bits with 4 bits of alpha will do.
  if (FAILED(hr)) {
    format = D3DFMT_A4R4G4B4;
    hr = device->CreateTexture(width_, height_, 1, 0, format, D3DPOOL_MANAGED, &texture);
    if (FAILED(hr)) return hr;
  }
  D3DLOCKED_RECT locked{};
  hr = texture->LockRect(0, &locked, nullptr, 0);
  if (FAILED(hr)) {
    texture->Release();
    return hr;
  }
  for (int y = 0; y < height_; ++y) {
    const BYTE* src = coverage + static_cast<size_t>(y) * width_;
    // Rows are stepped by Pitch, which may be larger than the row's pixels.
    BYTE* row = static_cast<BYTE*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
    if (format == D3DFMT_A8R8G8B8) {
      DWORD* dst = reinterpret_cast<DWORD*>(row);
      for (int x = 0; x < width_; ++x) dst[x] = (DWORD(src[x]) << 24) | 0x00FFFFFFu;
    } else {
      WORD* dst = reinterpret_cast<WORD*>(row);
      // Rounds 0..255 to 0..15: 255 gives 15, 128 gives 8, and 8 gives 0.
      for (int x = 0; x < width_; ++x) dst[x] = WORD(((src[x] * 15 + 127) / 255) << 12 | 0x0FFF);
    }
  }
  texture->UnlockRect(0);
  // The previous texture is let go once its replacement is filled, so a failed upload leaves it in
  // place.
  if (texture_) texture_->Release();
  texture_ = texture;
  return D3D_OK;
}
