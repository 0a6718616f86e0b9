/*
 * Copies one whole surface to another with the operation that their usages and memory pools allow.
 * Both descriptions are read first, because the choice rests on them. The return value tells only
 * whether a copy was chosen; a refused or failed copy still gives true, with the error in
 * `result`.
 */
#include "d3d9/surface_copy.h"

#include <d3dx9.h>

#include "d3d9/translation_rules.h"

bool CopyBetweenSurfaces(IDirect3DDevice9* device, IDirect3DSurface9* from, IDirect3DSurface9* to, HRESULT* result) {
  D3DSURFACE_DESC fromDesc{}, toDesc{};
  if (FAILED(from->GetDesc(&fromDesc)) || FAILED(to->GetDesc(&toDesc))) return false;
  switch (d3d9rules::ChooseCopyMethod(fromDesc.Usage, toDesc.Usage, fromDesc.Pool, toDesc.Pool)) {
    case d3d9rules::CopyMethod::GetRenderTargetData:
      *result = device->GetRenderTargetData(from, to);
      break;
    case d3d9rules::CopyMethod::UpdateSurface:
      *result = device->UpdateSurface(from, nullptr, to, nullptr);
      break;
    case d3d9rules::CopyMethod::CpuCopy: {
      // As CopyRects: the same format, no stretching, the source's size at the destination's
      // top left corner.
      if (fromDesc.Format != toDesc.Format || fromDesc.Width > toDesc.Width || fromDesc.Height > toDesc.Height) {
        *result = D3DERR_INVALIDCALL;
        break;
      }
      // Serves as source and destination rectangle, so nothing is scaled: a 64x64 image fills only
      // the top left quarter of a 128x128 surface.
      const RECT whole{0, 0, static_cast<LONG>(fromDesc.Width), static_cast<LONG>(fromDesc.Height)};
      *result = D3DXLoadSurfaceFromSurface(to, nullptr, &whole, from, nullptr, &whole, D3DX_FILTER_NONE, 0);
      break;
    }
    case d3d9rules::CopyMethod::StretchRect:
    default:
      *result = device->StretchRect(from, nullptr, to, nullptr, D3DTEXF_NONE);
      break;
  }
  return true;
}
