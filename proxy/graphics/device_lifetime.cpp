// AddRef, Release and GetDirect3D of the DeviceProxy.
#include "graphics/d3d8_proxy.h"
#include "graphics/device_proxy.h"
#include "graphics/device_resources.h"
#include "graphics/graphics_state.h"

bool DeviceProxy::Current() const { return real && real == realDevice; }

ULONG STDMETHODCALLTYPE DeviceProxy::AddRef() { return ++refCount; }

// Only the proxy's own references are given back. The runtime counts a device reference for
// every live texture, buffer and surface, so a game that releases its device before them (as
// many do at shutdown) keeps the real device alive until it lets go of the last of them.
ULONG STDMETHODCALLTYPE DeviceProxy::Release() {
  if (--refCount != 0) return refCount;
  if (Current()) {
    ReleaseDeviceResources();
    realDevice = nullptr;
  }
  if (real) real->Release();
  if (owner) owner->Release();
  delete this;
  return 0;
}

HRESULT STDMETHODCALLTYPE DeviceProxy::GetDirect3D(IDirect3D8** out) {
  if (!out || !owner) return D3DERR_INVALIDCALL;
  owner->AddRef();
  *out = owner;
  return D3D_OK;
}
