/*
 * Gives the game a sound buffer it can lock, fill and play without anything being heard. Lock
 * hands out silentScratch, the game's samples land there, and Unlock and Play ignore them. Each
 * lock starts at the first byte, so later samples overwrite earlier ones, which does not matter
 * because nothing here reads them back.
 */
#include "sound/silent_objects.h"

SilentSoundBuffer silentSoundBuffer;
BYTE silentScratch[kSilentScratchSize];

namespace {
// A template because the getters write both LONG and DWORD values. Null is skipped, so
// GetCurrentPosition works for a caller that wants just one of the two cursors.
template <typename T>
HRESULT WriteZero(T* out) {
  if (out) *out = 0;
  return DS_OK;
}
}  // namespace

// Null is refused first because every later path writes through out.
HRESULT SilentSoundBuffer::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualGUID(riid, kIIDDirectSound3DBuffer)) {
    *out = static_cast<IDirectSound3DBuffer*>(&silent3DBuffer);
    return DS_OK;
  }
  if (IsEqualGUID(riid, kIIDDirectSound3DListener)) {
    *out = static_cast<IDirectSound3DListener*>(&silent3DListener);
    return DS_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
ULONG SilentSoundBuffer::AddRef() { return 1; }
ULONG SilentSoundBuffer::Release() { return 0; }
HRESULT SilentSoundBuffer::GetCaps(LPDSBCAPS) { return E_FAIL; }
HRESULT SilentSoundBuffer::GetCurrentPosition(LPDWORD play, LPDWORD write) {
  WriteZero(play);
  return WriteZero(write);
}
HRESULT SilentSoundBuffer::GetFormat(LPWAVEFORMATEX, DWORD, LPDWORD) { return E_FAIL; }
HRESULT SilentSoundBuffer::GetVolume(LPLONG volume) { return WriteZero(volume); }
HRESULT SilentSoundBuffer::GetPan(LPLONG pan) { return WriteZero(pan); }
HRESULT SilentSoundBuffer::GetFrequency(LPDWORD frequency) { return WriteZero(frequency); }
HRESULT SilentSoundBuffer::GetStatus(LPDWORD status) { return WriteZero(status); }
HRESULT SilentSoundBuffer::Initialize(LPDIRECTSOUND, LPCDSBUFFERDESC) { return DS_OK; }

HRESULT SilentSoundBuffer::Lock(DWORD, DWORD bytes, LPVOID* first, LPDWORD firstSize, LPVOID* second,
                                LPDWORD secondSize, DWORD flags) {
  if (first) *first = silentScratch;
  // The cap keeps the game inside the scratch array. A lock of 4096 bytes reports 4096, one of
  // 2000000 reports 1048576, and DSBLOCK_ENTIREBUFFER reports 1048576 whatever bytes says.
  if (firstSize) {
    *firstSize = bytes <= kSilentScratchSize && !(flags & DSBLOCK_ENTIREBUFFER) ? bytes : kSilentScratchSize;
  }
  // A real buffer uses the second region when a lock wraps past its end; this one never wraps, so
  // the region is empty.
  if (second) *second = nullptr;
  if (secondSize) *secondSize = 0;
  return DS_OK;
}

HRESULT SilentSoundBuffer::Play(DWORD, DWORD, DWORD) { return DS_OK; }
HRESULT SilentSoundBuffer::SetCurrentPosition(DWORD) { return DS_OK; }
HRESULT SilentSoundBuffer::SetFormat(LPCWAVEFORMATEX) { return DS_OK; }
HRESULT SilentSoundBuffer::SetVolume(LONG) { return DS_OK; }
HRESULT SilentSoundBuffer::SetPan(LONG) { return DS_OK; }
HRESULT SilentSoundBuffer::SetFrequency(DWORD) { return DS_OK; }
HRESULT SilentSoundBuffer::Stop() { return DS_OK; }
HRESULT SilentSoundBuffer::Unlock(LPVOID, DWORD, LPVOID, DWORD) { return DS_OK; }
HRESULT SilentSoundBuffer::Restore() { return DS_OK; }
