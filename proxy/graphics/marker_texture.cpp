// The MarkerTexture object: enough of a texture for the game to hold, lock and release.
#include <new>

#include "graphics/marker_texture.h"
#include "graphics/script_resources.h"

namespace {

// The marker's death frees the resources of a slot that owns them, and the slot with them.
void MarkerDied(MarkerTexture* marker) {
  ScriptResources& r = scriptResources;
  // A marker that ReleaseMarkers has detached carries kNoSlot and must not touch the table.
  if (marker->slot >= kMarkerSlots) return;
  MarkerSlot& s = r.markers[marker->slot];
  if (s.marker != marker) return;
  s.marker = nullptr;
  // A slot that does not own its resources keeps its name and indices, so CreatePendingMarker can
  // put a new marker in it.
  if (!s.ownsResources) return;
  if (s.textureIndex != kNoSlot) FreeTexture(s.textureIndex);
  if (s.effectIndex != kNoSlot) FreeEffect(s.effectIndex);
  // The emptied name is what makes the slot free again for InspectMarkerFile.
  s = MarkerSlot{nullptr, false, kNoSlot, kNoSlot, {}};
}

}  // namespace

MarkerTexture* AsMarkerTexture(d3d8::IDirect3DBaseTexture8* texture) {
  // Every MarkerTexture shares this class's method table; no other texture does.
  static const MarkerTexture probe(kNoSlot, 0, 0);
  // Has to come first, as the comparison reads the method table pointer out of the object.
  if (!texture) return nullptr;
  return *reinterpret_cast<void* const*>(texture) == *reinterpret_cast<void* const*>(&probe)
             ? static_cast<MarkerTexture*>(static_cast<d3d8::IDirect3DTexture8*>(texture))
             : nullptr;
}

HRESULT STDMETHODCALLTYPE MarkerTexture::QueryInterface(REFIID, void** object) {
  if (object) *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE MarkerTexture::AddRef() { return ++refCount; }

// The count starts at 2, so the game's first Release leaves 1 and the marker lives. The last one
// calls MarkerDied while the slot number can still be read, then frees a buffer left locked. The
// object deletes itself, so it must come from new.
ULONG STDMETHODCALLTYPE MarkerTexture::Release() {
  if (refCount > 1) return --refCount;
  refCount = 0;
  MarkerDied(this);
  delete[] lockBuffer;
  delete this;
  return 0;
}

HRESULT STDMETHODCALLTYPE MarkerTexture::GetDevice(d3d8::IDirect3DDevice8**) { return D3DERR_INVALIDCALL; }
HRESULT STDMETHODCALLTYPE MarkerTexture::SetPrivateData(REFGUID, const void*, DWORD, DWORD) {
  return D3DERR_INVALIDCALL;
}
HRESULT STDMETHODCALLTYPE MarkerTexture::GetPrivateData(REFGUID, void*, DWORD*) { return D3DERR_INVALIDCALL; }
HRESULT STDMETHODCALLTYPE MarkerTexture::FreePrivateData(REFGUID) { return D3DERR_INVALIDCALL; }
// Nothing is stored: SetPriority and SetLOD hand back their argument, and GetPriority answers with
// the slot number.
DWORD STDMETHODCALLTYPE MarkerTexture::SetPriority(DWORD priority) { return priority; }
DWORD STDMETHODCALLTYPE MarkerTexture::GetPriority() { return slot; }
void STDMETHODCALLTYPE MarkerTexture::PreLoad() {}
d3d8::D3DRESOURCETYPE STDMETHODCALLTYPE MarkerTexture::GetType() { return static_cast<d3d8::D3DRESOURCETYPE>(D3DRTYPE_TEXTURE); }
DWORD STDMETHODCALLTYPE MarkerTexture::SetLOD(DWORD lod) { return lod; }
DWORD STDMETHODCALLTYPE MarkerTexture::GetLOD() { return kMarkerLod; }
DWORD STDMETHODCALLTYPE MarkerTexture::GetLevelCount() { return 1; }
HRESULT STDMETHODCALLTYPE MarkerTexture::GetLevelDesc(UINT, d3d8::D3DSURFACE_DESC*) { return D3DERR_INVALIDCALL; }
HRESULT STDMETHODCALLTYPE MarkerTexture::GetSurfaceLevel(UINT, d3d8::IDirect3DSurface8**) { return D3DERR_INVALIDCALL; }

// The game writes its copy of the default texture here; nothing reads it.
HRESULT STDMETHODCALLTYPE MarkerTexture::LockRect(UINT, d3d8::D3DLOCKED_RECT* locked, const RECT*, DWORD) {
  // One lock at a time: a second before UnlockRect would lose the first buffer.
  if (lockBuffer || !locked) return D3DERR_INVALIDCALL;
  // The 64-bit product cannot wrap to a small size: 65536 by 65536 would be 0 in 32 bits but is
  // refused here. A 256 by 256 marker takes 262144 bytes with a pitch of 1024, and 8192 by 8192
  // just meets the limit.
  const unsigned long long bytes = 4ull * width * height;
  if (bytes == 0 || bytes > 0x10000000ull) return D3DERR_INVALIDCALL;
  lockBuffer = new (std::nothrow) uint8_t[static_cast<size_t>(bytes)];
  if (!lockBuffer) return E_OUTOFMEMORY;
  locked->Pitch = static_cast<INT>(width * 4);
  // The rectangle asked for is ignored; the pointer is always the start of the whole image.
  locked->pBits = lockBuffer;
  return D3D_OK;
}

// Harmless without a lock, since deleting null does nothing; clearing the pointer lets LockRect
// succeed again.
HRESULT STDMETHODCALLTYPE MarkerTexture::UnlockRect(UINT) {
  delete[] lockBuffer;
  lockBuffer = nullptr;
  return D3D_OK;
}

HRESULT STDMETHODCALLTYPE MarkerTexture::AddDirtyRect(const RECT*) { return D3D_OK; }
