// CreateDevice: rewrites the presentation parameters from the settings, creates the real
// device, applies the proxy's own states and creates every device-lifetime resource.
#include <new>

#include "core/graphics_settings.h"
#include "graphics/d3d8_proxy.h"
#include "graphics/device_proxy.h"
#include "graphics/device_resources.h"
#include "graphics/graphics_state.h"
#include "graphics/lighting_fix.h"
#include "graphics/shader_chain.h"

namespace {

// The plug-in's entry points; its surface is made with the other frame resources.
void LoadSoftwareShaderPlugin(DeviceResources& r) {
  r.softwareShaderLibrary = LoadLibraryA(".\\SoftwareShader.dll");
  if (!r.softwareShaderLibrary) return;
  r.softwareShaderEntry = reinterpret_cast<SoftwareShaderFn>(GetProcAddress(r.softwareShaderLibrary, "Shader"));
  if (r.softwareShaderEntry) r.softwareShaderLoaded = true;
}

void CreateOverlayFontAndSprite(DeviceResources& r) {
  HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "arial");
  if (font) {
    D3DXCreateFont(realDevice, font, &r.overlayFont);
    // Our D3DX font keeps a copy of the GDI font.
    DeleteObject(font);
  }
  D3DXCreateSprite(realDevice, &r.overlaySprite);
}

}  // namespace

HRESULT STDMETHODCALLTYPE D3D8Proxy::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags,
                                                  D3DPRESENT_PARAMETERS* pp, IDirect3DDevice8** returned) {
  if (!pp || !returned) return real->CreateDevice(adapter, type, focus, flags, pp, returned);

  RewritePresentationParameters(pp);
  if (settings.multithreadedDevice == 0) flags &= ~static_cast<DWORD>(D3DCREATE_MULTITHREADED);

  // A refused creation leaves the game's variable as the runtime left it and the device the
  // proxy already wraps as it is.
  HRESULT hr = real->CreateDevice(adapter, type, focus, flags, pp, returned);
  if (FAILED(hr)) return hr;
  // Unwrapped, the game's device is its own: the proxy cannot see it go, so it keeps no
  // pointer to it and the in-game functions leave the device alone.
  if (settings.hookDevice == 0) return hr;
  IDirect3DDevice8* device = *returned;

  // A device the game still holds keeps forwarding through its wrapper; what the proxy made
  // for it is made again for the new one.
  if (realDevice) ReleaseDeviceResources();
  DeviceResources& r = deviceResources;
  realDevice = device;
  RecordPresentation(*pp, focus);
  r.minAutoViewDistance = settings.minViewDistance * 100.0f;
  r.maxAutoViewDistance = settings.maxViewDistance * 100.0f;

  frame.zoom = settings.initialZoom;
  // A new device draws into its back buffer until the game sets another target, with every
  // light off.
  frame.renderingToBackBuffer = true;
  lights = LightState{};
  ApplyOwnedStates(realDevice);

  if (settings.useVideoMemory) LoadSoftwareShaderPlugin(r);
  CreateFrameResources();
  if (settings.useVideoMemory) {
    LoadShaderChain();
  } else {
    settings.softwareShader = 0;
    settings.aaColourFix = 0;
    settings.hardwareShader = 0;
  }

  realDevice->CreateStateBlock(D3DSBT_ALL, &r.stateBlock);
  CreateOverlayFontAndSprite(r);

  status.fpsTimerStart = GetTickCount();
  ShowStatus(kStartupBanner);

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
