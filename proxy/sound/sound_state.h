#pragma once
// Process-wide state of the sound proxy: the system entry points, the objects handed out
// and where DirectSoundCreate forwards. Chosen once per process by SetUpSound.
#include <windows.h>
#include <dsound.h>

typedef HRESULT(WINAPI* DirectSoundCreateFn)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);
typedef HRESULT(WINAPI* DirectSoundCreate8Fn)(LPCGUID, LPDIRECTSOUND8*, LPUNKNOWN);

struct SoundState {
  bool setUpDone;
  HMODULE library;
  DirectSoundCreateFn systemCreate;
  DirectSoundCreate8Fn systemCreate8;  // may be missing from the system library
  DirectSoundCreateFn createTarget;    // where DirectSoundCreate forwards
  IDirectSound* handedOut;             // null: DirectSoundCreate forwards
  IDirectSound8* handedOut8;           // null: DirectSoundCreate8 forwards
};
extern SoundState sound;

// Runs once, on the first call of either export; a broken settings file ends the process.
void SetUpSound();
