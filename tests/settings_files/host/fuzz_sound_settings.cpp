// Vyr\DSound.data through its decoder: any length, any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound/sound_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Starting from 7 exposes a field the decoder leaves unset, unless its file byte is also 7.
  SoundSettings s{7, 7, 7};
  const SoundFileVerdict verdict = DecodeSoundSettings(data, size, s);
  // The empty case comes first so data[0] is not read without a byte there. Version outranks
  // length: a one-byte file with another version is out of date, not short.
  const SoundFileVerdict expected = size == 0 || data[0] != kSoundSettingsVersion ? SoundFileVerdict::kOutOfDate
                                    : size < kSoundSettingsFileSize               ? SoundFileVerdict::kShort
                                                                                   : SoundFileVerdict::kAccepted;
  if (verdict != expected) std::abort();
  if (verdict != SoundFileVerdict::kAccepted) return 0;
  if (s.silentSound != data[1] || s.shareSoundObjects != data[2] || s.useDirectSound8 != data[3]) std::abort();
  const SoundMode mode = ChooseSoundMode(s);
  if (s.silentSound && mode != SoundMode::kSilent) std::abort();
  return 0;
}
