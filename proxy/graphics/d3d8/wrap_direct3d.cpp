#include <new>

#include "core/back_end.h"
#include "graphics/d3d8/d3d8_proxy.h"
#include "graphics/graphics_state.h"

IDirect3D8* WrapDirect3D(Direct3DCreate8Fn realCreate, UINT sdkVersion) {
  // The real result is stored unexamined, null included.
  return new (std::nothrow) D3D8Proxy(realCreate(sdkVersion));
}

void ResetBackEndState() { ResetGraphicsState(); }
