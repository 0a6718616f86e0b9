#pragma once
// Vyr\DSound.data after its version byte, and the mode it selects. Pure data.
#include <cstddef>
#include <cstdint>

constexpr uint8_t kSoundSettingsVersion = 0x26;

struct SoundSettings {
  uint8_t silentSound;
  uint8_t shareSoundObjects;
  uint8_t useDirectSound8;
};

enum class SoundMode {
  kForward,         // both exports call the system functions
  kSilent,          // both hand out silent objects
  kShared8,         // one DirectSound 8 object handed out by both
  kForwardTo8,      // DirectSoundCreate forwards to the system DirectSoundCreate8
  kSharedEach,      // one object per export, created once
};

SoundMode ChooseSoundMode(const SoundSettings& s);

// The file is the version byte and the three settings; extra bytes are never looked at.
constexpr size_t kSoundSettingsFileSize = 4;
enum class SoundFileVerdict { kAccepted, kOutOfDate, kShort };
// An empty file has no version to agree with: out of date, as a wrong version byte is.
SoundFileVerdict DecodeSoundSettings(const uint8_t* data, size_t size, SoundSettings& out);
