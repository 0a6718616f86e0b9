/*
 * Keeps finished glyph vertices in fixed slots of one vertex buffer, one slot per entry. A caller
 * tries Find, calls Store on a miss, and passes the index from either to Draw. The counter uses_
 * stamps entries on both paths, and Store evicts the one with the lowest stamp.
 */
#include "font_vertex_cache.h"

#include <cstring>

namespace {

constexpr UINT kEntryBytes =
    static_cast<UINT>(FontVertexCache::kMaxGlyphs * FontVertexCache::kVerticesPerGlyph * sizeof(SpriteVertex));

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void FontVertexCache::Create(IDirect3DDevice8* device) {
  if (buffer_) return;
  IDirect3DVertexBuffer8* buffer = nullptr;
  if (SUCCEEDED(device->CreateVertexBuffer(kEntryBytes * kEntries, D3DUSAGE_WRITEONLY, kSpriteVertexFvf,
                                           D3DPOOL_MANAGED, &buffer))) {
    buffer_ = buffer;
  }
}

void FontVertexCache::Release() {
  if (buffer_) buffer_->Release();
  buffer_ = nullptr;
  for (Entry& e : entries_) e.used = false;
}

// Lengths are compared before the bytes, so memcmp stays within the stored text. A hit renews the
// entry's stamp.
int FontVertexCache::Find(const Key& key) {
  for (size_t i = 0; i < kEntries; ++i) {
    Entry& e = entries_[i];
    if (e.used && e.length == key.length && e.format == key.format && e.colour == key.colour &&
        SameRect(e.rect, key.rect) && std::memcmp(e.text, key.text, key.length) == 0) {
      e.lastUse = ++uses_;
      return static_cast<int>(i);
    }
  }
  return -1;
}

int FontVertexCache::Store(const Key& key, const SpriteVertex* vertices, size_t glyphs, int lines) {
  if (!buffer_ || key.length > kMaxText || glyphs == 0 || glyphs > kMaxGlyphs) return -1;
  // Entries not yet filled have stamp 0 and are therefore taken before one in use is evicted.
  size_t oldest = 0;
  for (size_t i = 1; i < kEntries; ++i) {
    if (entries_[i].lastUse < entries_[oldest].lastUse) oldest = i;
  }
  Entry& e = entries_[oldest];
  // Unmarked before the lock: if that fails, the entry cannot be found half replaced.
  e.used = false;
  const UINT bytes = static_cast<UINT>(glyphs * kVerticesPerGlyph * sizeof(SpriteVertex));
  BYTE* data = nullptr;
  if (FAILED(buffer_->Lock(static_cast<UINT>(oldest) * kEntryBytes, bytes, &data, 0)) || !data) return -1;
  std::memcpy(data, vertices, bytes);
  buffer_->Unlock();
  std::memcpy(e.text, key.text, key.length);
  e.length = key.length;
  e.rect = key.rect;
  e.format = key.format;
  e.colour = key.colour;
  e.glyphs = glyphs;
  e.lines = lines;
  e.lastUse = ++uses_;
  e.used = true;
  return static_cast<int>(oldest);
}

// Expects an index from Find or Store, and leaves vertex shader, texture and render states to the
// caller.
HRESULT FontVertexCache::Draw(IDirect3DDevice8* device, int entry) const {
  const Entry& e = entries_[entry];
  HRESULT hr = device->SetStreamSource(0, buffer_, sizeof(SpriteVertex));
  if (FAILED(hr)) return hr;
  // Slots have a fixed size whatever they hold: entry 2 starts at vertex 2 * 256 * 6 = 3072.
  const UINT first = static_cast<UINT>(static_cast<size_t>(entry) * kMaxGlyphs * kVerticesPerGlyph);
  return device->DrawPrimitive(D3DPT_TRIANGLELIST, first, static_cast<UINT>(e.glyphs * 2));
}
