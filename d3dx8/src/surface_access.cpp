/*
 * Moves pixels between Direct3D surfaces and plain memory views. Reading and writing both try to
 * lock the surface directly; if that fails they work on a lockable image surface and let CopyRects
 * carry the pixels across. Writing hands the caller's fill callback a view of the target rect, and
 * rects that cut through compressed blocks take a separate decode, fill and encode route. SubView
 * and PaletteToArgb prepare the source side without touching a device.
 */
#include "surface_access.h"

#include <algorithm>
#include <cstring>

#include "d3dx8pure/image_convert.h"

namespace d3dx8glue {

using d3dx8pure::ConstPixels;
using d3dx8pure::FindFormat;
using d3dx8pure::Image;
using d3dx8pure::Pixels;
using d3dx8pure::PixelFormat;

namespace {

// The number is carried over unchecked; FindFormat is what rejects formats the library does not
// know.
PixelFormat PureFormat(D3DFORMAT f) { return PixelFormat(uint32_t(f)); }

bool CopyOut(const D3DSURFACE_DESC& desc, const D3DLOCKED_RECT& locked, Image& out) {
  if (!out.Allocate(PureFormat(desc.Format), desc.Width, desc.Height)) return false;
  uint32_t rows = d3dx8pure::RowCount(out.format, out.height);
  // Rows are copied one at a time because the locked pitch can be wider than the image's own. For
  // block formats a stored row is a row of 4x4 blocks, so the count comes from RowCount, not the
  // height.
  for (uint32_t y = 0; y < rows; ++y)
    std::memcpy(out.bytes.data() + y * out.pitch, static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch,
                out.pitch);
  return true;
}

// The device comes back with a reference the caller must release, or null if it could not be had.
IDirect3DDevice8* DeviceOf(IDirect3DSurface8* surface) {
  IDirect3DDevice8* device = nullptr;
  surface->GetDevice(&device);
  return device;
}

}  // namespace

HRESULT ReadSurface(IDirect3DSurface8* surface, Image& out) {
  if (!surface) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc;
  HRESULT hr = surface->GetDesc(&desc);
  if (FAILED(hr)) return hr;
  if (!FindFormat(PureFormat(desc.Format))) return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT locked;
  // A refused lock is not an error yet; it leads to the copy through an image surface below.
  if (SUCCEEDED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    bool ok = CopyOut(desc, locked, out);
    surface->UnlockRect();
    return ok ? D3D_OK : E_OUTOFMEMORY;
  }
  IDirect3DDevice8* device = DeviceOf(surface);
  if (!device) return D3DERR_INVALIDCALL;
  IDirect3DSurface8* image = nullptr;
  hr = device->CreateImageSurface(desc.Width, desc.Height, desc.Format, &image);
  if (SUCCEEDED(hr)) hr = device->CopyRects(surface, nullptr, 0, image, nullptr);
  if (SUCCEEDED(hr)) hr = image->LockRect(&locked, nullptr, D3DLOCK_READONLY);
  if (SUCCEEDED(hr)) {
    D3DSURFACE_DESC imageDesc;
    // The copy is laid out from the image's own description, since it is the image that is locked.
    image->GetDesc(&imageDesc);
    if (!CopyOut(imageDesc, locked, out)) hr = E_OUTOFMEMORY;
    image->UnlockRect();
  }
  // Reached on success and failure alike, so the image and the device reference are given back
  // either way.
  if (image) image->Release();
  device->Release();
  return hr;
}

namespace {

// A rect of a block-compressed surface that cuts through its 4x4 blocks: the blocks it
// touches are decoded, the rect is filled in A8R8G8B8 among the pixels around it, and the
// blocks are encoded again, so the pixels outside the rect keep their colours.
HRESULT WriteThroughBlocks(IDirect3DSurface8* surface, const D3DSURFACE_DESC& desc, const RECT& r,
                           const std::function<bool(Pixels)>& fill) {
  // Rounds outward to block edges, then stops at the surface's edge. Left 5 and right 10 become 4
  // and 12 on a surface 64 wide; on one 10 wide the right side stays 10.
  RECT blocks = {r.left & ~3L, r.top & ~3L, std::min<LONG>((r.right + 3) & ~3L, LONG(desc.Width)),
                 std::min<LONG>((r.bottom + 3) & ~3L, LONG(desc.Height))};
  const uint32_t w = uint32_t(blocks.right - blocks.left), h = uint32_t(blocks.bottom - blocks.top);
  // The touched blocks as an image surface of their own, so any surface can be worked on.
  IDirect3DDevice8* device = DeviceOf(surface);
  if (!device) return D3DERR_INVALIDCALL;
  IDirect3DSurface8* image = nullptr;
  HRESULT hr = device->CreateImageSurface(w, h, desc.Format, &image);
  POINT origin = {0, 0};
  // The current blocks are fetched first, because the pixels around the rect must survive.
  if (SUCCEEDED(hr)) hr = device->CopyRects(surface, &blocks, 1, image, &origin);
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(hr)) hr = image->LockRect(&locked, nullptr, 0);
  if (SUCCEEDED(hr)) {
    Pixels stored{PureFormat(desc.Format), w, h, size_t(locked.Pitch), static_cast<uint8_t*>(locked.pBits)};
    d3dx8pure::ArgbImage argb;
    bool ok = d3dx8pure::ToArgb(stored, nullptr, argb);
    if (ok) {
      // The view covers the rect alone but steps by the full row of w pixels. For 5 to 10 inside
      // blocks 4 to 12 it starts at x 1, is 5 wide and has a pitch of 32 bytes.
      Pixels inside{PixelFormat::A8R8G8B8, uint32_t(r.right - r.left), uint32_t(r.bottom - r.top), size_t(w) * 4,
                    reinterpret_cast<uint8_t*>(&argb.at(uint32_t(r.left - blocks.left), uint32_t(r.top - blocks.top)))};
      ok = fill(inside) && d3dx8pure::FromArgb(argb, stored, false);
    }
    image->UnlockRect();
    if (!ok) hr = D3DERR_INVALIDCALL;
  }
  // Copied back only when fill and encoding both worked, so a failure before this leaves the
  // surface as it was.
  if (SUCCEEDED(hr)) {
    RECT all = {0, 0, LONG(w), LONG(h)};
    POINT at = {blocks.left, blocks.top};
    hr = device->CopyRects(image, &all, 1, surface, &at);
  }
  if (image) image->Release();
  device->Release();
  return hr;
}

}  // namespace

