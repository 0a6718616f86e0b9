#pragma once
// The glyph quads of the last few texts a font drew, kept in one managed vertex buffer. An
// overlay draws the same text frame after frame (a frame counter changes once a second): from
// here it is neither laid out again nor sent to the device again, only drawn.
#include <d3d8.h>

#include <cstddef>

#include "sprite_render_state.h"

class FontVertexCache {
 public:
  static constexpr size_t kEntries = 4;
  static constexpr size_t kMaxGlyphs = 256;  // per entry
  static constexpr size_t kMaxText = 256;    // bytes of text per entry
  static constexpr size_t kVerticesPerGlyph = 6;

  // What decides the quads: a text is found again only when every one of these is the same.
  struct Key {
    const unsigned char* text;
    size_t length;
    RECT rect;
    DWORD format;
    D3DCOLOR colour;
  };

  FontVertexCache() = default;
  FontVertexCache(const FontVertexCache&) = delete;
  FontVertexCache& operator=(const FontVertexCache&) = delete;
  ~FontVertexCache() { Release(); }

  // The managed pool keeps the buffer through a device reset. Without a buffer nothing is
  // cached and the font sends its vertices with every draw, as before.
  void Create(IDirect3DDevice8* device);
  void Release();

  // The entry drawn for exactly this key, or -1.
  int Find(const Key& key);
  // Keeps glyphs quads (glyphs <= kMaxGlyphs) and the line count under key, in place of the
  // entry used longest ago; -1 when the key cannot be kept (too long, no buffer, lock failed).
  int Store(const Key& key, const SpriteVertex* vertices, size_t glyphs, int lines);
  int lines(int entry) const { return entries_[entry].lines; }
  // Sets the buffer as stream 0 and draws the entry's quads.
  HRESULT Draw(IDirect3DDevice8* device, int entry) const;

 private:
  struct Entry {
    bool used = false;
    unsigned char text[kMaxText];
    size_t length = 0;
    RECT rect{};
    DWORD format = 0;
    D3DCOLOR colour = 0;
    size_t glyphs = 0;
    int lines = 0;
    unsigned lastUse = 0;
  };

  IDirect3DVertexBuffer8* buffer_ = nullptr;
  Entry entries_[kEntries];
  unsigned uses_ = 0;
};
