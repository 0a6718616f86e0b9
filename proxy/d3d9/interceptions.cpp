/*
 * Passes each drawing, state and frame call to the Direct3D 9 device and hands its result back.
 * The hooks that return an HRESULT make the device call themselves, so a caller must not make it
 * again. The void hooks do nothing, which leaves the operation itself to the caller. The other two
 * return an answer instead: a stage-state value, or whether a texture was supplied. No state is
 * kept between calls.
 */
#include "d3d9/interceptions.h"

#include "d3d9/resource_wrappers.h"

void RewritePresentationParameters(d3d8::D3DPRESENT_PARAMETERS*) {}
void CreateDeviceResources(IDirect3DDevice9*, const D3DPRESENT_PARAMETERS&) {}
void ReleaseDeviceResources(IDirect3DDevice9*) {}
void BeforeDeviceReset(IDirect3DDevice9*) {}
void AfterDeviceReset(IDirect3DDevice9*, const D3DPRESENT_PARAMETERS&) {}

HRESULT InterceptPresent(IDirect3DDevice9* d, const RECT* source, const RECT* dest, HWND window,
                         const RGNDATA* dirty) {
  // The result goes back untouched, so a lost-device code reaches the caller.
  return d->Present(source, dest, window, dirty);
}
HRESULT InterceptBeginScene(IDirect3DDevice9* d) { return d->BeginScene(); }
HRESULT InterceptEndScene(IDirect3DDevice9* d) { return d->EndScene(); }
HRESULT InterceptClear(IDirect3DDevice9* d, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                       DWORD stencil) {
  return d->Clear(count, rects, flags, colour, z, stencil);
}
// Does not switch the target; the caller still has to set it on the device.
void InterceptSetRenderTarget(IDirect3DDevice9*, IDirect3DSurface9*) {}

HRESULT InterceptSetTransform(IDirect3DDevice9* d, D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
  return d->SetTransform(type, matrix);
}
HRESULT InterceptSetMaterial(IDirect3DDevice9* d, const D3DMATERIAL9* material) { return d->SetMaterial(material); }
HRESULT InterceptSetLight(IDirect3DDevice9* d, DWORD index, const D3DLIGHT9* light) {
  return d->SetLight(index, light);
}
HRESULT InterceptLightEnable(IDirect3DDevice9* d, DWORD index, WINBOOL enable) {
  return d->LightEnable(index, enable);
}
HRESULT InterceptSetRenderState(IDirect3DDevice9* d, D3DRENDERSTATETYPE state, DWORD value) {
  return d->SetRenderState(state, value);
}
// Stage and type play no part: a value of 2 comes back as 2.
DWORD InterceptStageStateValue(DWORD, DWORD, DWORD value) { return value; }

// False tells the caller to create the texture itself. The output pointer is not written, so it
// must not be read afterwards.
bool InterceptCreateTexture(UINT, UINT, d3d8::IDirect3DTexture8**) { return false; }
HRESULT InterceptSetTexture(IDirect3DDevice9* d, DWORD stage, d3d8::IDirect3DBaseTexture8* texture) {
  // The device knows only real textures, so the wrapper is taken off first. Null stays null, which
  // empties the stage.
  return d->SetTexture(stage, RealTexture(texture));
}
void InterceptCreatePixelShader() {}

HRESULT InterceptDrawPrimitive(IDirect3DDevice9* d, D3DPRIMITIVETYPE type, UINT start, UINT count) {
  return d->DrawPrimitive(type, start, count);
}
// Direct3D 9 takes the base vertex with each draw, whereas Direct3D 8 set it along with the index
// buffer, so the caller has to supply it here.
HRESULT InterceptDrawIndexedPrimitive(IDirect3DDevice9* d, D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex,
                                      UINT vertexCount, UINT startIndex, UINT count) {
  return d->DrawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex, count);
}
HRESULT InterceptDrawPrimitiveUP(IDirect3DDevice9* d, D3DPRIMITIVETYPE type, UINT count, const void* data,
                                 UINT stride) {
  return d->DrawPrimitiveUP(type, count, data, stride);
}
HRESULT InterceptDrawIndexedPrimitiveUP(IDirect3DDevice9* d, D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount,
                                        UINT count, const void* indices, D3DFORMAT indexFormat, const void* data,
                                        UINT stride) {
  return d->DrawIndexedPrimitiveUP(type, minIndex, vertexCount, count, indices, indexFormat, data, stride);
}
