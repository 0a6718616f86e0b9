/*
 * Gives the game a Direct3D 8 surface whose calls run on a real Direct3D 9 surface. The wrapper
 * forwards AddRef and Release to `real`, so a reference counted on either one keeps both in use.
 * When the last goes, the wrapper is retired instead of deleted on the spot. Calls that hand back
 * objects or descriptions translate them first.
 */
#include "d3d9/resource_wrappers.h"

HRESULT STDMETHODCALLTYPE Surface8On9::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  // The wrapper answers for its own interfaces; anything else is the real surface's business.
  if (riid == IID_IUnknown || riid == d3d8::IID_IDirect3DResource8 || riid == d3d8::IID_IDirect3DSurface8) {
    AddRef();
    *out = static_cast<d3d8::IDirect3DSurface8*>(this);
    return S_OK;
  }
  // Reached only with a non-null `out`; an interface obtained here belongs to the real surface and
  // bypasses the wrapper.
  return real->QueryInterface(riid, out);
}
ULONG STDMETHODCALLTYPE Surface8On9::AddRef() { return real->AddRef(); }
ULONG STDMETHODCALLTYPE Surface8On9::Release() {
  ULONG left = ReleaseLinked(real);
  // `real` may be gone by now, so only the wrapper's own address is passed on.
  if (left == 0) RetireSurface(this);
  return left;
}
HRESULT STDMETHODCALLTYPE Surface8On9::GetDevice(d3d8::IDirect3DDevice8** out) { return GameDeviceOf(real, out); }
HRESULT STDMETHODCALLTYPE Surface8On9::SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) {
  return real->SetPrivateData(guid, data, size, flags);
}
HRESULT STDMETHODCALLTYPE Surface8On9::GetPrivateData(REFGUID guid, void* data, DWORD* size) {
  return real->GetPrivateData(guid, data, size);
}
HRESULT STDMETHODCALLTYPE Surface8On9::FreePrivateData(REFGUID guid) { return real->FreePrivateData(guid); }

HRESULT STDMETHODCALLTYPE Surface8On9::GetContainer(REFIID riid, void** out) {
  if (!out) return D3DERR_INVALIDCALL;
  const bool wantsTexture = riid == IID_IUnknown || riid == d3d8::IID_IDirect3DResource8 ||
                            riid == d3d8::IID_IDirect3DBaseTexture8 || riid == d3d8::IID_IDirect3DTexture8;
  if (wantsTexture) {
    // A texture level's container is the texture the game knows, its wrapper.
    IDirect3DTexture9* texture = nullptr;
    if (SUCCEEDED(real->GetContainer(IID_IDirect3DTexture9, reinterpret_cast<void**>(&texture))) && texture) {
      Texture8On9* linked = nullptr;
      DWORD size = sizeof(linked);
      if (SUCCEEDED(texture->GetPrivateData(kWrapperLink, &linked, &size)) && linked) {
        // The reference GetContainer added stands for the game's.
        *out = static_cast<d3d8::IDirect3DTexture8*>(linked);
        return S_OK;
      }
      // A texture without a link has no wrapper to give out, so the reference just gained is
      // dropped before the general paths below.
      texture->Release();
    }
  }
  if (riid == d3d8::IID_IDirect3DDevice8) return GameDeviceOf(real, reinterpret_cast<d3d8::IDirect3DDevice8**>(out));
  return real->GetContainer(riid, out);
}

HRESULT STDMETHODCALLTYPE Surface8On9::GetDesc(d3d8::D3DSURFACE_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC real9{};
  HRESULT hr = real->GetDesc(&real9);
  // `desc` stays untouched on failure. The byte size is computed: a 256x256 DXT1 surface has 64 *
  // 64 blocks of 8 bytes, 32768 in all.
  if (SUCCEEDED(hr)) TranslateDescription(real9, desc);
  return hr;
}
HRESULT STDMETHODCALLTYPE Surface8On9::LockRect(d3d8::D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  // The cast relies on both locked-rectangle structures having the same layout, pitch then
  // pointer.
  return real->LockRect(reinterpret_cast<D3DLOCKED_RECT*>(locked), rect, flags);
}
HRESULT STDMETHODCALLTYPE Surface8On9::UnlockRect() { return real->UnlockRect(); }
