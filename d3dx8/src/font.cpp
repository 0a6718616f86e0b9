#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "com_object.h"
#include "d3dx8core.h"
#include "font_atlas.h"
#include "font_layout.h"
#include "font_vertex_cache.h"
#include "sprite_render_state.h"

// {3C5FCF5F-48A1-4487-88F6-110E3518E2F0}
EXTERN_C const GUID IID_ID3DXFont = {
    0x3c5fcf5f, 0x48a1, 0x4487, {0x88, 0xf6, 0x11, 0x0e, 0x35, 0x18, 0xe2, 0xf0}};

namespace {

constexpr size_t kBatchGlyphs = FontVertexCache::kMaxGlyphs;
constexpr size_t kVerticesPerGlyph = FontVertexCache::kVerticesPerGlyph;  // two triangles of a list

class Font final : public ComObject<ID3DXFont, IID_ID3DXFont> {
 public:
  Font(IDirect3DDevice8* device, const LOGFONTA& logFont)
      : device_(device), logFont_(logFont), state_(D3DTEXF_POINT, kBatchGlyphs * kVerticesPerGlyph) {
    device_->AddRef();
    vertices_.resize(kBatchGlyphs * kVerticesPerGlyph);
  }
  ~Font() {
    cache_.Release();
    state_.Release(device_);
    if (font_) DeleteObject(font_);
    device_->Release();
  }

  HRESULT Init() {
    LOGFONTA upright = logFont_;
    // Glyph cells are laid out on a horizontal baseline only.
    upright.lfEscapement = 0;
    upright.lfOrientation = 0;
    font_ = CreateFontIndirectA(&upright);
    if (!font_) return E_FAIL;
    HRESULT hr = atlas_.Build(device_, font_);
    if (FAILED(hr)) return hr;
    cache_.Create(device_);
    return state_.Create(device_);
  }


  HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** device) override {
    if (!device) return D3DERR_INVALIDCALL;
    device_->AddRef();
    *device = device_;
    return D3D_OK;
  }
  HRESULT STDMETHODCALLTYPE GetLogFont(LOGFONTA* logFont) override {
    if (!logFont) return D3DERR_INVALIDCALL;
    *logFont = logFont_;
    return D3D_OK;
  }

  HRESULT STDMETHODCALLTYPE Begin() override {
    if (begun_) return D3D_OK;
    HRESULT hr = state_.Save(device_);
    if (FAILED(hr)) return hr;
    device_->SetTexture(0, atlas_.texture());
    begun_ = true;
    return D3D_OK;
  }
  HRESULT STDMETHODCALLTYPE End() override {
    if (!begun_) return D3DERR_INVALIDCALL;
    begun_ = false;
    return state_.Restore(device_);
  }

