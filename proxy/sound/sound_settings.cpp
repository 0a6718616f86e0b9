#include "sound/sound_settings.h"

SoundMode ChooseSoundMode(const SoundSettings& s) {
  if (s.silentSound) return SoundMode::kSilent;
  if (s.useDirectSound8) return s.shareSoundObjects ? SoundMode::kShared8 : SoundMode::kForwardTo8;
  return s.shareSoundObjects ? SoundMode::kSharedEach : SoundMode::kForward;
}
