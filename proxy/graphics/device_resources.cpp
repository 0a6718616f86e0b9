/*
 * Applies the settings to the device and owns the objects that depend on the back buffer's size.
 * Before creation or Reset the presentation parameters are rewritten; afterwards
 * RecordPresentation stores the resulting size, and CreateFrameResources makes the surfaces,
 * textures and quad to fit. All of it lives in the shared deviceResources. ReleaseFrameResources
 * gives up just the part that blocks a Reset, while ReleaseDeviceResources ends everything, and
 * must run while realDevice is still alive.
 */
#include "graphics/device_resources.h"

#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "graphics/float_bits.h"
#include "graphics/graphics_state.h"
#include "graphics/hdr.h"
#include "graphics/interceptions.h"
#include "graphics/script_overrides.h"
#include "graphics/script_resources.h"
#include "graphics/shader_chain.h"

namespace {

// Clearing the pointer makes a second release harmless, as when teardown follows a Reset that
// already released the frame resources.
template <class T>
void ReleaseOnce(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// On failure both pointers keep the null they had; the surface is level 0 of the texture and holds
// its own reference.
void CreateFrameTexture(const D3DSURFACE_DESC& bb, D3DTexture** texture, D3DSurface** surface) {
  if (SUCCEEDED(CreateDeviceTexture(bb.Width, bb.Height, 1, kFrameTextureUsage, bb.Format, D3DPOOL_DEFAULT, texture)) &&
      *texture) {
    (*texture)->GetSurfaceLevel(0, surface);
  }
}

void CreateFullscreenQuad(DeviceResources& r) {
  if (FAILED(CreateDeviceVertexBuffer(256, D3DUSAGE_WRITEONLY, kQuadFvf, D3DPOOL_DEFAULT, &r.fullscreenQuad)) ||
      !r.fullscreenQuad) {
    return;
  }
  LockedBytes data = nullptr;
  // Size 0 locks the whole buffer.
  if (SUCCEEDED(r.fullscreenQuad->Lock(0, 0, &data, 0)) && data) {
    FillFullscreenQuad(static_cast<QuadVertex*>(static_cast<void*>(data)), static_cast<float>(r.backBufferDesc.Width),
                       static_cast<float>(r.backBufferDesc.Height));
    r.fullscreenQuad->Unlock();
  }
}

// The plug-in learns the size of the frames it is going to edit, each time it changes.
void CreateSoftwareShaderSurface(DeviceResources& r) {
  auto desc = reinterpret_cast<BackbufferDescFn>(GetProcAddress(r.softwareShaderLibrary, "BackbufferDesc"));
  if (desc) desc(r.backBufferDesc.Width, r.backBufferDesc.Height);
  CreateSystemMemorySurface(r.backBufferDesc.Width, r.backBufferDesc.Height, r.backBufferDesc.Format,
                            &r.softwareShaderSurface);
}

}  // namespace

void RewritePresentationParameters(d3d8::D3DPRESENT_PARAMETERS* pp) {
  pp->MultiSampleType = static_cast<decltype(pp->MultiSampleType)>(settings.antialiasing);
  pp->Flags = settings.presentFlags;
  pp->AutoDepthStencilFormat = static_cast<decltype(pp->AutoDepthStencilFormat)>(settings.depthFormat);
  pp->BackBufferFormat = static_cast<decltype(pp->BackBufferFormat)>(settings.backBufferFormat);
  // A windowed device takes neither a refresh rate nor an interval in Direct3D 8, so both stay as
  // the game gave them.
  if (!pp->Windowed) {
    pp->FullScreen_PresentationInterval =
        settings.presentInterval == 3 ? D3DPRESENT_INTERVAL_IMMEDIATE : settings.presentInterval;
    pp->FullScreen_RefreshRateInHz = settings.refreshRate;
  }
}

// The size must be final and nonzero, since it is divided by here: 1024x768 gives rcpres of about
// 0.000977 and 0.001302.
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

// A Reset puts these states back to their defaults, so this has to run again after each one.
void ApplyOwnedStates() {
  D3DDevice* d = realDevice;
  d->SetRenderState(D3DRS_DITHERENABLE, settings.dither);
  d->SetRenderState(D3DRS_SHADEMODE, settings.shadeMode);
  SetSampling(0, Sampling::MaxAnisotropy, settings.maxAnisotropy);
  SetSampling(0, Sampling::MinFilter, settings.magMinFilter);
  SetSampling(0, Sampling::MagFilter, settings.magMinFilter);
  // The state takes the float's bit pattern in a DWORD: a bias of -1 must arrive as 0xBF800000,
  // not as the integer -1.
  SetSampling(0, Sampling::LodBias, FloatBits(static_cast<float>(settings.lodBias)));
  d->SetRenderState(D3DRS_FOGTABLEMODE, settings.fogTableMode);
  d->SetRenderState(D3DRS_FOGVERTEXMODE, settings.fogVertexMode);
  d->SetRenderState(D3DRS_RANGEFOGENABLE, settings.rangeFog);
  d->SetRenderState(D3DRS_CLIPPING, FALSE);
  d->SetRenderState(D3DRS_SPECULARENABLE, settings.specular);
}

void CreateFrameResources() {
  DeviceResources& r = deviceResources;
  GetBackBufferSurface(&r.backBuffer);
  // The description comes first because every texture and the quad below take their size from it.
  if (r.backBuffer) r.backBuffer->GetDesc(&r.backBufferDesc);
  realDevice->GetDepthStencilSurface(&r.depthStencil);
  // Without video memory use the frame textures and the quad stay null.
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
  ReleaseHdrSurfaces();
  ReleaseFrameResources();
  ReleaseOnce(r.overlayFont);
  // A state block is a plain number in the Direct3D 8 builds, so it needs the device to delete it
  // and cannot go through ReleaseOnce.
  if (r.stateBlock && realDevice) DeleteStateBlock(r.stateBlock);
  r.stateBlock = D3DStateBlock{};
  r.lost = false;
}
