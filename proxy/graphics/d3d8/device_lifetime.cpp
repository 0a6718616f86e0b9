// AddRef, Release and GetDirect3D of the DeviceProxy.
#include "graphics/d3d8/d3d8_proxy.h"
#include "graphics/d3d8/device_proxy.h"
#include "graphics/interceptions.h"
#include "graphics/graphics_state.h"

ULONG STDMETHODCALLTYPE DeviceProxy::AddRef() {
  // The game takes up again a wrapper it had let go of, while its objects kept the device alive.
  if (refCount == 0 && real) real->AddRef();
  return ++refCount;
}

// Only the proxy's own references are given back. The runtime counts a device reference for
// every live texture, buffer and surface, so a game that releases its device before them (as
// many do at shutdown) keeps the real device alive until it lets go of the last of them, and
// may go on calling it until then: the wrapper stays for that, forwarding only.
ULONG STDMETHODCALLTYPE DeviceProxy::Release() {
  if (refCount == 0) return 0;
  if (--refCount != 0) return refCount;
  if (Current()) {
    ReleaseDeviceResources();
    realDevice = nullptr;
  }
  if (owner) owner->Release();
  owner = nullptr;
  ULONG left = real ? real->Release() : 0;
  if (left == 0) delete this;
  return 0;
}

HRESULT STDMETHODCALLTYPE DeviceProxy::GetDirect3D(IDirect3D8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  // A wrapper the game has let go of no longer holds its Direct3D object; the device does.
  if (!owner) return real ? real->GetDirect3D(out) : D3DERR_INVALIDCALL;
  owner->AddRef();
  *out = owner;
  return D3D_OK;
}
