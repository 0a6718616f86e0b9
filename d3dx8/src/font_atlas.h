#pragma once
// Every character 1..255 of a GDI font, rasterised by GDI once and kept in one texture.
#include <d3d8.h>

struct Glyph {
  int left = 0;     // the cell's left edge relative to the pen (negative for overhangs)
  int width = 0;    // the cell's width in pixels; 0 draws nothing
  int advance = 0;  // how far the pen moves, as GDI measures text
  int x = 0, y = 0; // the cell's top-left corner in the atlas
};

class GlyphAtlas {
 public:
  GlyphAtlas() = default;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;
  ~GlyphAtlas();

  // The texture lives in the managed pool and so survives a device reset.
  HRESULT Build(IDirect3DDevice8* device, HFONT font);

  const Glyph& glyph(unsigned char c) const { return glyphs_[c]; }
  const int* advances() const { return advances_; }
  int lineHeight() const { return lineHeight_; }
  int width() const { return width_; }
  int height() const { return height_; }
  IDirect3DTexture8* texture() const { return texture_; }

 private:
  bool Pack(int atlasWidth, int* usedHeight);
  HRESULT Upload(IDirect3DDevice8* device, const BYTE* coverage);

  Glyph glyphs_[256];
  int advances_[256] = {};
  int lineHeight_ = 0;
  int width_ = 0, height_ = 0;
  IDirect3DTexture8* texture_ = nullptr;
};
