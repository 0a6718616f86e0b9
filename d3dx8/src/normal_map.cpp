// D3DXComputeNormalMap: the top level of the source read as heights, the normal map written
// into the top level of the destination in its own format. A source of another size is
// resampled to the destination's first.
#include <vector>

#include "d3dx8tex.h"
#include "d3dx8pure/image_convert.h"
#include "d3dx8pure/image_filter.h"
#include "d3dx8pure/normal_map.h"
#include "surface_access.h"

HRESULT WINAPI D3DXComputeNormalMap(LPDIRECT3DTEXTURE8 texture, LPDIRECT3DTEXTURE8 srcTexture,
                                    const PALETTEENTRY* srcPalette, DWORD flags, DWORD channel, FLOAT amplitude) {
  if (!texture || !srcTexture) return D3DERR_INVALIDCALL;
  IDirect3DSurface8* src = nullptr;
  HRESULT hr = srcTexture->GetSurfaceLevel(0, &src);
  if (FAILED(hr)) return hr;
  d3dx8pure::Image pixels;
  hr = d3dx8glue::ReadSurface(src, pixels);
  src->Release();
  if (FAILED(hr)) return hr;
  const std::vector<uint32_t> palette = d3dx8glue::PaletteToArgb(srcPalette);
  d3dx8pure::ArgbImage heights;
  if (!d3dx8pure::ToArgb(pixels.view(), palette.empty() ? nullptr : palette.data(), heights)) return D3DERR_INVALIDCALL;

  IDirect3DSurface8* dst = nullptr;
  hr = texture->GetSurfaceLevel(0, &dst);
  if (FAILED(hr)) return hr;
  D3DSURFACE_DESC desc;
  dst->GetDesc(&desc);
  if (desc.Width != heights.width || desc.Height != heights.height) {
    d3dx8pure::ArgbImage resized;
    if (!d3dx8pure::Resample(heights, desc.Width, desc.Height, d3dx8pure::kFilterTriangle, resized)) {
      dst->Release();
      return D3DERR_INVALIDCALL;
    }
    heights = std::move(resized);
  }
  d3dx8pure::ArgbImage normals;
  if (!d3dx8pure::ComputeNormalMap(heights, flags, channel, amplitude, normals)) {
    dst->Release();
    return D3DERR_INVALIDCALL;
  }
  const d3dx8pure::ArgbImage* result = &normals;
  hr = d3dx8glue::WriteSurface(dst, nullptr,
                               [result](d3dx8pure::Pixels out) { return d3dx8pure::FromArgb(*result, out, false); });
  dst->Release();
  return hr;
}