HRESULT WriteSurface(IDirect3DSurface8* surface, const RECT* rect, const std::function<bool(Pixels)>& fill) {
  if (!surface) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc;
  HRESULT hr = surface->GetDesc(&desc);
  if (FAILED(hr)) return hr;
  RECT whole = {0, 0, LONG(desc.Width), LONG(desc.Height)};
  RECT r = rect ? *rect : whole;
  // Empty and inverted rects are refused along with those reaching outside, so width and height
  // below are at least 1.
  if (r.left < 0 || r.top < 0 || r.right > whole.right || r.bottom > whole.bottom || r.left >= r.right ||
      r.top >= r.bottom)
    return D3DERR_INVALIDCALL;
  const uint32_t width = uint32_t(r.right - r.left), height = uint32_t(r.bottom - r.top);
  const d3dx8pure::FormatInfo* info = FindFormat(PureFormat(desc.Format));
  if (!info) return D3DERR_INVALIDCALL;
  // Left and top must be multiples of 4; right and bottom may be otherwise only at the surface's
  // edge. On a surface 10 wide, 4 to 10 is written directly and 4 to 9 goes through the blocks.
  if (d3dx8pure::IsCompressed(*info) &&
      (((r.left | r.top) & 3) || ((r.right & 3) && r.right != whole.right) || ((r.bottom & 3) && r.bottom != whole.bottom)))
    return WriteThroughBlocks(surface, desc, r, fill);

  D3DLOCKED_RECT locked;
  if (SUCCEEDED(surface->LockRect(&locked, rect ? &r : nullptr, 0))) {
    // The locked pointer already addresses the rect's top left pixel, so the view needs no offset.
    Pixels view{PureFormat(desc.Format), width, height, size_t(locked.Pitch), static_cast<uint8_t*>(locked.pBits)};
    bool ok = fill(view);
    surface->UnlockRect();
    return ok ? D3D_OK : D3DERR_INVALIDCALL;
  }
  IDirect3DDevice8* device = DeviceOf(surface);
  if (!device) return D3DERR_INVALIDCALL;
  IDirect3DSurface8* image = nullptr;
  bool ok = false;
  // The image is only as large as the rect and is not loaded from the surface, so fill must write
  // every pixel and cannot rely on reading old ones.
  hr = device->CreateImageSurface(width, height, desc.Format, &image);
  if (SUCCEEDED(hr)) hr = image->LockRect(&locked, nullptr, 0);
  if (SUCCEEDED(hr)) {
    Pixels view{PureFormat(desc.Format), width, height, size_t(locked.Pitch), static_cast<uint8_t*>(locked.pBits)};
    ok = fill(view);
    image->UnlockRect();
    if (!ok) hr = D3DERR_INVALIDCALL;
  }
  if (SUCCEEDED(hr)) {
    // The whole image, named as one rect: this runtime ignores destination points that
    // come without source rects.
    RECT all = {0, 0, LONG(width), LONG(height)};
    POINT at = {r.left, r.top};
    hr = device->CopyRects(image, &all, 1, surface, &at);
  }
  if (image) image->Release();
  device->Release();
  return hr;
}

