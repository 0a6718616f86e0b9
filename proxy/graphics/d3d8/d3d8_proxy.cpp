#include "graphics/d3d8/d3d8_proxy.h"

#include "graphics/graphics_state.h"

HRESULT STDMETHODCALLTYPE D3D8Proxy::QueryInterface(REFIID riid, void** ppvObject) {
  return real->QueryInterface(riid, ppvObject);
}
ULONG STDMETHODCALLTYPE D3D8Proxy::AddRef() { return ++refCount; }
ULONG STDMETHODCALLTYPE D3D8Proxy::Release() {
  if (--refCount != 0) return refCount;
  if (real) real->Release();
  delete this;
  return 0;
}
HRESULT STDMETHODCALLTYPE D3D8Proxy::RegisterSoftwareDevice(void* f) { return real->RegisterSoftwareDevice(f); }
UINT STDMETHODCALLTYPE D3D8Proxy::GetAdapterCount() { return real->GetAdapterCount(); }
HRESULT STDMETHODCALLTYPE D3D8Proxy::GetAdapterIdentifier(UINT a, DWORD f, D3DADAPTER_IDENTIFIER8* id) {
  return real->GetAdapterIdentifier(a, f, id);
}
UINT STDMETHODCALLTYPE D3D8Proxy::GetAdapterModeCount(UINT a) { return real->GetAdapterModeCount(a); }
HRESULT STDMETHODCALLTYPE D3D8Proxy::EnumAdapterModes(UINT a, UINT m, D3DDISPLAYMODE* mode) {
  return real->EnumAdapterModes(a, m, mode);
}
HRESULT STDMETHODCALLTYPE D3D8Proxy::GetAdapterDisplayMode(UINT a, D3DDISPLAYMODE* mode) {
  HRESULT hr = real->GetAdapterDisplayMode(a, mode);
  // The game always sees a 32-bit desktop, whatever the call returned.
  if (mode) mode->Format = D3DFMT_X8R8G8B8;
  return hr;
}
HRESULT STDMETHODCALLTYPE D3D8Proxy::CheckDeviceType(UINT a, D3DDEVTYPE t, D3DFORMAT df, D3DFORMAT bf, WINBOOL w) {
  return real->CheckDeviceType(a, t, df, bf, w);
}
HRESULT STDMETHODCALLTYPE D3D8Proxy::CheckDeviceFormat(UINT a, D3DDEVTYPE t, D3DFORMAT af, DWORD u,
                                                       D3DRESOURCETYPE r, D3DFORMAT cf) {
  return real->CheckDeviceFormat(a, t, af, u, r, cf);
}
HRESULT STDMETHODCALLTYPE D3D8Proxy::CheckDeviceMultiSampleType(UINT a, D3DDEVTYPE t, D3DFORMAT f, WINBOOL w,
                                                                D3DMULTISAMPLE_TYPE m) {
  return real->CheckDeviceMultiSampleType(a, t, f, w, m);
}
HRESULT STDMETHODCALLTYPE D3D8Proxy::CheckDepthStencilMatch(UINT a, D3DDEVTYPE t, D3DFORMAT af, D3DFORMAT rf,
                                                            D3DFORMAT df) {
  return real->CheckDepthStencilMatch(a, t, af, rf, df);
}
HRESULT STDMETHODCALLTYPE D3D8Proxy::GetDeviceCaps(UINT a, D3DDEVTYPE t, D3DCAPS8* caps) {
  HRESULT hr = real->GetDeviceCaps(a, t, caps);
  if (t != D3DDEVTYPE_REF && SUCCEEDED(hr) && caps) deviceResources.caps = *caps;
  return hr;
}
HMONITOR STDMETHODCALLTYPE D3D8Proxy::GetAdapterMonitor(UINT a) { return real->GetAdapterMonitor(a); }
