// Loading surfaces: from memory in any format, from another surface, from a file.
#include <vector>

#include "d3dx8tex.h"
#include "d3dx8pure/image_filter.h"
#include "d3dx8pure/image_load.h"
#include "surface_access.h"
#include "surface_file.h"

using d3dx8pure::ConstPixels;
using d3dx8pure::PixelFormat;

namespace {

HRESULT LoadFromView(IDirect3DSurface8* dst, const RECT* dstRect, const ConstPixels& whole,
                     const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter, D3DCOLOR colorKey) {
  filter = d3dx8glue::ImageFilterOrDefault(filter);
  if (!d3dx8pure::FilterValid(filter)) return D3DERR_INVALIDCALL;
  ConstPixels src;
  if (!d3dx8glue::SubView(whole, srcRect, src)) return D3DERR_INVALIDCALL;
  std::vector<uint32_t> palette = d3dx8glue::PaletteToArgb(srcPalette);
  if (src.format == PixelFormat::P8 && palette.empty()) return D3DERR_INVALIDCALL;
  // One pointer captured keeps the callback in std::function's own storage: no allocation
  // on a path that otherwise costs one copy of the pixels.
  struct Job {
    ConstPixels src;
    const uint32_t* palette;
    DWORD filter;
    D3DCOLOR colorKey;
  } job{src, palette.empty() ? nullptr : palette.data(), filter, colorKey};
  const Job* j = &job;
  return d3dx8glue::WriteSurface(dst, dstRect, [j](d3dx8pure::Pixels pixels) {
    return d3dx8pure::LoadPixels(pixels, j->src, j->palette, j->filter, j->colorKey);
  });
}

}  // namespace

HRESULT WINAPI D3DXLoadSurfaceFromMemory(LPDIRECT3DSURFACE8 dstSurface, const PALETTEENTRY* dstPalette,
                                         const RECT* dstRect, LPCVOID srcMemory, D3DFORMAT srcFormat,
                                         UINT srcPitch, const PALETTEENTRY* srcPalette, const RECT* srcRect,
                                         DWORD filter, D3DCOLOR colorKey) {
  (void)dstPalette;  // destinations are never paletted here
  if (!dstSurface || !srcMemory || !srcRect) return D3DERR_INVALIDCALL;
  if (srcRect->left < 0 || srcRect->top < 0 || srcRect->right <= srcRect->left || srcRect->bottom <= srcRect->top)
    return D3DERR_INVALIDCALL;
  // The memory is described by its rectangle alone: treat it as an image that ends there.
  ConstPixels whole{PixelFormat(uint32_t(srcFormat)), uint32_t(srcRect->right), uint32_t(srcRect->bottom), srcPitch,
                    static_cast<const uint8_t*>(srcMemory)};
  if (d3dx8pure::RowBytes(whole.format, whole.width) == 0) return D3DERR_INVALIDCALL;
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
  HRESULT hr = LoadFromView(dstSurface, dstRect, file.levels[0], nullptr, srcRect, filter, colorKey);
  if (SUCCEEDED(hr)) d3dx8glue::FillImageInfo(file, srcInfo);
  return hr;
}

HRESULT WINAPI D3DXLoadSurfaceFromFileA(LPDIRECT3DSURFACE8 dstSurface, const PALETTEENTRY* dstPalette,
                                        const RECT* dstRect, LPCSTR srcFile, const RECT* srcRect, DWORD filter,
                                        D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo) {
  if (!dstSurface || !srcFile) return D3DERR_INVALIDCALL;
  std::vector<uint8_t> bytes;
  if (!d3dx8glue::ReadFileBytes(srcFile, bytes)) return D3DERR_NOTFOUND;
  return D3DXLoadSurfaceFromFileInMemory(dstSurface, dstPalette, dstRect, bytes.data(), UINT(bytes.size()), srcRect,
                                         filter, colorKey, srcInfo);
}
