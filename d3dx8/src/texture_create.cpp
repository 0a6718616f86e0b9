// Textures from image files. Sizes, mip levels and format follow the file unless the caller
// names them; levels the file does not hold are made from the level above with the mip
// filter.
#include <vector>

#include "d3dx8tex.h"
#include "d3dx8pure/image_convert.h"
#include "d3dx8pure/image_file.h"
#include "d3dx8pure/image_filter.h"
#include "d3dx8pure/image_load.h"
#include "surface_file.h"
#include "texture_format.h"

using d3dx8pure::ConstPixels;
using d3dx8pure::DecodedFile;
using d3dx8pure::PixelFormat;

namespace {

UINT NextPowerOfTwo(UINT v) {
  UINT p = 1;
  while (p < v && p < 0x80000000u) p <<= 1;
  return p;
}

UINT ChainLength(UINT w, UINT h) {
  UINT n = 1;
  while (w > 1 || h > 1) {
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
    ++n;
  }
  return n;
}

// Fills every level of a lockable texture. Levels the file holds at the texture's size come
// from the file (a plain copy when the formats match and no key applies); the others are
// made from the level above.
HRESULT FillTexture(IDirect3DTexture8* texture, const DecodedFile& file, DWORD filter, DWORD mipFilter,
                    D3DCOLOR colorKey) {
  const DWORD levels = texture->GetLevelCount();
  auto fromFile = [&](DWORD i, const D3DSURFACE_DESC& desc) {
    return i == 0 ||
           (i < file.levels.size() && file.levels[i].width == desc.Width && file.levels[i].height == desc.Height);
  };
  d3dx8pure::ArgbImage above;  // the level just written, for the next one to be made from
  for (DWORD i = 0; i < levels; ++i) {
    D3DSURFACE_DESC desc, next;
    D3DLOCKED_RECT locked;
    HRESULT hr = texture->GetLevelDesc(i, &desc);
    if (FAILED(hr)) return hr;
    const bool thisFromFile = fromFile(i, desc);
    if (!thisFromFile && (mipFilter & d3dx8pure::kFilterMask) == d3dx8pure::kFilterNone) break;
    // Only a level that the next one is made from is read back.
    const bool nextNeedsThis = i + 1 < levels && SUCCEEDED(texture->GetLevelDesc(i + 1, &next)) && !fromFile(i + 1, next);
    hr = texture->LockRect(i, &locked, nullptr, 0);
    if (FAILED(hr)) return hr;
    d3dx8pure::Pixels dst{PixelFormat(uint32_t(desc.Format)), desc.Width, desc.Height, size_t(locked.Pitch),
                          static_cast<uint8_t*>(locked.pBits)};
    bool ok;
    if (thisFromFile) {
      ok = d3dx8pure::LoadPixels(dst, file.levels[i], file.PaletteOrNull(), filter, colorKey);
    } else {
      d3dx8pure::ArgbImage scaled;
      ok = d3dx8pure::Resample(above, desc.Width, desc.Height, mipFilter, scaled) &&
           d3dx8pure::FromArgb(scaled, dst, (mipFilter & d3dx8pure::kFilterDither) != 0);
    }
    // The next level is made from what this level now holds, as a filter over the
    // finished texture would see it.
    if (ok && nextNeedsThis) ok = d3dx8pure::ToArgb(dst, nullptr, above);
    texture->UnlockRect(i);
    if (!ok) return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

// A colour key needs somewhere to put its transparency: a format the file leaves without
// alpha takes its alpha form, as the platform's D3DX does.
D3DFORMAT AlphaFormOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
      return D3DFMT_A8R8G8B8;
    case D3DFMT_X1R5G5B5:
      return D3DFMT_A1R5G5B5;
    case D3DFMT_X4R4G4B4:
      return D3DFMT_A4R4G4B4;
    case D3DFMT_R3G3B2:
      return D3DFMT_A8R3G3B2;
    case D3DFMT_L8:
      return D3DFMT_A8L8;
    default:
      return format;
  }
}

bool IsBlockFormat(D3DFORMAT format) {
  const d3dx8pure::FormatInfo* f = d3dx8pure::FindFormat(PixelFormat(uint32_t(format)));
  return f && d3dx8pure::IsCompressed(*f);
}

}  // namespace

