// Loading surfaces: from memory in any format, from another surface, from a file.
#include <cstring>
#include <vector>

#include "d3dx8tex.h"
#include "d3dx8pure/image_convert.h"
#include "d3dx8pure/image_filter.h"
#include "d3dx8pure/image_load.h"
#include "surface_access.h"
#include "surface_file.h"

using d3dx8pure::ConstPixels;
using d3dx8pure::PixelFormat;

namespace {

enum class RectKind { Whole, Inside, Empty, Bad };

// A rect against a level of the given size: inside it, empty (no pixel, but where a pixel
// could be), or bad (inverted or reaching outside).
RectKind Classify(const RECT* r, uint32_t width, uint32_t height) {
  if (!r) return RectKind::Whole;
  if (r->left < 0 || r->top < 0 || r->right < r->left || r->bottom < r->top || uint32_t(r->right) > width ||
      uint32_t(r->bottom) > height)
    return RectKind::Bad;
  return r->left == r->right || r->top == r->bottom ? RectKind::Empty : RectKind::Inside;
}

bool OffBlockGrid(const ConstPixels& whole, const RECT* r) {
  const d3dx8pure::FormatInfo* f = d3dx8pure::FindFormat(whole.format);
  if (!r || !f || !d3dx8pure::IsCompressed(*f)) return false;
  return ((r->left | r->top) & 3) || ((r->right & 3) && uint32_t(r->right) != whole.width) ||
         ((r->bottom & 3) && uint32_t(r->bottom) != whole.height);
}

HRESULT LoadFromView(IDirect3DSurface8* dst, const RECT* dstRect, const ConstPixels& whole, const uint32_t* palette,
                     const RECT* srcRect, DWORD filter, D3DCOLOR colorKey) {
  filter = d3dx8glue::ImageFilterOrDefault(filter);
  if (!d3dx8pure::FilterValid(filter)) return D3DERR_INVALIDCALL;
  // The destination's size matters only to a destination rect.
  D3DSURFACE_DESC desc = {};
  if (dstRect) {
    HRESULT hr = dst->GetDesc(&desc);
    if (FAILED(hr)) return hr;
  }
  const RectKind from = Classify(srcRect, whole.width, whole.height), to = Classify(dstRect, desc.Width, desc.Height);
  if (from == RectKind::Bad || to == RectKind::Bad) return D3DERR_INVALIDCALL;
  // Nothing to copy: done, unless a filter was asked to scale nothing into something.
  if (from == RectKind::Empty || to == RectKind::Empty)
    return (filter & d3dx8pure::kFilterMask) == d3dx8pure::kFilterNone ? D3D_OK : E_FAIL;
  if (whole.format == PixelFormat::P8 && !palette) return D3DERR_INVALIDCALL;
  // A rect off the 4x4 block grid of a compressed level takes its pixels from the level
  // decoded whole.
  ConstPixels level = whole;
  d3dx8pure::Image decoded;
  if (OffBlockGrid(whole, srcRect)) {
    d3dx8pure::ArgbImage argb;
    if (!d3dx8pure::ToArgb(whole, nullptr, argb) || !decoded.Allocate(PixelFormat::A8R8G8B8, argb.width, argb.height))
      return E_OUTOFMEMORY;
    std::memcpy(decoded.bytes.data(), argb.pixels.data(), decoded.bytes.size());
    level = decoded.view();
  }
  ConstPixels src;
  if (!d3dx8glue::SubView(level, srcRect, src)) return D3DERR_INVALIDCALL;
  // One pointer captured keeps the callback in std::function's own storage: no allocation
  // on a path that otherwise costs one copy of the pixels.
  struct Job {
    ConstPixels src;
    const uint32_t* palette;
    DWORD filter;
    D3DCOLOR colorKey;
  } job{src, palette, filter, colorKey};
  const Job* j = &job;
  return d3dx8glue::WriteSurface(dst, dstRect, [j](d3dx8pure::Pixels pixels) {
    return d3dx8pure::LoadPixels(pixels, j->src, j->palette, j->filter, j->colorKey);
  });
}

HRESULT LoadFromView(IDirect3DSurface8* dst, const RECT* dstRect, const ConstPixels& whole,
                     const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter, D3DCOLOR colorKey) {
  std::vector<uint32_t> palette = d3dx8glue::PaletteToArgb(srcPalette);
  return LoadFromView(dst, dstRect, whole, palette.empty() ? nullptr : palette.data(), srcRect, filter, colorKey);
}

}  // namespace

