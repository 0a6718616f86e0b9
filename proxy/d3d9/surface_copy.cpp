#include "d3d9/surface_copy.h"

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
    case d3d9rules::CopyMethod::StretchRect:
    default:
      *result = device->StretchRect(from, nullptr, to, nullptr, D3DTEXF_NONE);
      break;
  }
  return true;
}