HRESULT WINAPI D3DXCreateTextureFromFileInMemoryEx(LPDIRECT3DDEVICE8 device, LPCVOID srcData, UINT srcDataSize,
                                                   UINT width, UINT height, UINT mipLevels, DWORD usage,
                                                   D3DFORMAT format, D3DPOOL pool, DWORD filter, DWORD mipFilter,
                                                   D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo,
                                                   PALETTEENTRY* palette, LPDIRECT3DTEXTURE8* texture) {
  (void)palette;  // textures made here are never paletted, so there is no palette to return
  if (texture) *texture = nullptr;
  if (!device || !srcData || srcDataSize == 0 || !texture) return D3DERR_INVALIDCALL;
  filter = d3dx8glue::ImageFilterOrDefault(filter);
  // Bits 26-30 of the mip filter skip that many top levels of a DDS file (the later D3DX's
  // D3DX_SKIP_DDS_MIP_LEVELS), so a large file can load at a smaller size.
  uint32_t skipLevels = 0;
  if (mipFilter != D3DX_DEFAULT) {
    skipLevels = (mipFilter >> 26) & 0x1F;
    mipFilter &= ~(0x1Fu << 26);
  }
  mipFilter = d3dx8glue::MipFilterOrDefault(mipFilter);
  if (!d3dx8pure::FilterValid(filter) || !d3dx8pure::FilterValid(mipFilter)) return D3DERR_INVALIDCALL;

  DecodedFile file;
  if (!d3dx8pure::ReadImageFile(static_cast<const uint8_t*>(srcData), srcDataSize, file)) return D3DXERR_INVALIDDATA;
  D3DXIMAGE_INFO info;  // of the file as it stands, whatever levels are skipped
  d3dx8glue::FillImageInfo(file, &info);
  if (skipLevels && file.type == d3dx8pure::ImageFileType::Dds) {
    if (skipLevels >= file.levels.size()) skipLevels = uint32_t(file.levels.size() - 1);
    file.levels.erase(file.levels.begin(), file.levels.begin() + skipLevels);
  }

  D3DCAPS8 caps;
  HRESULT hr = device->GetDeviceCaps(&caps);
  if (FAILED(hr)) return hr;
  if (width == 0 || width == D3DX_DEFAULT) width = NextPowerOfTwo(file.levels[0].width);
  if (height == 0 || height == D3DX_DEFAULT) height = NextPowerOfTwo(file.levels[0].height);
  if (caps.MaxTextureWidth && width > caps.MaxTextureWidth) width = caps.MaxTextureWidth;
  if (caps.MaxTextureHeight && height > caps.MaxTextureHeight) height = caps.MaxTextureHeight;
  if (format == D3DFMT_UNKNOWN) {
    format = D3DFORMAT(uint32_t(file.textureFormat));
    if (colorKey != 0) format = AlphaFormOf(format);
  }
  // Block formats hold whole 4x4 blocks: the top level rounds up to them.
  if (IsBlockFormat(format)) width = (width + 3) & ~3u, height = (height + 3) & ~3u;
  const UINT chain = ChainLength(width, height);
  if (mipLevels == 0 || mipLevels == D3DX_DEFAULT || mipLevels > chain) mipLevels = chain;
  // Direct3D 8 has no scratch pool: its nearest is system memory, lockable and outside
  // the device's memory.
  if (pool == D3DPOOL_SCRATCH) pool = D3DPOOL_SYSTEMMEM;

  IDirect3DTexture8* made = nullptr;
  hr = d3dx8glue::CreateTextureWithFallback(device, width, height, mipLevels, usage, format, pool, &made);
  if (FAILED(hr)) return hr;

  if (pool == D3DPOOL_DEFAULT) {
    // Default-pool textures cannot be locked: fill a system-memory twin and upload it.
    D3DSURFACE_DESC desc;
    made->GetLevelDesc(0, &desc);
    IDirect3DTexture8* staging = nullptr;
    hr = device->CreateTexture(width, height, made->GetLevelCount(), 0, desc.Format, D3DPOOL_SYSTEMMEM, &staging);
    if (SUCCEEDED(hr)) hr = FillTexture(staging, file, filter, mipFilter, colorKey);
    if (SUCCEEDED(hr)) hr = device->UpdateTexture(staging, made);
    if (staging) staging->Release();
  } else {
    hr = FillTexture(made, file, filter, mipFilter, colorKey);
  }
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  if (srcInfo) *srcInfo = info;
  *texture = made;
  return D3D_OK;
}

HRESULT WINAPI D3DXCreateTextureFromFileInMemory(LPDIRECT3DDEVICE8 device, LPCVOID srcData, UINT srcDataSize,
                                                 LPDIRECT3DTEXTURE8* texture) {
  return D3DXCreateTextureFromFileInMemoryEx(device, srcData, srcDataSize, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                             D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr,
                                             nullptr, texture);
}

HRESULT WINAPI D3DXCreateTextureFromFileExA(LPDIRECT3DDEVICE8 device, LPCSTR srcFile, UINT width, UINT height,
                                            UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* srcInfo, PALETTEENTRY* palette,
                                            LPDIRECT3DTEXTURE8* texture) {
  if (texture) *texture = nullptr;
  if (!device || !srcFile || !texture) return D3DERR_INVALIDCALL;
  std::vector<uint8_t> bytes;
  // A file that cannot be read has no image in it: the platform's D3DX says so.
  if (!d3dx8glue::ReadFileBytes(srcFile, bytes)) return D3DXERR_INVALIDDATA;
  return D3DXCreateTextureFromFileInMemoryEx(device, bytes.data(), UINT(bytes.size()), width, height, mipLevels, usage,
                                             format, pool, filter, mipFilter, colorKey, srcInfo, palette, texture);
}

HRESULT WINAPI D3DXCreateTextureFromFileA(LPDIRECT3DDEVICE8 device, LPCSTR srcFile, LPDIRECT3DTEXTURE8* texture) {
  return D3DXCreateTextureFromFileExA(device, srcFile, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                      D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, texture);
}
