// The Device8On9 operations that are the same Direct3D 9 call: forwarded as they are, with the
// swap chain 0 that Direct3D 9 asks for, under their Direct3D 9 name, or from the stored caps.
#include "d3d9/d3d9_state.h"
#include "d3d9/device8on9.h"
#include "d3d9/resource_wrappers.h"

// Answers the game's Direct3D 8 calls on `real`, the Direct3D 9 device that the wrapper holds a
// reference to until its last Release. Arguments are cast, not converted: enumerations keep their
// numbers and structure pointers are reinterpreted, so both versions of a structure must have the
// same layout. Surfaces are the exception, being wrappers that are unwrapped on the way in and
// wrapped on the way out. Null output pointers are checked here where the wrapper itself writes
// through them; elsewhere the device gets them as they come. None of these calls consults Hooks().
HRESULT STDMETHODCALLTYPE Device8On9::TestCooperativeLevel() { return real->TestCooperativeLevel(); }
UINT STDMETHODCALLTYPE Device8On9::GetAvailableTextureMem() { return real->GetAvailableTextureMem(); }
// The byte count has no counterpart in Direct3D 9, so it is dropped and the whole managed pool is
// evicted, however little the game asked to free.
HRESULT STDMETHODCALLTYPE Device8On9::ResourceManagerDiscardBytes(DWORD) { return real->EvictManagedResources(); }
// Copies the Direct3D 8 caps kept in `d3d8Caps`. The device is not asked, because it would fill in
// a Direct3D 9 caps structure, which is larger and laid out differently.
HRESULT STDMETHODCALLTYPE Device8On9::GetDeviceCaps(d3d8::D3DCAPS8* caps) {
  if (!caps) return D3DERR_INVALIDCALL;
  *caps = d3d8Caps;
  return D3D_OK;
}
HRESULT STDMETHODCALLTYPE Device8On9::GetDisplayMode(d3d8::D3DDISPLAYMODE* mode) {
  return real->GetDisplayMode(0, reinterpret_cast<D3DDISPLAYMODE*>(mode));
}
HRESULT STDMETHODCALLTYPE Device8On9::GetCreationParameters(d3d8::D3DDEVICE_CREATION_PARAMETERS* p) {
  return real->GetCreationParameters(reinterpret_cast<D3DDEVICE_CREATION_PARAMETERS*>(p));
}
// The bitmap is one of the wrappers, so the device must be given the surface behind it; a plain
// cast would hand it an object of the wrong interface.
HRESULT STDMETHODCALLTYPE Device8On9::SetCursorProperties(UINT x, UINT y, d3d8::IDirect3DSurface8* bitmap) {
  return real->SetCursorProperties(x, y, RealSurface(bitmap));
}
// Direct3D 9 takes signed coordinates. The casts keep the bits, so 0xFFFFFFFF from the game
// arrives as -1.
void STDMETHODCALLTYPE Device8On9::SetCursorPosition(UINT x, UINT y, DWORD flags) {
  real->SetCursorPosition(static_cast<int>(x), static_cast<int>(y), flags);
}
WINBOOL STDMETHODCALLTYPE Device8On9::ShowCursor(WINBOOL show) { return real->ShowCursor(show); }
HRESULT STDMETHODCALLTYPE Device8On9::GetBackBuffer(UINT index, d3d8::D3DBACKBUFFER_TYPE type,
                                                    d3d8::IDirect3DSurface8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  IDirect3DSurface9* surface = nullptr;
  // The device writes to a local pointer first, so that the game never sees a bare Direct3D 9
  // surface. On failure `*out` keeps whatever the game had in it.
  HRESULT hr = real->GetBackBuffer(0, index, static_cast<D3DBACKBUFFER_TYPE>(type), &surface);
  if (FAILED(hr)) return hr;
  *out = WrapFoundSurface(surface);
  // A null `*out` beside a real surface means that no wrapper could be made, and the device's
  // success code must not be returned for it.
  return *out || !surface ? hr : E_OUTOFMEMORY;
}
HRESULT STDMETHODCALLTYPE Device8On9::GetRasterStatus(d3d8::D3DRASTER_STATUS* status) {
  return real->GetRasterStatus(0, reinterpret_cast<D3DRASTER_STATUS*>(status));
}
void STDMETHODCALLTYPE Device8On9::SetGammaRamp(DWORD flags, const d3d8::D3DGAMMARAMP* ramp) {
  real->SetGammaRamp(0, flags, reinterpret_cast<const D3DGAMMARAMP*>(ramp));
}
void STDMETHODCALLTYPE Device8On9::GetGammaRamp(d3d8::D3DGAMMARAMP* ramp) {
  real->GetGammaRamp(0, reinterpret_cast<D3DGAMMARAMP*>(ramp));
}
// Reads the matrix the device holds now. With hooks on, SetTransform goes through an interception,
// so this need not be the matrix the game last passed in.
HRESULT STDMETHODCALLTYPE Device8On9::GetTransform(d3d8::D3DTRANSFORMSTATETYPE type, d3d8::D3DMATRIX* m) {
  return real->GetTransform(static_cast<D3DTRANSFORMSTATETYPE>(type), reinterpret_cast<D3DMATRIX*>(m));
}
// Goes straight to the device, without the interception that SetTransform has.
HRESULT STDMETHODCALLTYPE Device8On9::MultiplyTransform(d3d8::D3DTRANSFORMSTATETYPE type, const d3d8::D3DMATRIX* m) {
  return real->MultiplyTransform(static_cast<D3DTRANSFORMSTATETYPE>(type), reinterpret_cast<const D3DMATRIX*>(m));
}
HRESULT STDMETHODCALLTYPE Device8On9::SetViewport(const d3d8::D3DVIEWPORT8* viewport) {
  return real->SetViewport(reinterpret_cast<const D3DVIEWPORT9*>(viewport));
}
HRESULT STDMETHODCALLTYPE Device8On9::GetViewport(d3d8::D3DVIEWPORT8* viewport) {
  return real->GetViewport(reinterpret_cast<D3DVIEWPORT9*>(viewport));
}
HRESULT STDMETHODCALLTYPE Device8On9::GetMaterial(d3d8::D3DMATERIAL8* material) {
  return real->GetMaterial(reinterpret_cast<D3DMATERIAL9*>(material));
}
HRESULT STDMETHODCALLTYPE Device8On9::GetLight(DWORD index, d3d8::D3DLIGHT8* light) {
  return real->GetLight(index, reinterpret_cast<D3DLIGHT9*>(light));
}
HRESULT STDMETHODCALLTYPE Device8On9::GetLightEnable(DWORD index, WINBOOL* enable) {
  return real->GetLightEnable(index, enable);
}
HRESULT STDMETHODCALLTYPE Device8On9::SetClipPlane(DWORD index, const float* plane) {
  return real->SetClipPlane(index, plane);
}
HRESULT STDMETHODCALLTYPE Device8On9::GetClipPlane(DWORD index, float* plane) {
  return real->GetClipPlane(index, plane);
}
// The state number is passed on untranslated, as in SetRenderState, so the two must change
// together if a state ever needs mapping.
HRESULT STDMETHODCALLTYPE Device8On9::GetRenderState(d3d8::D3DRENDERSTATETYPE state, DWORD* value) {
  return real->GetRenderState(static_cast<D3DRENDERSTATETYPE>(state), value);
}
HRESULT STDMETHODCALLTYPE Device8On9::ValidateDevice(DWORD* passes) { return real->ValidateDevice(passes); }
HRESULT STDMETHODCALLTYPE Device8On9::SetPaletteEntries(UINT palette, const PALETTEENTRY* entries) {
  return real->SetPaletteEntries(palette, entries);
}
HRESULT STDMETHODCALLTYPE Device8On9::GetPaletteEntries(UINT palette, PALETTEENTRY* entries) {
  return real->GetPaletteEntries(palette, entries);
}
HRESULT STDMETHODCALLTYPE Device8On9::SetCurrentTexturePalette(UINT palette) {
  return real->SetCurrentTexturePalette(palette);
}
HRESULT STDMETHODCALLTYPE Device8On9::GetCurrentTexturePalette(UINT* palette) {
  return real->GetCurrentTexturePalette(palette);
}
// The patch structure is reinterpreted like the others; a null `info` stays null through the cast
// and reaches the device that way.
HRESULT STDMETHODCALLTYPE Device8On9::DrawRectPatch(UINT handle, const float* segments,
                                                    const d3d8::D3DRECTPATCH_INFO* info) {
  return real->DrawRectPatch(handle, segments, reinterpret_cast<const D3DRECTPATCH_INFO*>(info));
}
HRESULT STDMETHODCALLTYPE Device8On9::DrawTriPatch(UINT handle, const float* segments,
                                                   const d3d8::D3DTRIPATCH_INFO* info) {
  return real->DrawTriPatch(handle, segments, reinterpret_cast<const D3DTRIPATCH_INFO*>(info));
}
HRESULT STDMETHODCALLTYPE Device8On9::DeletePatch(UINT handle) { return real->DeletePatch(handle); }
