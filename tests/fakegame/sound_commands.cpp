// The game's sound side: DirectSoundCreate and DirectSoundCreate8 taken from d3d8.dll by
// name; the objects, a buffer and a lock, logged so tests can tell which objects arrived.
#include <windows.h>
#include <dsound.h>

#include "scenario.h"

namespace fakegame {
namespace {

HMODULE d3d8;
IDirectSound* lastSound;
IDirectSoundBuffer* buffer;
void* previous;  // the object handed out by the call before

const char* Kind(void* object) {
  if (!object) return "null";
  MEMORY_BASIC_INFORMATION mbi{};
  VirtualQuery(*reinterpret_cast<void**>(object), &mbi, sizeof(mbi));
  return mbi.AllocationBase == d3d8 ? "silent" : "system";
}

// dsound [8]: calls DirectSoundCreate (or DirectSoundCreate8) and logs
// "dsound hr=... silent|system same=0|1 refs=n qi8=ok|fail".
void Create(const Args& a) {
  if (!d3d8) d3d8 = LoadLibraryA("d3d8.dll");
  bool eight = a.S(1) == "8";
  auto create = reinterpret_cast<HRESULT(WINAPI*)(LPCGUID, void**, LPUNKNOWN)>(
      GetProcAddress(d3d8, eight ? "DirectSoundCreate8" : "DirectSoundCreate"));
  if (!create) {
    Log("dsound no-export");
    return;
  }
  void* object = nullptr;
  HRESULT hr = create(nullptr, &object, nullptr);
  IDirectSound* sound = static_cast<IDirectSound*>(object);
  ULONG refs = 0;
  const char* qi8 = "none";
  if (sound) {
    refs = sound->AddRef();
    sound->Release();
    refs = refs > 0 ? refs - 1 : 0;
    void* as8 = nullptr;
    qi8 = SUCCEEDED(sound->QueryInterface(IID_IDirectSound8, &as8)) && as8 ? "ok" : "fail";
    if (as8 && as8 != sound) static_cast<IUnknown*>(as8)->Release();
    else if (as8) sound->Release();
  }
  Log("dsound%s hr=0x%08lx %s same=%d refs=%lu qi8=%s", eight ? "8" : "", hr, Kind(sound),
      sound && sound == previous ? 1 : 0, refs, qi8);
  previous = sound;
  lastSound = sound;
}
FAKEGAME_COMMAND("dsound", Create);

// soundbuffer: a one-second 16-bit stereo buffer on the last object.
void CreateBuffer(const Args&) {
  if (!lastSound) return;
  lastSound->SetCooperativeLevel(gameWindow, DSSCL_PRIORITY);
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = 22050;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = 22050 * 4;
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = format.nAvgBytesPerSec;
  desc.lpwfxFormat = &format;
  buffer = nullptr;
  HRESULT hr = lastSound->CreateSoundBuffer(&desc, &buffer, nullptr);
  Log("soundbuffer hr=0x%08lx %s", hr, Kind(buffer));
}
FAKEGAME_COMMAND("soundbuffer", CreateBuffer);

// soundlock bytes [flags]: logs "soundlock hr=... size=n second=n".
void LockBuffer(const Args& a) {
  if (!buffer) return;
  void* first = nullptr;
  void* second = reinterpret_cast<void*>(1);
  DWORD firstSize = 0, secondSize = 7;
  HRESULT hr = buffer->Lock(0, a.U(1, 4096), &first, &firstSize, &second, &secondSize, a.U(2, 0));
  if (SUCCEEDED(hr) && first && firstSize) static_cast<BYTE*>(first)[firstSize - 1] = 0x55;
  Log("soundlock hr=0x%08lx size=%lu second=%lu pointer=%d", hr, firstSize, secondSize, first ? 1 : 0);
  if (SUCCEEDED(hr)) buffer->Unlock(first, firstSize, second, secondSize);
}
FAKEGAME_COMMAND("soundlock", LockBuffer);

}  // namespace
}  // namespace fakegame
