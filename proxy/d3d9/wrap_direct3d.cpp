// The Direct3D 9 back-end's entry: probes the Direct3D 8 capabilities the game will be shown.
#include <d3d8.h>

#include "core/back_end.h"
#include "core/core_messages.h"

D3DCAPS8 d3d8Caps;  // the capabilities probed through the real Direct3D 8 object

IDirect3D8* WrapDirect3D(Direct3DCreate8Fn realCreate, UINT sdkVersion) {
  IDirect3D8* probe = realCreate(sdkVersion);
  if (!probe || FAILED(probe->GetDeviceCaps(0, D3DDEVTYPE_HAL, &d3d8Caps))) {
    ShowFatalError(msg::kNoD3D8Caps);
  }
  probe->Release();
  // Until the Direct3D 9 layer stands behind the game's interfaces, the game gets the
  // system's Direct3D 8 object.
  return realCreate(sdkVersion);
}

void ResetBackEndState() { d3d8Caps = D3DCAPS8{}; }