  INT STDMETHODCALLTYPE DrawTextA(LPCSTR text, INT count, LPRECT rect, DWORD format,
                                  D3DCOLOR colour) override {
    if (!text || !rect) return 0;
    // Never reads past a terminator, even when the count says there is more.
    size_t length = count < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(count));
    return DrawBytes(reinterpret_cast<const unsigned char*>(text), length, rect, format, colour);
  }

  INT STDMETHODCALLTYPE DrawTextW(LPCWSTR text, INT count, LPRECT rect, DWORD format,
                                  D3DCOLOR colour) override {
    if (!text || !rect) return 0;
    size_t length = count < 0 ? std::wcslen(text) : wcsnlen(text, static_cast<size_t>(count));
    if (length == 0) return DrawBytes(nullptr, 0, rect, format, colour);
    if (length > 0x7FFFFFFF / 2) return 0;
    int wide = static_cast<int>(length);
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return 0;
    if (narrow_.size() < static_cast<size_t>(bytes)) narrow_.resize(bytes);
    WideCharToMultiByte(CP_ACP, 0, text, wide, &narrow_[0], bytes, nullptr, nullptr);
    return DrawBytes(reinterpret_cast<const unsigned char*>(narrow_.data()), bytes, rect, format,
                     colour);
  }

  HRESULT STDMETHODCALLTYPE OnLostDevice() override {
    if (begun_) End();
    state_.Release(device_);
    return D3D_OK;
  }
  HRESULT STDMETHODCALLTYPE OnResetDevice() override { return state_.Create(device_); }

 private:
  INT DrawBytes(const unsigned char* text, size_t length, LPRECT rect, DWORD format,
                D3DCOLOR colour) {
    bool singleLine = (format & DT_SINGLELINE) != 0;
    if (format & DT_CALCRECT) {
      TextExtent extent = MeasureText(text, length, singleLine, atlas_.advances());
      rect->right = rect->left + extent.width;
      rect->bottom = rect->top + extent.lines * atlas_.lineHeight();
      return extent.lines * atlas_.lineHeight();
    }
    // Like a single GDI line, empty text is one empty line.
    if (length == 0) return atlas_.lineHeight();
    // Without the state block nothing can be drawn (a lost device): as a failed Begin.
    if (!begun_ && !state_.ready()) return 0;

    const bool ownScope = !begun_;
    const FontVertexCache::Key key{text, length, *rect, format, colour};
    int entry = cache_.Find(key);
    if (entry < 0) {
      // Full batches go out as they fill; a text that fits one batch waits, to be kept.
      int lines = 0;
      bool drawn = true, sent = false;
      size_t left = LayOut(text, length, *rect, singleLine, (format & DT_NOCLIP) == 0, colour, &lines,
                           [&](size_t glyphs) {
                             sent = true;
                             drawn = Send(glyphs, ownScope) && drawn;
                           });
      // Text that shows no glyph (blanks) leaves the device alone.
      if (!sent && left == 0) return lines * atlas_.lineHeight();
      if (!sent) entry = cache_.Store(key, vertices_.data(), left, lines);
      if (entry < 0) {
        drawn = Send(left, ownScope) && drawn;
        if (ownScope && begun_) End();
        return drawn ? lines * atlas_.lineHeight() : 0;
      }
    }
    if (ownScope && FAILED(Begin())) return 0;
    const bool drawn = SUCCEEDED(cache_.Draw(device_, entry));
    if (ownScope) End();
    return drawn ? cache_.lines(entry) * atlas_.lineHeight() : 0;
  }

  // Lays the text out into vertices_ the way GDI places it, handing every full batch to
  // flush(glyphs); returns the glyphs left in vertices_, and the lines laid out in *lines.
  template <typename Flush>
  size_t LayOut(const unsigned char* text, size_t length, const RECT& box, bool singleLine, bool clip,
                D3DCOLOR colour, int* lines, Flush flush) {
    size_t pos = 0, queued = 0;
    *lines = 0;
    TextLine line;
    while (NextTextLine(text, length, singleLine, atlas_.advances(), &pos, &line)) {
      int top = box.top + *lines * atlas_.lineHeight();
      // As GDI does, lines that start below a clipping box are neither drawn nor counted.
      if (clip && top >= box.bottom) break;
      ++*lines;
      int pen = box.left;
      for (size_t i = line.start; i < line.start + line.length; ++i) {
        const Glyph& g = atlas_.glyph(text[i]);
        if (g.width > 0 && QueueGlyph(g, pen, top, clip, box, colour, queued)) ++queued;
        pen += g.advance;
        if (queued == kBatchGlyphs) {
          flush(queued);
          queued = 0;
        }
      }
    }
    return queued;
  }

  // Draws the first glyphs of vertices_ through the sprite state's own buffer, beginning the
  // font's own scope first when the caller has not.
  bool Send(size_t glyphs, bool ownScope) {
    if (glyphs == 0) return true;
    if (ownScope && !begun_ && FAILED(Begin())) return false;
    return SUCCEEDED(state_.Draw(device_, D3DPT_TRIANGLELIST, static_cast<UINT>(glyphs * 2), vertices_.data(),
                                 static_cast<UINT>(glyphs * kVerticesPerGlyph)));
  }

  // Writes the glyph's two triangles at slot `index`; false when clipping leaves nothing.
  bool QueueGlyph(const Glyph& g, int pen, int top, bool clip, const RECT& box, D3DCOLOR colour,
                  size_t index) {
    int x0 = pen + g.left, x1 = x0 + g.width;
    int y0 = top, y1 = top + atlas_.lineHeight();
    int cx0 = x0, cx1 = x1, cy0 = y0, cy1 = y1;
    if (clip) {
      cx0 = std::max<int>(x0, box.left);
      cx1 = std::min<int>(x1, box.right);
      cy0 = std::max<int>(y0, box.top);
      cy1 = std::min<int>(y1, box.bottom);
      if (cx0 >= cx1 || cy0 >= cy1) return false;
    }
    float du = 1.0f / atlas_.width(), dv = 1.0f / atlas_.height();
    float u0 = (g.x + (cx0 - x0)) * du, u1 = (g.x + (cx1 - x0)) * du;
    float v0 = (g.y + (cy0 - y0)) * dv, v1 = (g.y + (cy1 - y0)) * dv;
    // Pixel centres sit on integer coordinates: the half-pixel shift maps texels 1:1.
    float left = cx0 - 0.5f, right = cx1 - 0.5f, upper = cy0 - 0.5f, lower = cy1 - 0.5f;
    SpriteVertex* v = &vertices_[index * kVerticesPerGlyph];
    v[0] = {left, upper, 0.0f, 1.0f, colour, u0, v0};
    v[1] = {right, upper, 0.0f, 1.0f, colour, u1, v0};
    v[2] = {left, lower, 0.0f, 1.0f, colour, u0, v1};
    v[3] = v[1];
    v[4] = {right, lower, 0.0f, 1.0f, colour, u1, v1};
    v[5] = v[2];
    return true;
  }

  IDirect3DDevice8* device_;
  LOGFONTA logFont_;
  HFONT font_ = nullptr;
  GlyphAtlas atlas_;
  SpriteRenderState state_;
  FontVertexCache cache_;
  bool begun_ = false;
  std::vector<SpriteVertex> vertices_;
  std::string narrow_;  // DrawTextW's text in the font's code page, kept to avoid reallocating
};

}  // namespace

HRESULT WINAPI D3DXCreateFontIndirect(IDirect3DDevice8* device, const LOGFONTA* logFont,
                                      LPD3DXFONT* out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (!device || !logFont) return D3DERR_INVALIDCALL;
  Font* font = new (std::nothrow) Font(device, *logFont);
  if (!font) return E_OUTOFMEMORY;
  HRESULT hr = font->Init();
  if (FAILED(hr)) {
    font->Release();
    return hr;
  }
  *out = font;
  return D3D_OK;
}

HRESULT WINAPI D3DXCreateFont(IDirect3DDevice8* device, HFONT font, LPD3DXFONT* out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  LOGFONTA logFont{};
  if (!device || !font || GetObjectA(font, sizeof(logFont), &logFont) != sizeof(logFont))
    return D3DERR_INVALIDCALL;
  return D3DXCreateFontIndirect(device, &logFont, out);
}
