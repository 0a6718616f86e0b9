// The DeviceProxy's intercepted operations: while it wraps the device of the process each one
// goes through the features (graphics/interceptions.h); a wrapper of an older device forwards.
#include "graphics/d3d8/device_proxy.h"
#include "graphics/graphics_state.h"
#include "graphics/interceptions.h"

HRESULT STDMETHODCALLTYPE DeviceProxy::Reset(D3DPRESENT_PARAMETERS* pp) {
  if (!Current() || !pp) return real->Reset(pp);
  // Rewritten in the game's own structure, so the game sees the overrides too.
  RewritePresentationParameters(pp);
  // Direct3D 8 refuses a Reset while default-pool resources are alive, so this step has to come
  // before the device's call. A game that retries after a refusal runs it again each time, with no
  // AfterDeviceReset in between.
  BeforeDeviceReset();
  HRESULT hr = real->Reset(pp);
  if (FAILED(hr)) {
    DeviceResetRefused(hr);
    return hr;
  }
  AfterDeviceReset(*pp);
  return hr;
}

HRESULT STDMETHODCALLTYPE DeviceProxy::Present(const RECT* source, const RECT* dest, HWND window,
                                               const RGNDATA* dirty) {
  if (!Current()) return real->Present(source, dest, window, dirty);
  return InterceptPresent(source, dest, window, dirty);
}
// The interception stands in for the forwarding call, so what it returns is what the game gets.
HRESULT STDMETHODCALLTYPE DeviceProxy::BeginScene() { return Current() ? InterceptBeginScene() : real->BeginScene(); }
HRESULT STDMETHODCALLTYPE DeviceProxy::EndScene() { return Current() ? InterceptEndScene() : real->EndScene(); }
HRESULT STDMETHODCALLTYPE DeviceProxy::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                                             DWORD stencil) {
  if (!Current()) return real->Clear(count, rects, flags, colour, z, stencil);
  return InterceptClear(count, rects, flags, colour, z, stencil);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth) {
  // No target keeps the current one (only the depth surface changes), and with it the scene
  // counting and the range fog that follow the target.
  if (!Current() || !target) return real->SetRenderTarget(target, depth);
  // Runs while the old target is still bound; the device call below is made whatever it does.
  InterceptSetRenderTarget(target);
  return real->SetRenderTarget(target, depth);
}

HRESULT STDMETHODCALLTYPE DeviceProxy::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
  // InterceptSetTransform hands world and texture matrices, and a null one, straight to the
  // device.
  return Current() ? InterceptSetTransform(type, matrix) : real->SetTransform(type, matrix);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::SetMaterial(const D3DMATERIAL8* material) {
  return Current() ? InterceptSetMaterial(material) : real->SetMaterial(material);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::SetLight(DWORD index, const D3DLIGHT8* light) {
  return Current() ? InterceptSetLight(index, light) : real->SetLight(index, light);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::LightEnable(DWORD index, WINBOOL enable) {
  return Current() ? InterceptLightEnable(index, enable) : real->LightEnable(index, enable);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::BeginStateBlock() {
  const HRESULT hr = real->BeginStateBlock();
  // While a block is recorded the device stores state calls instead of carrying them out, so the
  // features must know. A nested BeginStateBlock fails and is not reported a second time.
  if (Current() && SUCCEEDED(hr)) InterceptStateBlockRecording(true);
  return hr;
}
HRESULT STDMETHODCALLTYPE DeviceProxy::EndStateBlock(DWORD* token) {
  const HRESULT hr = real->EndStateBlock(token);
  // Reported even on failure: an EndStateBlock with no recording open fails, and false is already
  // right then.
  if (Current()) InterceptStateBlockRecording(false);
  return hr;
}
HRESULT STDMETHODCALLTYPE DeviceProxy::ApplyStateBlock(DWORD token) {
  const HRESULT hr = real->ApplyStateBlock(token);
  // A block changes states without passing through the setters above and below, so the features
  // are told once the new values are in the device.
  if (Current()) InterceptStateBlockApplied();
  return hr;
}
HRESULT STDMETHODCALLTYPE DeviceProxy::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  return Current() ? InterceptSetRenderState(state, value) : real->SetRenderState(state, value);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (Current()) value = InterceptStageStateValue(stage, type, value);
  return real->SetTextureStageState(stage, type, value);
}

HRESULT STDMETHODCALLTYPE DeviceProxy::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                                     D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) {
  // True means the texture request has been answered, so the device is not asked. Otherwise the
  // game's arguments go on unchanged.
  if (Current() && InterceptCreateTexture(width, height, texture)) return D3D_OK;
  return real->CreateTexture(width, height, levels, usage, format, pool, texture);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) {
  return Current() ? InterceptSetTexture(stage, texture) : real->SetTexture(stage, texture);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::CreatePixelShader(const DWORD* byteCode, DWORD* shader) {
  // Called before the device is asked, so it also runs for a shader that is then refused.
  if (Current()) InterceptCreatePixelShader();
  return real->CreatePixelShader(byteCode, shader);
}

HRESULT STDMETHODCALLTYPE DeviceProxy::DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) {
  return Current() ? InterceptDrawPrimitive(type, start, count) : real->DrawPrimitive(type, start, count);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices,
                                                            UINT startIndex, UINT count) {
  // The base vertex went to the device with the indices.
  if (!Current()) return real->DrawIndexedPrimitive(type, minIndex, vertices, startIndex, count);
  // The 0 fills the base vertex parameter, which Direct3D 8's draw call lacks. If the game set its
  // indices with base 100, index 5 still fetches vertex 105.
  return InterceptDrawIndexedPrimitive(type, 0, minIndex, vertices, startIndex, count);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data,
                                                       UINT stride) {
  // The runtime clears stream 0 after a draw from user memory, so a buffer set there before has to
  // be set again.
  return Current() ? InterceptDrawPrimitiveUP(type, count, data, stride) : real->DrawPrimitiveUP(type, count, data, stride);
}
HRESULT STDMETHODCALLTYPE DeviceProxy::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices,
                                                              UINT count, const void* indices, D3DFORMAT format,
                                                              const void* data, UINT stride) {
  if (!Current()) return real->DrawIndexedPrimitiveUP(type, minIndex, vertices, count, indices, format, data, stride);
  // Here the runtime clears the index buffer as well as stream 0.
  return InterceptDrawIndexedPrimitiveUP(type, minIndex, vertices, count, indices, format, data, stride);
}