HRESULT WINAPI D3DXLoadSurfaceFromMemory(LPDIRECT3DSURFACE8 dstSurface, const PALETTEENTRY* dstPalette,
                                         const RECT* dstRect, LPCVOID srcMemory, D3DFORMAT srcFormat,
                                         UINT srcPitch, const PALETTEENTRY* srcPalette, const RECT* srcRect,
                                         DWORD filter, D3DCOLOR colorKey) {
  (void)dstPalette;  // destinations are never paletted here
  if (!dstSurface || !srcMemory || !srcRect) return D3DERR_INVALIDCALL;
  if (srcRect->left < 0 || srcRect->top < 0 || srcRect->right < srcRect->left || srcRect->bottom < srcRect->top)
    return D3DERR_INVALIDCALL;
  // The memory is described by its rectangle alone: treat it as an image that ends there.
  ConstPixels whole{PixelFormat(uint32_t(srcFormat)), uint32_t(srcRect->right), uint32_t(srcRect->bottom), srcPitch,
                    static_cast<const uint8_t*>(srcMemory)};
  if (!d3dx8pure::FindFormat(whole.format)) return E_FAIL;
  if (whole.width == 0 || whole.height == 0)
    return LoadFromView(dstSurface, dstRect, whole, srcPalette, srcRect, filter, colorKey);
  // A pitch of 0 reads every row from the same memory, as the call's arithmetic says.
  std::vector<uint8_t> rows;
  if (srcPitch == 0) {
    const size_t row = d3dx8pure::RowBytes(whole.format, whole.width);
    const uint32_t count = d3dx8pure::RowCount(whole.format, whole.height);
    rows.resize(row * count);
    for (uint32_t y = 0; y < count; ++y) std::memcpy(&rows[y * row], whole.data, row);
    whole.data = rows.data();
    whole.pitch = row;
  }
  return LoadFromView(dstSurface, dstRect, whole, srcPalette, srcRect, filter, colorKey);
}

HRESULT WINAPI D3DXLoadSurfaceFromSurface(LPDIRECT3DSURFACE8 dstSurface, const PALETTEENTRY* dstPalette,
                                          const RECT* dstRect, LPDIRECT3DSURFACE8 srcSurface,
                                          const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                          D3DCOLOR colorKey) {
  (void)dstPalette;
  if (!dstSurface || !srcSurface) return D3DERR_INVALIDCALL;
  // A copy first: the source may be the destination, or a surface that cannot be locked.
  d3dx8pure::Image copy;
  HRESULT hr = d3dx8glue::ReadSurface(srcSurface, copy);
  if (FAILED(hr)) return hr;
  return LoadFromView(dstSurface, dstRect, copy.view(), srcPalette, srcRect, filter, colorKey);
}

HRESULT WINAPI D3DXLoadSurfaceFromFileInMemory(LPDIRECT3DSURFACE8 dstSurface, const PALETTEENTRY* dstPalette,
                                               const RECT* dstRect, LPCVOID srcData, UINT srcDataSize,
                                               const RECT* srcRect, DWORD filter, D3DCOLOR colorKey,
                                               D3DXIMAGE_INFO* srcInfo) {
  (void)dstPalette;
  if (!dstSurface || !srcData || srcDataSize == 0) return D3DERR_INVALIDCALL;
  d3dx8pure::DecodedFile file;
  if (!d3dx8pure::ReadImageFile(static_cast<const uint8_t*>(srcData), srcDataSize, file)) return D3DXERR_INVALIDDATA;
  HRESULT hr = LoadFromView(dstSurface, dstRect, file.levels[0], file.PaletteOrNull(), srcRect, filter, colorKey);
  if (SUCCEEDED(hr)) d3dx8glue::FillImageInfo(file, srcInfo);
  return hr;
}

HRESULT WINAPI D3DXLoadSurfaceFromFileA(LPDIRECT3DSURFACE8 dstSurface, const PALETTEENTRY* dstPalette,
                                        const RECT* dstRect, LPCSTR srcFile, const RECT* srcRect, DWORD filter,
                                        D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo) {
  if (!dstSurface || !srcFile) return D3DERR_INVALIDCALL;
  std::vector<uint8_t> bytes;
  // A file that cannot be read has no image in it: the platform's D3DX says so.
  if (!d3dx8glue::ReadFileBytes(srcFile, bytes)) return D3DXERR_INVALIDDATA;
  return D3DXLoadSurfaceFromFileInMemory(dstSurface, dstPalette, dstRect, bytes.data(), UINT(bytes.size()), srcRect,
                                         filter, colorKey, srcInfo);
}