bool SubView(const ConstPixels& whole, const RECT* rect, ConstPixels& out) {
  // Format and pitch stay those of the whole level, so rows of the smaller view still step over
  // the full width.
  out = whole;
  if (!rect) return true;
  const d3dx8pure::FormatInfo* f = FindFormat(whole.format);
  // Left is known to be non-negative and below right before right is cast, and likewise for top
  // and bottom, so the casts cannot wrap.
  if (!f || rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
      uint32_t(rect->right) > whole.width || uint32_t(rect->bottom) > whole.height)
    return false;
  if (d3dx8pure::IsCompressed(*f)) {
    if ((rect->left | rect->top) & 3) return false;
    if ((rect->right & 3) && uint32_t(rect->right) != whole.width) return false;
    if ((rect->bottom & 3) && uint32_t(rect->bottom) != whole.height) return false;
    // Offsets count blocks here: left 8, top 4 means one row of blocks down and two blocks across.
    out.data = whole.data + size_t(rect->top / 4) * whole.pitch + size_t(rect->left / 4) * f->blockBytes;
  } else {
    out.data = whole.data + size_t(rect->top) * whole.pitch + size_t(rect->left) * f->bytesPerPixel;
  }
  out.width = uint32_t(rect->right - rect->left);
  out.height = uint32_t(rect->bottom - rect->top);
  return true;
}

std::vector<uint32_t> PaletteToArgb(const PALETTEENTRY* palette) {
  std::vector<uint32_t> argb;
  // An empty result tells callers there is no palette; otherwise all 256 entries are read, so the
  // array must be that long.
  if (!palette) return argb;
  argb.resize(256);
  // Flags 0xFF with red 0x12, green 0x34 and blue 0x56 pack to 0xFF123456.
  for (int i = 0; i < 256; ++i)
    argb[i] = (uint32_t(palette[i].peFlags) << 24) | (uint32_t(palette[i].peRed) << 16) |
              (uint32_t(palette[i].peGreen) << 8) | palette[i].peBlue;
  return argb;
}

}  // namespace d3dx8glue
