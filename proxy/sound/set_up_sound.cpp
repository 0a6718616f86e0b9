/*
 * Decides how the exported DirectSound functions will answer and records it in sound, which they
 * read after running SetUpSound on first use. A non-null handedOut or handedOut8 is shared with
 * callers; otherwise the call is forwarded, the older interface through createTarget.
 */
#include "core/core_state.h"
#include "sound/silent_objects.h"
#include "sound/sound_messages.h"
#include "sound/sound_settings.h"
#include "sound/sound_state.h"

SoundState sound;

namespace {

// Being noreturn, it lets the failing cases in ReadSoundSettings stand without a break.
[[noreturn]] void Fatal(const char* text) {
  if (!core.gameWindow) core.gameWindow = FindOwnGameWindow();
  ShowFatalError(text);
}

SoundSettings ReadSoundSettings() {
  HANDLE file = CreateFileA(msg::kSoundSettingsFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE || file == nullptr) Fatal(msg::kSoundFileMissing);
  BYTE bytes[kSoundSettingsFileSize] = {};
  DWORD got = 0;
  // A failed read counts as zero bytes, leaving the verdict to DecodeSoundSettings.
  if (!ReadFile(file, bytes, sizeof(bytes), &got, nullptr)) got = 0;
  CloseHandle(file);
  SoundSettings settings{};
  switch (DecodeSoundSettings(bytes, got, settings)) {
    case SoundFileVerdict::kOutOfDate:
      Fatal(msg::kSoundFileOutOfDate);
    case SoundFileVerdict::kShort:
      Fatal(msg::kSoundFileShort);
    case SoundFileVerdict::kAccepted:
      break;
  }
  return settings;
}

// Null when the system library has no DirectSoundCreate8.
IDirectSound8* CreateSystem8() {
  IDirectSound8* object = nullptr;
  if (sound.systemCreate8) sound.systemCreate8(nullptr, &object, nullptr);
  return object;
}

}  // namespace

void SetUpSound() {
  sound = SoundState{};
  // Set after the reset above, which would otherwise clear it.
  sound.setUpDone = true;

  sound.library = LoadSystemLibrary("dsound.dll");
  sound.systemCreate = reinterpret_cast<DirectSoundCreateFn>(FindSystemExport(sound.library, "DirectSoundCreate"));
  sound.systemCreate8 = reinterpret_cast<DirectSoundCreate8Fn>(FindSystemExport(sound.library, "DirectSoundCreate8"));
  if (!sound.systemCreate) Fatal(msg::kNoSystemDirectSound);
  sound.createTarget = sound.systemCreate;

  // With no game window, plain forwarding stays in force and the settings file is not opened, so
  // its absence is not fatal here.
  if (!FindOwnGameWindow()) return;
  const SoundSettings settings = ReadSoundSettings();

  switch (ChooseSoundMode(settings)) {
    case SoundMode::kSilent:
      sound.handedOut = &silentDirectSound;
      sound.handedOut8 = &silentDirectSound8;
      return;
    case SoundMode::kShared8:
      sound.handedOut8 = CreateSystem8();
      // IDirectSound8 begins with the methods of IDirectSound, so one object serves both. If
      // creation gave null, both entry points fall back to forwarding.
      sound.handedOut = reinterpret_cast<IDirectSound*>(sound.handedOut8);
      return;
    case SoundMode::kForwardTo8:
      // A DirectSound 8 object serves every call of the older interface.
      if (sound.systemCreate8) sound.createTarget = reinterpret_cast<DirectSoundCreateFn>(sound.systemCreate8);
      return;
    case SoundMode::kSharedEach:
      // Unlike kShared8, each interface gets an object of its own.
      sound.handedOut8 = CreateSystem8();
      sound.systemCreate(nullptr, &sound.handedOut, nullptr);
      return;
    case SoundMode::kForward:
      return;
  }
}
