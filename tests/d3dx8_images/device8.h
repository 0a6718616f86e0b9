#pragma once
// The shared test device, one for every test of the program.
#include <d3d8.h>

#include <cstdint>
#include <vector>

namespace imagetest {

IDirect3DDevice8* Device();

// Pixels of a surface as A8R8G8B8 words (the surface must be lockable and 32-bit).
std::vector<uint32_t> ReadArgb(IDirect3DSurface8* surface);
// An A8R8G8B8 image surface holding the given pixels.
IDirect3DSurface8* MakeArgbSurface(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);

}  // namespace imagetest
