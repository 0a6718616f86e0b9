// Resource creation, copies and render targets: every surface and texture the game gets is a
// wrapper tied to its real object; vertex and index buffers are the Direct3D 9 ones, whose
// Lock, Unlock and GetDesc match the Direct3D 8 ones slot for slot.
#include "d3d9/d3d9_state.h"
#include "d3d9/device8on9.h"
#include "d3d9/resource_wrappers.h"
#include "d3d9/surface_copy.h"
#include "graphics/interceptions.h"

namespace {

// Common end of the create calls. A failed `hr` is returned first, since the callers pass a null
// wrapper in that case and it must not be reported as lack of memory. A null wrapper after a
// successful `hr` means the wrapping itself failed. `*out` is written on full success and
// otherwise left as the game had it.
template <class Wrapper, class Out>
HRESULT HandOut(HRESULT hr, Wrapper* wrapper, Out** out) {
  if (FAILED(hr)) return hr;
  if (!wrapper) return E_OUTOFMEMORY;
  *out = wrapper;
  return hr;
}

}  // namespace

// With hooks on, InterceptCreateTexture may answer the request itself: when it returns true,
// nothing is created here and the game gets D3D_OK. Otherwise the device makes the texture and the
// game receives its wrapper. The last argument of the device call, a shared handle, is new in
// Direct3D 9 and stays null.
HRESULT STDMETHODCALLTYPE Device8On9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                                    d3d8::D3DFORMAT format, d3d8::D3DPOOL pool,
                                                    d3d8::IDirect3DTexture8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  if (Hooks() && InterceptCreateTexture(width, height, out)) return D3D_OK;
  IDirect3DTexture9* texture = nullptr;
  HRESULT hr = real->CreateTexture(width, height, levels, usage, static_cast<D3DFORMAT>(format),
                                   static_cast<D3DPOOL>(pool), &texture, nullptr);
  // WrapNewTexture is called after a success alone, as `texture` is still null when the device
  // call fails.
  return HandOut(hr, SUCCEEDED(hr) ? WrapNewTexture(texture) : nullptr, out);
}

// The device writes its own buffer pointer straight into the game's variable, with no wrapper in
// between. Code that later receives such a buffer from the game must therefore cast it back and
// not look for a wrapper.
HRESULT STDMETHODCALLTYPE Device8On9::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, d3d8::D3DPOOL pool,
                                                         d3d8::IDirect3DVertexBuffer8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  return real->CreateVertexBuffer(length, usage, fvf, static_cast<D3DPOOL>(pool),
                                  reinterpret_cast<IDirect3DVertexBuffer9**>(out), nullptr);
}

// Handed out unwrapped, on the same terms as vertex buffers. The format and pool keep their
// Direct3D 8 numbers.
HRESULT STDMETHODCALLTYPE Device8On9::CreateIndexBuffer(UINT length, DWORD usage, d3d8::D3DFORMAT format,
                                                        d3d8::D3DPOOL pool, d3d8::IDirect3DIndexBuffer8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  return real->CreateIndexBuffer(length, usage, static_cast<D3DFORMAT>(format), static_cast<D3DPOOL>(pool),
                                 reinterpret_cast<IDirect3DIndexBuffer9**>(out), nullptr);
}

HRESULT STDMETHODCALLTYPE Device8On9::CreateRenderTarget(UINT width, UINT height, d3d8::D3DFORMAT format,
                                                         d3d8::D3DMULTISAMPLE_TYPE samples, WINBOOL lockable,
                                                         d3d8::IDirect3DSurface8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  IDirect3DSurface9* surface = nullptr;
  // The 0 after the sample type is the multisample quality, which Direct3D 8 has no argument for.
  HRESULT hr = real->CreateRenderTarget(width, height, static_cast<D3DFORMAT>(format),
                                        static_cast<D3DMULTISAMPLE_TYPE>(samples), 0, lockable, &surface, nullptr);
  return HandOut(hr, SUCCEEDED(hr) ? WrapNewSurface(surface) : nullptr, out);
}

