/*
 * Converts presentation parameters field by field, because Direct3D 9 adds MultiSampleQuality in
 * the middle of the structure and a plain cast would shift the fields after it.
 */
#include "d3d9/present_parameters.h"

D3DPRESENT_PARAMETERS PresentParameters9(const d3d8::D3DPRESENT_PARAMETERS& p) {
  D3DPRESENT_PARAMETERS out{};
  out.BackBufferWidth = p.BackBufferWidth;
  out.BackBufferHeight = p.BackBufferHeight;
  out.BackBufferFormat = static_cast<D3DFORMAT>(p.BackBufferFormat);
  out.BackBufferCount = p.BackBufferCount;
  out.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(p.MultiSampleType);
  out.MultiSampleQuality = 0;
  out.SwapEffect = static_cast<D3DSWAPEFFECT>(p.SwapEffect);
  out.hDeviceWindow = p.hDeviceWindow;
  out.Windowed = p.Windowed;
  out.EnableAutoDepthStencil = p.EnableAutoDepthStencil;
  out.AutoDepthStencilFormat = static_cast<D3DFORMAT>(p.AutoDepthStencilFormat);
  out.Flags = p.Flags;
  out.FullScreen_RefreshRateInHz = p.FullScreen_RefreshRateInHz;
  out.PresentationInterval = p.FullScreen_PresentationInterval;
  // Direct3D 9 has no synchronised copy; its number there means another swap effect, which the
  // runtime refuses. A copy presented once per refresh is the same thing.
  if (p.SwapEffect == d3d8::D3DSWAPEFFECT_COPY_VSYNC) {
    out.SwapEffect = D3DSWAPEFFECT_COPY;
    // Full screen keeps the interval the game chose, copied above; a windowed copy gets one
    // refresh forced.
    if (p.Windowed) out.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
  }
  return out;
}

// Writes back only these four fields. The rest keep the game's values, so a COPY_VSYNC request
// does not return as COPY. `to` must not be null.
void CopyBackPresentParameters(const D3DPRESENT_PARAMETERS& from, d3d8::D3DPRESENT_PARAMETERS* to) {
  to->BackBufferWidth = from.BackBufferWidth;
  to->BackBufferHeight = from.BackBufferHeight;
  to->BackBufferFormat = static_cast<d3d8::D3DFORMAT>(from.BackBufferFormat);
  to->BackBufferCount = from.BackBufferCount;
}
