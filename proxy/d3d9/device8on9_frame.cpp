// The frame operations: where the frame hook, the scene bookkeeping and the script overrides
// of the Direct3D 8 builds join (interceptions.h).
#include "d3d9/device8on9.h"
#include "graphics/interceptions.h"

HRESULT STDMETHODCALLTYPE Device8On9::Present(const RECT* source, const RECT* dest, HWND window, const RGNDATA* dirty) {
  if (!Hooks()) return real->Present(source, dest, window, dirty);
  return InterceptPresent(source, dest, window, dirty);
}
HRESULT STDMETHODCALLTYPE Device8On9::BeginScene() { return Hooks() ? InterceptBeginScene() : real->BeginScene(); }
HRESULT STDMETHODCALLTYPE Device8On9::EndScene() { return Hooks() ? InterceptEndScene() : real->EndScene(); }
HRESULT STDMETHODCALLTYPE Device8On9::Clear(DWORD count, const d3d8::D3DRECT* rects, DWORD flags, D3DCOLOR colour,
                                            float z, DWORD stencil) {
  const D3DRECT* rects9 = reinterpret_cast<const D3DRECT*>(rects);
  if (!Hooks()) return real->Clear(count, rects9, flags, colour, z, stencil);
  return InterceptClear(count, rects9, flags, colour, z, stencil);
}
