/*
 * Answers the two DirectSound device interfaces with success while doing no sound work. The
 * classes share no code by inheritance, so the helpers in the unnamed namespace hold the answers
 * they have in common, and a change there reaches both. From a device the caller gets to
 * silentSoundBuffer, the single buffer behind every create request.
 */
#include "sound/silent_objects.h"

SilentDirectSound silentDirectSound;
SilentDirectSound8 silentDirectSound8;

namespace {

// A silent sound object offers no further interfaces; saying so, with a null pointer,
// keeps a caller from using one it was never given.
HRESULT NoInterface(void** out) {
  if (out) *out = nullptr;
  return E_NOINTERFACE;
}

// The buffer description never gets this far, so two sounds created one after the other receive
// equal pointers. A null out is passed over and still counts as success.
HRESULT HandOutBuffer(LPLPDIRECTSOUNDBUFFER out) {
  if (out) *out = &silentSoundBuffer;
  return DS_OK;
}

// The duplicate is the original pointer itself. With no reference count behind it, releasing one
// of the two leaves the other usable.
HRESULT Duplicate(LPDIRECTSOUNDBUFFER original, LPLPDIRECTSOUNDBUFFER out) {
  if (out) *out = original;
  return DS_OK;
}

// Setters store nothing, so stereo is the answer whatever SetSpeakerConfig was given before.
HRESULT Speakers(LPDWORD config) {
  if (config) *config = DSSPEAKER_STEREO;
  return DS_OK;
}

}  // namespace

HRESULT SilentDirectSound::QueryInterface(REFIID, void** out) { return NoInterface(out); }
ULONG SilentDirectSound::AddRef() { return 1; }
ULONG SilentDirectSound::Release() { return 0; }
HRESULT SilentDirectSound::CreateSoundBuffer(LPCDSBUFFERDESC, LPLPDIRECTSOUNDBUFFER out, IUnknown*) { return HandOutBuffer(out); }
HRESULT SilentDirectSound::GetCaps(LPDSCAPS) { return DS_OK; }
HRESULT SilentDirectSound::DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPLPDIRECTSOUNDBUFFER out) { return Duplicate(original, out); }
HRESULT SilentDirectSound::SetCooperativeLevel(HWND, DWORD) { return DS_OK; }
HRESULT SilentDirectSound::Compact() { return DS_OK; }
HRESULT SilentDirectSound::GetSpeakerConfig(LPDWORD config) { return Speakers(config); }
HRESULT SilentDirectSound::SetSpeakerConfig(DWORD) { return DS_OK; }
HRESULT SilentDirectSound::Initialize(LPCGUID) { return DS_OK; }

HRESULT SilentDirectSound8::QueryInterface(REFIID, void** out) { return NoInterface(out); }
ULONG SilentDirectSound8::AddRef() { return 1; }
ULONG SilentDirectSound8::Release() { return 0; }
HRESULT SilentDirectSound8::CreateSoundBuffer(LPCDSBUFFERDESC, LPLPDIRECTSOUNDBUFFER out, IUnknown*) { return HandOutBuffer(out); }
HRESULT SilentDirectSound8::GetCaps(LPDSCAPS) { return DS_OK; }
HRESULT SilentDirectSound8::DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPLPDIRECTSOUNDBUFFER out) { return Duplicate(original, out); }
HRESULT SilentDirectSound8::SetCooperativeLevel(HWND, DWORD) { return DS_OK; }
HRESULT SilentDirectSound8::Compact() { return DS_OK; }
HRESULT SilentDirectSound8::GetSpeakerConfig(LPDWORD config) { return Speakers(config); }
HRESULT SilentDirectSound8::SetSpeakerConfig(DWORD) { return DS_OK; }
HRESULT SilentDirectSound8::Initialize(LPCGUID) { return DS_OK; }
// Only the DirectSound 8 interface has this method, hence no shared helper. Zero is the value
// dsound.h names DS_CERTIFIED.
HRESULT SilentDirectSound8::VerifyCertification(LPDWORD certified) {
  if (certified) *certified = 0;
  return DS_OK;
}
