// AddRef, Release and GetDirect3D of the DeviceProxy; Release tears every device resource down.
#include "distantland/distant_land.h"
#include "graphics/d3d8_proxy.h"
#include "graphics/device_proxy.h"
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

// The device hands out the back buffer and depth surface with references it also keeps;
// they are dropped until the count reaches zero.
template <class T>
void ReleaseFully(T*& object) {
  if (object) {
    while (object->Release() != 0) {
    }
  }
  object = nullptr;
}

void ReleaseDeviceResources() {
  DeviceResources& r = deviceResources;
  ReleaseScriptResources();
  ReleaseOnce(overrides.sceneTextureOverride);
  ReleaseOnce(r.overlaySprite);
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
  ReleaseShaderChain();
  ReleaseDistantLand();
  ReleaseFully(r.backBuffer);
  ReleaseFully(r.depthStencil);
  ReleaseOnce(r.overlayFont);
  ReleaseFully(realDevice);
}

}  // namespace

ULONG STDMETHODCALLTYPE DeviceProxy::AddRef() { return ++refCount; }

ULONG STDMETHODCALLTYPE DeviceProxy::Release() {
  if (--refCount != 0) return refCount;
  ReleaseDeviceResources();
  delete this;
  return 0;
}

HRESULT STDMETHODCALLTYPE DeviceProxy::GetDirect3D(IDirect3D8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  owner->AddRef();
  *out = owner;
  return D3D_OK;
}