HRESULT STDMETHODCALLTYPE Device8On9::CreateDepthStencilSurface(UINT width, UINT height, d3d8::D3DFORMAT format,
                                                                d3d8::D3DMULTISAMPLE_TYPE samples,
                                                                d3d8::IDirect3DSurface8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  IDirect3DSurface9* surface = nullptr;
  // FALSE turns off discarding, so the depth contents survive when another depth surface is set
  // for a while. Direct3D 8 callers have no way to ask for anything else.
  HRESULT hr = real->CreateDepthStencilSurface(width, height, static_cast<D3DFORMAT>(format),
                                               static_cast<D3DMULTISAMPLE_TYPE>(samples), 0, FALSE, &surface, nullptr);
  return HandOut(hr, SUCCEEDED(hr) ? WrapNewSurface(surface) : nullptr, out);
}

// An image surface of Direct3D 8 lies in system memory without the call saying so. Direct3D 9 has
// the caller name the pool, hence the fixed D3DPOOL_SYSTEMMEM.
HRESULT STDMETHODCALLTYPE Device8On9::CreateImageSurface(UINT width, UINT height, d3d8::D3DFORMAT format,
                                                         d3d8::IDirect3DSurface8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = real->CreateOffscreenPlainSurface(width, height, static_cast<D3DFORMAT>(format), D3DPOOL_SYSTEMMEM,
                                                 &surface, nullptr);
  return HandOut(hr, SUCCEEDED(hr) ? WrapNewSurface(surface) : nullptr, out);
}

// The rectangle count is unnamed because any rectangle or point list ends in RaiseUnwrapped. What
// is left is a copy of one whole surface to another, done on the real surfaces.
HRESULT STDMETHODCALLTYPE Device8On9::CopyRects(d3d8::IDirect3DSurface8* source, const RECT* sourceRects, UINT,
                                                d3d8::IDirect3DSurface8* dest, const POINT* destPoints) {
  // Only whole-surface copies have a Direct3D 9 form here.
  if (sourceRects || destPoints) RaiseUnwrapped();
  IDirect3DSurface9* from = RealSurface(source);
  IDirect3DSurface9* to = RealSurface(dest);
  if (!from || !to) return D3DERR_INVALIDCALL;
  HRESULT hr = D3DERR_INVALIDCALL;
  // The return value and `hr` say different things: false means that there is no way to copy
  // between these two surfaces, while true means that a copy was tried and `hr` holds its result,
  // which may still be a failure for the game to handle.
  if (!CopyBetweenSurfaces(real, from, to, &hr)) RaiseUnwrapped();
  return hr;
}

HRESULT STDMETHODCALLTYPE Device8On9::UpdateTexture(d3d8::IDirect3DBaseTexture8* source,
                                                    d3d8::IDirect3DBaseTexture8* dest) {
  return real->UpdateTexture(RealTexture(source), RealTexture(dest));
}

// The interception is told of a new target before the device switches to it, so the old target is
// still set while it runs. It is not called for a null target, which changes nothing.
HRESULT STDMETHODCALLTYPE Device8On9::SetRenderTarget(d3d8::IDirect3DSurface8* target, d3d8::IDirect3DSurface8* depth) {
  IDirect3DSurface9* target9 = RealSurface(target);
  if (Hooks() && target9) InterceptSetRenderTarget(target9);
  // A null target keeps the current one, as in Direct3D 8; a null depth surface means none.
  HRESULT hr = D3D_OK;
  if (target9) hr = real->SetRenderTarget(0, target9);
  // The depth surface is set even if the target was refused. OR keeps the failure bit of either
  // result: 0 | 0x8876086C is still D3DERR_INVALIDCALL. Test the result with FAILED, since two
  // different failures would merge into one mixed code.
  return hr | real->SetDepthStencilSurface(RealSurface(depth));
}

// Returns a wrapper for the surface now set as target 0. A surface for which no wrapper can be
// made gives E_OUTOFMEMORY.
HRESULT STDMETHODCALLTYPE Device8On9::GetRenderTarget(d3d8::IDirect3DSurface8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = real->GetRenderTarget(0, &surface);
  if (FAILED(hr)) return hr;
  *out = WrapFoundSurface(surface);
  return *out || !surface ? hr : E_OUTOFMEMORY;
}

// Direct3D 9 reports an error when no depth surface is set. `*out` is cleared before that error is
// returned, so the game reads null and not an old pointer, unlike GetRenderTarget, which leaves
// `*out` alone on failure.
HRESULT STDMETHODCALLTYPE Device8On9::GetDepthStencilSurface(d3d8::IDirect3DSurface8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = real->GetDepthStencilSurface(&surface);
  *out = nullptr;
  if (FAILED(hr)) return hr;
  *out = WrapFoundSurface(surface);
  return *out || !surface ? hr : E_OUTOFMEMORY;
}
