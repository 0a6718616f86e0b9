#pragma once
// The game's surfaces and textures: thin wrappers that show a Direct3D 9 surface or texture as
// its Direct3D 8 interface. They have no count of their own (AddRef and Release act on the real
// object's), and each real object that has a wrapper points back to it through private data,
// so every call that returns the same real object returns the same wrapper.
#include "d3d9/d3d8_interfaces.h"

struct Surface8On9 final : d3d8::IDirect3DSurface8 {
  explicit Surface8On9(IDirect3DSurface9* real) : real(real) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetDevice(d3d8::IDirect3DDevice8** out) override;
  HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID guid, void* data, DWORD* size) override;
  HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID guid) override;
  HRESULT STDMETHODCALLTYPE GetContainer(REFIID riid, void** out) override;
  HRESULT STDMETHODCALLTYPE GetDesc(d3d8::D3DSURFACE_DESC* desc) override;
  HRESULT STDMETHODCALLTYPE LockRect(d3d8::D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE UnlockRect() override;

  IDirect3DSurface9* real;
};

struct Texture8On9 final : d3d8::IDirect3DTexture8 {
  explicit Texture8On9(IDirect3DTexture9* real) : real(real) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetDevice(d3d8::IDirect3DDevice8** out) override;
  HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID guid, void* data, DWORD* size) override;
  HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID guid) override;
  DWORD STDMETHODCALLTYPE SetPriority(DWORD priority) override;
  DWORD STDMETHODCALLTYPE GetPriority() override;
  void STDMETHODCALLTYPE PreLoad() override;
  d3d8::D3DRESOURCETYPE STDMETHODCALLTYPE GetType() override;
  DWORD STDMETHODCALLTYPE SetLOD(DWORD lod) override;
  DWORD STDMETHODCALLTYPE GetLOD() override;
  DWORD STDMETHODCALLTYPE GetLevelCount() override;
  HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT level, d3d8::D3DSURFACE_DESC* desc) override;
  HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT level, d3d8::IDirect3DSurface8** out) override;
  HRESULT STDMETHODCALLTYPE LockRect(UINT level, d3d8::D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE UnlockRect(UINT level) override;
  HRESULT STDMETHODCALLTYPE AddDirtyRect(const RECT* rect) override;

  IDirect3DTexture9* real;
};

// The GUID under which a real surface or texture keeps the pointer to its wrapper.
extern const GUID kWrapperLink;

// Gives up the game's reference on a wrapped real object and returns what is left. Before the
// last one goes the link is dropped: a runtime may hand the same object out again (a device's
// own depth surface lives on at count 0), and it must then get a new wrapper, not a retired one.
template <class Real>
ULONG ReleaseLinked(Real* real) {
  real->AddRef();
  if (real->Release() == 1) real->FreePrivateData(kWrapperLink);
  return real->Release();
}

// The wrapper of a real surface a Direct3D 9 call has just returned (with the reference that
// call added, which stands for the wrapper's): the linked one, else a new one. Null for a null
// surface, or when no wrapper could be made (the real reference is then given up).
Surface8On9* WrapFoundSurface(IDirect3DSurface9* real);
// A new wrapper for a surface or texture just created; null when it could not be made (the
// real object is then released).
Surface8On9* WrapNewSurface(IDirect3DSurface9* real);
Texture8On9* WrapNewTexture(IDirect3DTexture9* real);

// The real objects behind the game's pointers; null stays null.
IDirect3DSurface9* RealSurface(d3d8::IDirect3DSurface8* surface);
IDirect3DBaseTexture9* RealTexture(d3d8::IDirect3DBaseTexture8* texture);

// The Direct3D 8 form of a real description. Size, which Direct3D 9 does not report, is
// computed from the format and the dimensions.
void TranslateDescription(const D3DSURFACE_DESC& from, d3d8::D3DSURFACE_DESC* to);

// Wrappers whose real object has died; see retired_list.h.
void RetireSurface(Surface8On9* dead);
void RetireTexture(Texture8On9* dead);
// The Device8On9 of the device a real resource belongs to, counted; D3DERR_INVALIDCALL when
// that device's wrapper is gone.
HRESULT GameDeviceOf(IDirect3DResource9* real, d3d8::IDirect3DDevice8** out);
// How many wrappers wait in each list (for the tests).
size_t RetiredSurfaceCount();
size_t RetiredTextureCount();
