/*
 * Checks the bytes of the settings file and turns the accepted settings into one mode, in which
 * silence outranks the other two.
 */
#include "sound/sound_settings.h"

SoundMode ChooseSoundMode(const SoundSettings& s) {
  if (s.silentSound) return SoundMode::kSilent;
  if (s.useDirectSound8) return s.shareSoundObjects ? SoundMode::kShared8 : SoundMode::kForwardTo8;
  return s.shareSoundObjects ? SoundMode::kSharedEach : SoundMode::kForward;
}

SoundFileVerdict DecodeSoundSettings(const uint8_t* data, size_t size, SoundSettings& out) {
  // The size test comes first, as an empty file has no data[0].
  if (size == 0 || data[0] != kSoundSettingsVersion) return SoundFileVerdict::kOutOfDate;
  if (size < kSoundSettingsFileSize) return SoundFileVerdict::kShort;
  // Reached only on acceptance; a rejected file leaves out unchanged.
  out = SoundSettings{data[1], data[2], data[3]};
  return SoundFileVerdict::kAccepted;
}
