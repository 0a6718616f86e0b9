/*
 * Counts the game's references itself, so the system object gets a single Release when the last
 * one goes, and adjusts or records adapter queries on their way back.
 */
#include "graphics/d3d8/d3d8_proxy.h"

#include "graphics/graphics_state.h"

ULONG STDMETHODCALLTYPE D3D8Proxy::AddRef() { return ++refCount; }
ULONG STDMETHODCALLTYPE D3D8Proxy::Release() {
  if (--refCount != 0) return refCount;
  if (real) real->Release();
  delete this;
  return 0;
}
HRESULT STDMETHODCALLTYPE D3D8Proxy::GetAdapterDisplayMode(UINT a, D3DDISPLAYMODE* mode) {
  HRESULT hr = real->GetAdapterDisplayMode(a, mode);
  // The game always sees a 32-bit desktop, whatever the call returned.
  if (mode) mode->Format = D3DFMT_X8R8G8B8;
  return hr;
}
HRESULT STDMETHODCALLTYPE D3D8Proxy::GetDeviceCaps(UINT a, D3DDEVTYPE t, D3DCAPS8* caps) {
  HRESULT hr = real->GetDeviceCaps(a, t, caps);
  // A failed or reference-device query keeps the caps recorded before.
  if (t != D3DDEVTYPE_REF && SUCCEEDED(hr) && caps) deviceResources.caps = *caps;
  return hr;
}
