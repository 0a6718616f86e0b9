// CreateDevice of the Direct3D 8 builds: the game's parameters with the settings' overrides,
// the real device, and with hookDevice on the DeviceProxy in front of it.
#include <new>

#include "core/graphics_settings.h"
#include "graphics/d3d8/d3d8_proxy.h"
#include "graphics/d3d8/device_proxy.h"
#include "graphics/graphics_state.h"
#include "graphics/interceptions.h"

HRESULT STDMETHODCALLTYPE D3D8Proxy::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags,
                                                  D3DPRESENT_PARAMETERS* pp, IDirect3DDevice8** returned) {
  if (!pp || !returned) return real->CreateDevice(adapter, type, focus, flags, pp, returned);

  RewritePresentationParameters(pp);
  if (settings.multithreadedDevice == 0) flags &= ~static_cast<DWORD>(D3DCREATE_MULTITHREADED);

  // A refused creation leaves the game's variable as the runtime left it and the device the
  // proxy already wraps as it is.
  HRESULT hr = real->CreateDevice(adapter, type, focus, flags, pp, returned);
  if (FAILED(hr)) {
    DeviceCreationRefused(hr);
    return hr;
  }
  // Unwrapped, the game's device is its own: the proxy cannot see it go, so it keeps no
  // pointer to it and the in-game functions leave the device alone.
  if (settings.hookDevice == 0) {
    DeviceNotHooked();
    return hr;
  }
  IDirect3DDevice8* device = *returned;
  CreateDeviceResources(device, *pp, focus);

  DeviceProxy* proxy = new (std::nothrow) DeviceProxy(this, device);
  if (!proxy) {
    // Without a wrapper the game cannot use the device we made; give it back cleanly.
    ReleaseDeviceResources();
    realDevice = nullptr;
    device->Release();
    *returned = nullptr;
    return E_OUTOFMEMORY;
  }
  // A device keeps its Direct3D object alive.
  AddRef();
  *returned = proxy;
  return D3D_OK;
}
