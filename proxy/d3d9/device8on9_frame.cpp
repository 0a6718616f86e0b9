// The frame operations: where the frame hook, the scene bookkeeping and the script overrides
// of the Direct3D 8 builds join (interceptions.h).
#include "d3d9/device8on9.h"
#include "d3d9/interceptions.h"

HRESULT STDMETHODCALLTYPE Device8On9::Present(const RECT* source, const RECT* dest, HWND window, const RGNDATA* dirty) {
  if (!hooked) return real->Present(source, dest, window, dirty);
  return InterceptPresent(real, source, dest, window, dirty);
}
HRESULT STDMETHODCALLTYPE Device8On9::BeginScene() {
  return FullHooks() ? InterceptBeginScene(real) : real->BeginScene();
}
HRESULT STDMETHODCALLTYPE Device8On9::EndScene() { return hooked ? InterceptEndScene(real) : real->EndScene(); }
HRESULT STDMETHODCALLTYPE Device8On9::Clear(DWORD count, const d3d8::D3DRECT* rects, DWORD flags, D3DCOLOR colour,
                                            float z, DWORD stencil) {
  const D3DRECT* rects9 = reinterpret_cast<const D3DRECT*>(rects);
  if (!FullHooks()) return real->Clear(count, rects9, flags, colour, z, stencil);
  return InterceptClear(real, count, rects9, flags, colour, z, stencil);
}
