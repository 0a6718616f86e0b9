// CreateDevice of the Direct3D 9 builds: the game's Direct3D 8 parameters, with the settings'
// overrides, become a Direct3D 9 device behind a Device8On9.
#include <new>

#include "core/graphics_settings.h"
#include "d3d9/d3d9_state.h"
#include "d3d9/device8on9.h"
#include "d3d9/direct3d8_on_9.h"
#include "graphics/interceptions.h"
#include "d3d9/present_parameters.h"
#include "graphics/graphics_state.h"

HRESULT STDMETHODCALLTYPE Direct3D8On9::CreateDevice(UINT adapter, d3d8::D3DDEVTYPE type, HWND focus,
                                                     DWORD behaviour, d3d8::D3DPRESENT_PARAMETERS* params,
                                                     d3d8::IDirect3DDevice8** out) {
  if (!params || !out) return D3DERR_INVALIDCALL;
  RewritePresentationParameters(params);
  if (settings.multithreadedDevice == 0) behaviour &= ~static_cast<DWORD>(D3DCREATE_MULTITHREADED);

  D3DPRESENT_PARAMETERS params9 = PresentParameters9(*params);
  IDirect3DDevice9* device = nullptr;
  HRESULT hr = real->CreateDevice(adapter, static_cast<D3DDEVTYPE>(type), focus, behaviour, &params9, &device);
  // A failed creation leaves the game's variable and every piece of our state as they were.
  if (FAILED(hr)) {
    DeviceCreationRefused(hr);
    return hr;
  }
  if (!device) return D3DERR_INVALIDCALL;

  // The game could not use a Direct3D 9 device it was handed raw, so the device is wrapped even
  // when hookDevice is off; the wrapper then translates and adds nothing.
  Device8On9* wrapper = new (std::nothrow) Device8On9(this, device, settings.hookDevice != 0);
  if (!wrapper) {
    device->Release();
    return E_OUTOFMEMORY;
  }
  CopyBackPresentParameters(params9, params);
  AddRef();
  wrapper->CreateDeclarations();
  gameDevice = wrapper;
  // Unhooked, the device is the game's own and the features leave it alone.
  if (wrapper->hooked) {
    CreateDeviceResources(device, params9, focus);
  } else {
    DeviceNotHooked();
  }
  *out = wrapper;
  return hr;
}
