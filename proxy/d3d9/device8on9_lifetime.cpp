// The Device8On9's own count, its Direct3D object, its teardown and Reset.
#include "core/build_variant.h"
#include "d3d9/d3d9_state.h"
#include "d3d9/device8on9.h"
#include "d3d9/direct3d8_on_9.h"
#include "graphics/interceptions.h"
#include "d3d9/present_parameters.h"
#include "d3d9/resource_wrappers.h"

namespace {

template <class T>
void ReleaseOnce(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

}  // namespace

void Device8On9::CreateDeclarations() {
  const D3DVERTEXELEMENT9 positionTexture[] = {
      {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
      {0, 12, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
      D3DDECL_END()};
  const D3DVERTEXELEMENT9 positionColour[] = {
      {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
      {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
      D3DDECL_END()};
  real->CreateVertexDeclaration(positionTexture, &declPositionTexture);
  real->CreateVertexDeclaration(positionColour, &declPositionColour);
}

void Device8On9::ReleaseOwnObjects() {
  for (IDirect3DVertexShader9*& s : vertexShaders) ReleaseOnce(s);
  for (IDirect3DPixelShader9*& s : pixelShaders) ReleaseOnce(s);
  ReleaseOnce(declPositionTexture);
  ReleaseOnce(declPositionColour);
}

HRESULT STDMETHODCALLTYPE Device8On9::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (riid == IID_IUnknown || riid == d3d8::IID_IDirect3DDevice8) {
    AddRef();
    *out = static_cast<d3d8::IDirect3DDevice8*>(this);
    return S_OK;
  }
  return real->QueryInterface(riid, out);
}

ULONG STDMETHODCALLTYPE Device8On9::AddRef() { return ++refCount; }

ULONG STDMETHODCALLTYPE Device8On9::Release() {
  if (--refCount != 0) return refCount;
  if (Hooks()) ReleaseDeviceResources();
  ReleaseOwnObjects();
  if (gameDevice == this) gameDevice = nullptr;
  if (realDevice == real) realDevice = nullptr;
  // Only the wrapper's own reference: the game's textures and buffers still count on the device
  // and keep it alive until they go, as the runtime intends.
  real->Release();
  owner->Release();
  delete this;
  return 0;
}

HRESULT STDMETHODCALLTYPE Device8On9::GetDirect3D(d3d8::IDirect3D8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  owner->AddRef();
  *out = owner;
  return D3D_OK;
}

HRESULT STDMETHODCALLTYPE Device8On9::Reset(d3d8::D3DPRESENT_PARAMETERS* params) {
  if (!params) return D3DERR_INVALIDCALL;
  RewritePresentationParameters(params);
  D3DPRESENT_PARAMETERS params9 = PresentParameters9(*params);
  // What the features hold in the default pool goes first, or the runtime refuses the Reset.
  const bool hooks = Hooks();
  if (hooks) BeforeDeviceReset();
  HRESULT hr = real->Reset(&params9);
  // On failure the features stay released; the next successful Reset makes them again.
  if (FAILED(hr)) {
    if (hooks) DeviceResetRefused(hr);
    return hr;
  }
  CopyBackPresentParameters(params9, params);
  // Reset puts every device state back to its default: no indices, shaders or declaration.
  baseVertexIndex = 0;
  vertexShaderHandle = 0;
  pixelShaderHandle = 0;
  if (hooks) AfterDeviceReset(params9);
  return hr;
}

HRESULT GameDeviceOf(IDirect3DResource9* resource, d3d8::IDirect3DDevice8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  IDirect3DDevice9* device = nullptr;
  if (FAILED(resource->GetDevice(&device)) || !device) return D3DERR_INVALIDCALL;
  device->Release();
  // A resource can outlive the game's device wrapper (the game released the device first); it
  // then has no Direct3D 8 device to show.
  if (!gameDevice || gameDevice->real != device) return D3DERR_INVALIDCALL;
  gameDevice->AddRef();
  *out = gameDevice;
  return D3D_OK;
}
