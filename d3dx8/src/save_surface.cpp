// Saving surfaces and textures as BMP or DDS files.
#include <vector>

#include "d3dx8tex.h"
#include "d3dx8pure/image_convert.h"
#include "d3dx8pure/image_writers.h"
#include "surface_access.h"
#include "surface_file.h"

using d3dx8pure::ConstPixels;
using d3dx8pure::Image;
using d3dx8pure::PixelFormat;

namespace {

// Both entry points check this before Save runs, so Save can treat whatever is not DDS as a bitmap
// (BMP and DIB share one path).
bool Writable(D3DXIMAGE_FILEFORMAT format) {
  return format == D3DXIFF_BMP || format == D3DXIFF_DIB || format == D3DXIFF_DDS;
}

// A DDS keeps the surface's own format; only a paletted one is widened to A8R8G8B8.
bool ToDdsLevel(const ConstPixels& src, const std::vector<uint32_t>& palette, Image& widened, ConstPixels& out) {
  if (src.format != PixelFormat::P8) {
    // No pixels are copied: out points at the same memory as src, and widened stays empty.
    out = src;
    return true;
  }
  d3dx8pure::ArgbImage argb;
  // P8 pixels are only indexes, so without a palette they have no colours and the save fails.
  if (palette.empty() || !d3dx8pure::ToArgb(src, palette.data(), argb) ||
      !widened.Allocate(PixelFormat::A8R8G8B8, src.width, src.height) ||
      !d3dx8pure::FromArgb(argb, widened.view(), false))
    return false;
  // out now points into widened, which therefore has to live until the file bytes are built.
  out = widened.view();
  return true;
}

HRESULT Save(LPCSTR destFile, D3DXIMAGE_FILEFORMAT destFormat, const std::vector<ConstPixels>& levels,
             const PALETTEENTRY* srcPalette) {
  std::vector<uint32_t> palette = d3dx8glue::PaletteToArgb(srcPalette);
  std::vector<uint8_t> bytes;
  if (destFormat == D3DXIFF_DDS) {
    // One slot per level, sized up front, keeps the widened pixels alive while ready refers to
    // them in WriteDds.
    std::vector<Image> widened(levels.size());
    std::vector<ConstPixels> ready(levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
      if (!ToDdsLevel(levels[i], palette, widened[i], ready[i])) return D3DERR_INVALIDCALL;
    if (!d3dx8pure::WriteDds(ready, bytes)) return D3DERR_INVALIDCALL;
  } else {
    d3dx8pure::ArgbImage argb;
    // The bitmap path takes levels[0] only, so levels must hold at least one entry; it goes
    // through ARGB whatever the source format.
    if (!d3dx8pure::ToArgb(levels[0], palette.empty() ? nullptr : palette.data(), argb) ||
        !d3dx8pure::WriteBmp(argb, bytes))
      return D3DERR_INVALIDCALL;
  }
  return d3dx8glue::WriteFileBytes(destFile, bytes) ? D3D_OK : D3DERR_INVALIDCALL;
}

}  // namespace

HRESULT WINAPI D3DXSaveSurfaceToFileA(LPCSTR destFile, D3DXIMAGE_FILEFORMAT destFormat, LPDIRECT3DSURFACE8 srcSurface,
                                      const PALETTEENTRY* srcPalette, const RECT* srcRect) {
  if (!destFile || !srcSurface || !Writable(destFormat)) return D3DERR_INVALIDCALL;
  Image pixels;
  HRESULT hr = d3dx8glue::ReadSurface(srcSurface, pixels);
  if (FAILED(hr)) return hr;
  ConstPixels part;
  // part points into pixels rather than copying them. For a block-compressed surface the rect must
  // sit on 4x4 block edges, or the call is refused.
  if (!d3dx8glue::SubView(pixels.view(), srcRect, part)) return D3DERR_INVALIDCALL;
  return Save(destFile, destFormat, {part}, srcPalette);
}

HRESULT WINAPI D3DXSaveTextureToFileA(LPCSTR destFile, D3DXIMAGE_FILEFORMAT destFormat,
                                      LPDIRECT3DBASETEXTURE8 srcTexture, const PALETTEENTRY* srcPalette) {
  if (!destFile || !srcTexture || !Writable(destFormat)) return D3DERR_INVALIDCALL;
  // The type is checked before the cast below; cube and volume textures are turned away here.
  if (srcTexture->GetType() != D3DRTYPE_TEXTURE) return D3DERR_INVALIDCALL;
  IDirect3DTexture8* texture = static_cast<IDirect3DTexture8*>(srcTexture);
  // A BMP holds the top level only; a DDS the whole chain.
  const DWORD count = destFormat == D3DXIFF_DDS ? texture->GetLevelCount() : 1;
  // The images own the pixels that views points at, so this vector is sized once and outlives the
  // call to Save.
  std::vector<Image> levels(count);
  std::vector<ConstPixels> views;
  for (DWORD i = 0; i < count; ++i) {
    IDirect3DSurface8* surface = nullptr;
    HRESULT hr = texture->GetSurfaceLevel(i, &surface);
    if (FAILED(hr)) return hr;
    hr = d3dx8glue::ReadSurface(surface, levels[i]);
    // Released before hr is tested, so a failed read does not keep the level's reference.
    surface->Release();
    if (FAILED(hr)) return hr;
    views.push_back(levels[i].view());
  }
  return Save(destFile, destFormat, views, srcPalette);
}
