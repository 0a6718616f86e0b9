// CreateDevice: rewrites the presentation parameters from the settings, creates the real
// device, applies the proxy's own states and creates every device-lifetime resource.
#include <new>

#include "core/graphics_settings.h"
#include "graphics/d3d8_proxy.h"
#include "graphics/device_proxy.h"
#include "graphics/float_bits.h"
#include "graphics/graphics_state.h"
#include "graphics/shader_chain.h"

namespace {

void RewritePresentationParameters(D3DPRESENT_PARAMETERS* pp) {
  pp->MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(settings.antialiasing);
  pp->Flags = settings.presentFlags;
  pp->AutoDepthStencilFormat = static_cast<D3DFORMAT>(settings.depthFormat);
  pp->BackBufferFormat = static_cast<D3DFORMAT>(settings.backBufferFormat);
  if (!pp->Windowed) {
    pp->FullScreen_PresentationInterval =
        settings.presentInterval == 3 ? D3DPRESENT_INTERVAL_IMMEDIATE : settings.presentInterval;
    pp->FullScreen_RefreshRateInHz = settings.refreshRate;
  }
}

void ApplyOwnedStates(IDirect3DDevice8* d) {
  d->SetRenderState(D3DRS_DITHERENABLE, settings.dither);
  d->SetRenderState(D3DRS_SHADEMODE, settings.shadeMode);
  d->SetTextureStageState(0, D3DTSS_MAXANISOTROPY, settings.maxAnisotropy);
  d->SetTextureStageState(0, D3DTSS_MINFILTER, settings.magMinFilter);
  d->SetTextureStageState(0, D3DTSS_MAGFILTER, settings.magMinFilter);
  d->SetTextureStageState(0, D3DTSS_MIPMAPLODBIAS, FloatBits(static_cast<float>(settings.lodBias)));
  d->SetRenderState(D3DRS_FOGTABLEMODE, settings.fogTableMode);
  d->SetRenderState(D3DRS_FOGVERTEXMODE, settings.fogVertexMode);
  d->SetRenderState(D3DRS_RANGEFOGENABLE, settings.rangeFog);
  d->SetRenderState(D3DRS_CLIPPING, FALSE);
  d->SetRenderState(D3DRS_SPECULARENABLE, settings.specular);
}

void LoadSoftwareShaderPlugin(DeviceResources& r) {
  r.softwareShaderLibrary = LoadLibraryA(".\\SoftwareShader.dll");
  if (!r.softwareShaderLibrary) return;
  r.softwareShaderEntry = reinterpret_cast<SoftwareShaderFn>(GetProcAddress(r.softwareShaderLibrary, "Shader"));
  if (!r.softwareShaderEntry) return;
  r.softwareShaderLoaded = true;
  auto desc = reinterpret_cast<BackbufferDescFn>(GetProcAddress(r.softwareShaderLibrary, "BackbufferDesc"));
  if (desc) desc(r.backBufferDesc.Width, r.backBufferDesc.Height);
  realDevice->CreateImageSurface(r.backBufferDesc.Width, r.backBufferDesc.Height, r.backBufferDesc.Format,
                                 &r.softwareShaderSurface);
}

void CreateFrameTexture(const D3DSURFACE_DESC& bb, IDirect3DTexture8** texture, IDirect3DSurface8** surface) {
  if (SUCCEEDED(realDevice->CreateTexture(bb.Width, bb.Height, 1, D3DUSAGE_DYNAMIC, bb.Format, D3DPOOL_DEFAULT,
                                          texture)) &&
      *texture) {
    (*texture)->GetSurfaceLevel(0, surface);
  }
}

void CreateFullscreenQuad(DeviceResources& r) {
  if (FAILED(realDevice->CreateVertexBuffer(256, D3DUSAGE_WRITEONLY, kQuadFvf, D3DPOOL_DEFAULT, &r.fullscreenQuad)) ||
      !r.fullscreenQuad) {
    return;
  }
  BYTE* data = nullptr;
  if (SUCCEEDED(r.fullscreenQuad->Lock(0, 0, &data, 0)) && data) {
    FillFullscreenQuad(reinterpret_cast<QuadVertex*>(data), static_cast<float>(r.backBufferDesc.Width),
                       static_cast<float>(r.backBufferDesc.Height));
    r.fullscreenQuad->Unlock();
  }
}

void CreateVideoMemoryResources(DeviceResources& r) {
  LoadSoftwareShaderPlugin(r);
  CreateFrameTexture(r.backBufferDesc, &r.thisframeTexture, &r.thisframe);
  CreateFrameTexture(r.backBufferDesc, &r.lastframeTexture, &r.lastframe);
  CreateFrameTexture(r.backBufferDesc, &r.lastpassTexture, &r.lastpass);
  CreateFrameTexture(r.backBufferDesc, &r.lastshaderTexture, &r.lastshader);
  CreateFullscreenQuad(r);
  LoadShaderChain();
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
  DeviceResources& r = deviceResources;
  if (!pp || !returned) return real->CreateDevice(adapter, type, focus, flags, pp, returned);

  r.backBufferWidth = static_cast<uint16_t>(pp->BackBufferWidth);
  r.backBufferHeight = static_cast<uint16_t>(pp->BackBufferHeight);
  r.windowed = pp->Windowed != FALSE;
  r.deviceWindow = pp->hDeviceWindow ? pp->hDeviceWindow : focus;
  r.rcpres[0] = 1.0f / static_cast<float>(pp->BackBufferWidth);
  r.rcpres[1] = 1.0f / static_cast<float>(pp->BackBufferHeight);
  r.rcpres[2] = 0.0f;
  r.rcpres[3] = 1.0f;
  r.minAutoViewDistance = settings.minViewDistance * 100.0f;
  r.maxAutoViewDistance = settings.maxViewDistance * 100.0f;

  RewritePresentationParameters(pp);
  if (settings.multithreadedDevice == 0) flags &= ~static_cast<DWORD>(D3DCREATE_MULTITHREADED);

  HRESULT hr = real->CreateDevice(adapter, type, focus, flags, pp, &realDevice);
  *returned = realDevice;
  if (FAILED(hr)) return hr;
  if (settings.hookDevice == 0) return hr;

  frame.zoom = settings.initialZoom;
  // A new device draws into its back buffer until the game sets another target.
  frame.renderingToBackBuffer = true;
  ApplyOwnedStates(realDevice);

  realDevice->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &r.backBuffer);
  if (r.backBuffer) r.backBuffer->GetDesc(&r.backBufferDesc);
  realDevice->GetDepthStencilSurface(&r.depthStencil);

  if (settings.useVideoMemory) {
    CreateVideoMemoryResources(r);
  } else {
    settings.softwareShader = 0;
    settings.aaColourFix = 0;
    settings.hardwareShader = 0;
  }

  realDevice->CreateStateBlock(D3DSBT_ALL, &r.stateBlock);
  CreateOverlayFontAndSprite(r);

  status.fpsTimerStart = GetTickCount();
  ShowStatus(kStartupBanner);

  DeviceProxy* proxy = new (std::nothrow) DeviceProxy(this);
  if (!proxy) {
    // Without a wrapper the game cannot use the device we made; give it back cleanly.
    while (realDevice->Release() != 0) {
    }
    realDevice = nullptr;
    *returned = nullptr;
    return E_OUTOFMEMORY;
  }
  *returned = proxy;
  return D3D_OK;
}
