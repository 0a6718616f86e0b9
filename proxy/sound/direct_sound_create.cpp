// The exported DirectSound entry points: per the sound settings they forward, hand out
// shared objects or hand out silent ones.
#include "sound/sound_state.h"

namespace {

template <typename T>
HRESULT HandOut(T* object, T** out) {
  if (!out) return DSERR_INVALIDPARAM;
  *out = object;
  object->AddRef();
  return DS_OK;
}

}  // namespace

extern "C" HRESULT WINAPI DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* out, LPUNKNOWN outer) {
  if (!sound.setUpDone) SetUpSound();
  if (sound.handedOut) return HandOut(sound.handedOut, out);
  return sound.createTarget(device, out, outer);
}

extern "C" HRESULT WINAPI DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8* out, LPUNKNOWN outer) {
  if (!sound.setUpDone) SetUpSound();
  if (sound.handedOut8) return HandOut(sound.handedOut8, out);
  // Only DirectSoundCreate is required of the system library.
  if (!sound.systemCreate8) return E_NOTIMPL;
  return sound.systemCreate8(device, out, outer);
}
