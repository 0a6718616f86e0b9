/*
 * Creates a texture by trying a short list of formats, from the one asked for to plainer 32-bit
 * ones, and keeping the first the device accepts. Each candidate is checked against the current
 * display mode before creation, except that a system-memory request first tries its own format
 * unchecked. The result may differ in format from the request, so callers that need the format
 * read it back from the texture.
 */
#include "texture_format.h"

#include "d3dx8pure/image_format.h"

namespace d3dx8glue {

namespace {

bool DeviceTakes(IDirect3DDevice8* device, DWORD usage, D3DFORMAT format) {
  IDirect3D8* d3d = nullptr;
  // GetDirect3D adds a reference, so the checks below gather into one result instead of returning
  // early past the Release.
  if (FAILED(device->GetDirect3D(&d3d))) return false;
  D3DDEVICE_CREATION_PARAMETERS params;
  D3DDISPLAYMODE mode;
  bool ok = SUCCEEDED(device->GetCreationParameters(&params)) && SUCCEEDED(device->GetDisplayMode(&mode)) &&
            SUCCEEDED(d3d->CheckDeviceFormat(params.AdapterOrdinal, params.DeviceType, mode.Format, usage,
                                             D3DRTYPE_TEXTURE, format));
  d3d->Release();
  return ok;
}

}  // namespace

HRESULT CreateTextureWithFallback(IDirect3DDevice8* device, UINT width, UINT height, UINT levels, DWORD usage,
                                  D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) {
  using d3dx8pure::PixelFormat;
  if (!d3dx8pure::FindFormat(PixelFormat(uint32_t(format))) || format == D3DFMT_P8) {
    if (format == D3DFMT_P8) format = D3DFMT_A8R8G8B8;
    else return D3DERR_INVALIDCALL;
  }
  const D3DFORMAT near32 = d3dx8pure::HasAlpha(PixelFormat(uint32_t(format))) ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  const D3DFORMAT candidates[] = {format, near32, D3DFMT_A8R8G8B8};
  // System memory holds formats the device cannot draw from (R8G8B8 for one), so the
  // format asked for is tried there before any check.
  if (pool == D3DPOOL_SYSTEMMEM && SUCCEEDED(device->CreateTexture(width, height, levels, usage, format, pool, texture)))
    return D3D_OK;
  // Stays the answer when no candidate passes the check; otherwise the last creation's error is
  // returned.
  HRESULT last = D3DERR_INVALIDCALL;
  for (D3DFORMAT candidate : candidates) {
    if (!DeviceTakes(device, usage, candidate)) continue;
    last = device->CreateTexture(width, height, levels, usage, candidate, pool, texture);
    if (SUCCEEDED(last)) return last;
  }
  return last;
}

}  // namespace d3dx8glue
