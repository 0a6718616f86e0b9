/*
 * Presents a real Direct3D 9 texture to the game as a Direct3D 8 one. Reference counts, private
 * data, locks and level settings live in the real texture, so most methods forward. Level surfaces
 * come back as wrappers, and level descriptions are converted to the Direct3D 8 form.
 */
#include "d3d9/resource_wrappers.h"

HRESULT STDMETHODCALLTYPE Texture8On9::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  // The wrapper answers for its own interfaces; anything else is the real texture's business.
  if (riid == IID_IUnknown || riid == d3d8::IID_IDirect3DResource8 || riid == d3d8::IID_IDirect3DBaseTexture8 ||
      riid == d3d8::IID_IDirect3DTexture8) {
    AddRef();
    *out = static_cast<d3d8::IDirect3DTexture8*>(this);
    return S_OK;
  }
  return real->QueryInterface(riid, out);
}
ULONG STDMETHODCALLTYPE Texture8On9::AddRef() { return real->AddRef(); }
ULONG STDMETHODCALLTYPE Texture8On9::Release() {
  ULONG left = ReleaseLinked(real);
  // The retired list makes room before it adds this wrapper, so a batch freed here cannot include
  // the object whose Release is running.
  if (left == 0) RetireTexture(this);
  return left;
}
HRESULT STDMETHODCALLTYPE Texture8On9::GetDevice(d3d8::IDirect3DDevice8** out) { return GameDeviceOf(real, out); }
HRESULT STDMETHODCALLTYPE Texture8On9::SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) {
  return real->SetPrivateData(guid, data, size, flags);
}
HRESULT STDMETHODCALLTYPE Texture8On9::GetPrivateData(REFGUID guid, void* data, DWORD* size) {
  return real->GetPrivateData(guid, data, size);
}
HRESULT STDMETHODCALLTYPE Texture8On9::FreePrivateData(REFGUID guid) { return real->FreePrivateData(guid); }
DWORD STDMETHODCALLTYPE Texture8On9::SetPriority(DWORD priority) { return real->SetPriority(priority); }
DWORD STDMETHODCALLTYPE Texture8On9::GetPriority() { return real->GetPriority(); }
void STDMETHODCALLTYPE Texture8On9::PreLoad() { real->PreLoad(); }
d3d8::D3DRESOURCETYPE STDMETHODCALLTYPE Texture8On9::GetType() {
  // The cast holds because both runtimes number the resource types alike.
  return static_cast<d3d8::D3DRESOURCETYPE>(real->GetType());
}
DWORD STDMETHODCALLTYPE Texture8On9::SetLOD(DWORD lod) { return real->SetLOD(lod); }
DWORD STDMETHODCALLTYPE Texture8On9::GetLOD() { return real->GetLOD(); }
DWORD STDMETHODCALLTYPE Texture8On9::GetLevelCount() { return real->GetLevelCount(); }
HRESULT STDMETHODCALLTYPE Texture8On9::GetLevelDesc(UINT level, d3d8::D3DSURFACE_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC real9{};
  HRESULT hr = real->GetLevelDesc(level, &real9);
  // Sizes are those of the level asked for: level 1 of a 256x128 A8R8G8B8 texture is 128x64 at 4
  // bytes a pixel, 32768 bytes.
  if (SUCCEEDED(hr)) TranslateDescription(real9, desc);
  return hr;
}
HRESULT STDMETHODCALLTYPE Texture8On9::GetSurfaceLevel(UINT level, d3d8::IDirect3DSurface8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  IDirect3DSurface9* surface = nullptr;
  HRESULT hr = real->GetSurfaceLevel(level, &surface);
  // `out` is left unwritten when the runtime refuses the level.
  if (FAILED(hr)) return hr;
  *out = WrapFoundSurface(surface);
  // The reference from the real call passes to the game through the wrapper. A null wrapper for a
  // real surface means its allocation failed; WrapNewSurface has then already released the
  // surface.
  return *out || !surface ? hr : E_OUTOFMEMORY;
}
HRESULT STDMETHODCALLTYPE Texture8On9::LockRect(UINT level, d3d8::D3DLOCKED_RECT* locked, const RECT* rect,
                                                DWORD flags) {
  return real->LockRect(level, reinterpret_cast<D3DLOCKED_RECT*>(locked), rect, flags);
}
HRESULT STDMETHODCALLTYPE Texture8On9::UnlockRect(UINT level) { return real->UnlockRect(level); }
HRESULT STDMETHODCALLTYPE Texture8On9::AddDirtyRect(const RECT* rect) { return real->AddDirtyRect(rect); }
