#include "graphics/device_resources.h"

#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "graphics/float_bits.h"
#include "graphics/graphics_state.h"
#include "graphics/script_overrides.h"
#include "graphics/script_resources.h"
#include "graphics/shader_chain.h"

namespace {

template <class T>
void ReleaseOnce(T*& object) {
  if (object) object->Release();
  object = nullptr;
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

// The plug-in learns the size of the frames it is going to edit, each time it changes.
void CreateSoftwareShaderSurface(DeviceResources& r) {
  auto desc = reinterpret_cast<BackbufferDescFn>(GetProcAddress(r.softwareShaderLibrary, "BackbufferDesc"));
  if (desc) desc(r.backBufferDesc.Width, r.backBufferDesc.Height);
  realDevice->CreateImageSurface(r.backBufferDesc.Width, r.backBufferDesc.Height, r.backBufferDesc.Format,
                                 &r.softwareShaderSurface);
}

}  // namespace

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

void RecordPresentation(const D3DPRESENT_PARAMETERS& pp, HWND focus) {
  DeviceResources& r = deviceResources;
  r.backBufferWidth = static_cast<uint16_t>(pp.BackBufferWidth);
  r.backBufferHeight = static_cast<uint16_t>(pp.BackBufferHeight);
  r.windowed = pp.Windowed != FALSE;
  r.deviceWindow = pp.hDeviceWindow ? pp.hDeviceWindow : focus;
  r.rcpres[0] = 1.0f / static_cast<float>(pp.BackBufferWidth);
  r.rcpres[1] = 1.0f / static_cast<float>(pp.BackBufferHeight);
  r.rcpres[2] = 0.0f;
  r.rcpres[3] = 1.0f;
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

void CreateFrameResources() {
  DeviceResources& r = deviceResources;
  realDevice->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &r.backBuffer);
  if (r.backBuffer) r.backBuffer->GetDesc(&r.backBufferDesc);
  realDevice->GetDepthStencilSurface(&r.depthStencil);
  if (!settings.useVideoMemory) return;
  if (r.softwareShaderLoaded) CreateSoftwareShaderSurface(r);
  CreateFrameTexture(r.backBufferDesc, &r.thisframeTexture, &r.thisframe);
  CreateFrameTexture(r.backBufferDesc, &r.lastframeTexture, &r.lastframe);
  CreateFrameTexture(r.backBufferDesc, &r.lastpassTexture, &r.lastpass);
  CreateFrameTexture(r.backBufferDesc, &r.lastshaderTexture, &r.lastshader);
  CreateFullscreenQuad(r);
}

void ReleaseFrameResources() {
  DeviceResources& r = deviceResources;
  ReleaseOnce(r.thisframe);
  ReleaseOnce(r.lastframe);
  ReleaseOnce(r.lastpass);
  ReleaseOnce(r.lastshader);
  ReleaseOnce(r.thisframeTexture);
  ReleaseOnce(r.lastframeTexture);
  ReleaseOnce(r.lastpassTexture);
  ReleaseOnce(r.lastshaderTexture);
  ReleaseOnce(r.softwareShaderSurface);
  ReleaseOnce(r.fullscreenQuad);
  // The references the device handed out to the proxy; the game's own references to these
  // surfaces are the game's to give back.
  ReleaseOnce(r.backBuffer);
  ReleaseOnce(r.depthStencil);
}

void ReleaseDeviceResources() {
  DeviceResources& r = deviceResources;
  // The script tables and the marker slots go first.
  ReleaseScriptResources();
  ReleaseOnce(overrides.sceneTextureOverride);
  ReleaseOnce(r.overlaySprite);
  // The effects hold the frame textures; they let go of them with their own release.
  ReleaseShaderChain();
  ReleaseDistantLand();
  ReleaseFrameResources();
  ReleaseOnce(r.overlayFont);
  if (r.stateBlock && realDevice) realDevice->DeleteStateBlock(r.stateBlock);
  r.stateBlock = 0;
  r.lost = false;
}
