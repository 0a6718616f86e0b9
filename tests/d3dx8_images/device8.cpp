/*
 * Gives the tests a Direct3D 8 device and moves 32-bit pixels between vectors and surfaces.
 * Reading and making a surface mirror each other, both going through a lock and copying row by
 * row, since the pitch may exceed width * 4.
 */
#include "device8.h"

#include <cstring>

#include "test_support/test_device8.h"

namespace imagetest {

IDirect3DDevice8* Device() { return dvtest::ProgramTestDevice8(64, 64).device(); }

// An empty vector means that the description or the lock failed.
std::vector<uint32_t> ReadArgb(IDirect3DSurface8* surface) {
  std::vector<uint32_t> out;
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  if (FAILED(surface->GetDesc(&desc)) || FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return out;
  out.resize(size_t(desc.Width) * desc.Height);
  for (UINT y = 0; y < desc.Height; ++y)
    std::memcpy(&out[size_t(y) * desc.Width], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, desc.Width * 4);
  surface->UnlockRect();
  return out;
}

// The caller owns the surface and must release it.
IDirect3DSurface8* MakeArgbSurface(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
  IDirect3DSurface8* surface = nullptr;
  if (FAILED(Device()->CreateImageSurface(width, height, D3DFMT_A8R8G8B8, &surface))) return nullptr;
  D3DLOCKED_RECT locked;
  surface->LockRect(&locked, nullptr, 0);
  for (UINT y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, &argb[size_t(y) * width], width * 4);
  surface->UnlockRect();
  return surface;
}

}  // namespace imagetest
