#pragma once
// Marker textures: a texture file of the game's data that begins with "Vyr" names a texture
// and an effect of the script tables. The game's file-open routine is hooked so the game
// loads an ordinary texture in its place; the texture it then creates is a MarkerTexture,
// and whenever the game binds that, the named texture is bound (and the effect begun) instead.

#include <cstdint>

#include "graphics/device_calls.h"
#include "graphics/marker_file_format.h"

constexpr DWORD kMarkerLod = 87654;  // what a MarkerTexture's GetLOD answers
constexpr const char* kMarkerDefaultTexture = "data files\\textures\\_land_default.tga";

// The game's own routine behind its file-open pointer.
typedef void*(__cdecl* GameFileOpen)(const char* fileName, const char* mode);

// A texture the game holds in place of a marker file's texture; it owns no memory on the
// device. Its slot is kNoSlot once the device that made it has gone.
struct MarkerTexture final : d3d8::IDirect3DTexture8 {
  MarkerTexture(uint8_t slot, UINT width, UINT height) : slot(slot), width(width), height(height) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetDevice(d3d8::IDirect3DDevice8** device) override;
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
  HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT level, d3d8::IDirect3DSurface8** surface) override;
  HRESULT STDMETHODCALLTYPE LockRect(UINT level, d3d8::D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE UnlockRect(UINT level) override;
  HRESULT STDMETHODCALLTYPE AddDirtyRect(const RECT* rect) override;

  ULONG refCount = 2;  // the game's and the slot's
  uint8_t slot;
  UINT width, height;
  uint8_t* lockBuffer = nullptr;
};

// The texture as a MarkerTexture, or null for any other texture.
MarkerTexture* AsMarkerTexture(d3d8::IDirect3DBaseTexture8* texture);

// Start-up, with markerTextures on: the game's file-open pointer is pointed at the hook, which
// calls the routine `routine` held onward. The game's addresses, or a test's.
void InstallFileOpenHookAt(GameFileOpen* routine, GameFileOpen* pointer);
void* __cdecl FileOpenHook(const char* fileName, const char* mode);
// A marker file's names, looked at before the game opens the file; fileName then points at
// the default texture. Leaves everything alone for any other file.
void InspectMarkerFile(const char** fileName);

// The device proxy's interceptions: CreateTexture hands out the pending marker; SetTexture
// swaps a marker for its texture and begins its effect on stage 0 (any other texture of the
// game becomes the device's own); the draws run once per pass of that effect.
bool CreatePendingMarker(UINT width, UINT height, d3d8::IDirect3DTexture8** out);
D3DBaseTexture* BindMarker(DWORD stage, d3d8::IDirect3DBaseTexture8* texture);
ID3DXEffect* MultiPassMarkerEffect();  // null unless the bound marker's effect has 2 passes or more

// The device's teardown: every marker loses its slot and the table's references.
void ReleaseMarkers();
