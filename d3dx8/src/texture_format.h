#pragma once
// Texture creation that falls back to a format the device can hold.
#include <d3d8.h>

namespace d3dx8glue {

// Creates the texture in `format` when the device supports it, else in the nearest 32-bit
// format (A8R8G8B8 for formats with alpha, X8R8G8B8 without), else A8R8G8B8.
HRESULT CreateTextureWithFallback(IDirect3DDevice8* device, UINT width, UINT height, UINT levels, DWORD usage,
                                  D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture);

}  // namespace d3dx8glue
