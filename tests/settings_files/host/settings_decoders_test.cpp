// The settings files' decoders on the file shapes a player's folder can hold: empty, short,
// another version, oversized.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/graphics_settings_file.h"
#include "input/input_settings.h"
#include "sound/sound_settings.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Size 0 gives an empty vector with no version byte at all. Otherwise byte 0 stands apart from the
// rest, so Filled(10, 0x26, 0xEE) is 0x26 followed by nine bytes of 0xEE.
Bytes Filled(size_t size, uint8_t first, uint8_t rest) {
  Bytes b(size, rest);
  if (size) b[0] = first;
  return b;
}

TEST(SettingsDecoders, GraphicsFileFillsTheFrontOfTheRecordOnly) {
  const struct {
    Bytes file;
    SettingsFileVerdict verdict;
    size_t copied;
  } cases[] = {
      {{}, SettingsFileVerdict::kEmpty, 0},
      {Filled(10, 0x26, 0xEE), SettingsFileVerdict::kAccepted, 10},
      {Filled(53, 0x25, 0xEE), SettingsFileVerdict::kOutOfDate, 53},
      {Filled(4096, 0x26, 0xEE), SettingsFileVerdict::kAccepted, 53},
  };
  // The out-of-date file is expected in the record too: its verdict is kOutOfDate, yet all 53
  // bytes are compared with the file. From the 4096-byte file only the first 53 bytes count.
  for (const auto& c : cases) {
    GraphicsSettings record = DefaultGraphicsSettings();
    const GraphicsSettings defaults = record;
    EXPECT_EQ(DecodeGraphicsSettings(c.file.data(), c.file.size(), record), c.verdict) << c.file.size();
    const uint8_t* got = reinterpret_cast<const uint8_t*>(&record);
    const uint8_t* kept = reinterpret_cast<const uint8_t*>(&defaults);
    // Comparing raw bytes also catches a write past the copied part: from index c.copied on, the
    // record must still equal the defaults taken before the call.
    for (size_t i = 0; i < sizeof(record); ++i) {
      EXPECT_EQ(got[i], i < c.copied ? c.file[i] : kept[i]) << "byte " << i << " of a " << c.file.size() << "-byte file";
    }
  }
}

TEST(SettingsDecoders, InputFileIsRefusedByItsVersionAndZeroFilledWhenShort) {
  auto record = std::make_unique<InputSettings>();
  EXPECT_FALSE(DecodeInputSettings(nullptr, 0, *record));
  const Bytes old = Filled(kInputSettingsFileSize, 0x25, 1);
  EXPECT_FALSE(DecodeInputSettings(old.data(), old.size(), *record));

  // Nine bytes reach as far as macros[0].type. body[0] lies past their end, so it must come out as
  // zero.
  const Bytes shortFile = Filled(9, 0x26, 3);
  ASSERT_TRUE(DecodeInputSettings(shortFile.data(), shortFile.size(), *record));
  EXPECT_EQ(record->inputFeatures, 3);
  EXPECT_EQ(record->macros[0].type, 3);
  EXPECT_EQ(record->macros[0].body[0], 0);
  EXPECT_EQ(record->triggers[3].reserved, 0);

  // The same record is used again. Its last checked field was just zero, so the 9 can only come
  // from this file, whose 100 extra bytes do not stop it being accepted.
  const Bytes oversized = Filled(kInputSettingsFileSize + 100, 0x26, 9);
  ASSERT_TRUE(DecodeInputSettings(oversized.data(), oversized.size(), *record));
  EXPECT_EQ(record->triggers[3].reserved, 9);
}

TEST(SettingsDecoders, SoundFileNeedsItsVersionThenThreeBytes) {
  const struct {
    Bytes file;
    SoundFileVerdict verdict;
  } cases[] = {
      {{}, SoundFileVerdict::kOutOfDate},
      {{0x25, 1, 1, 1}, SoundFileVerdict::kOutOfDate},
      {{0x26}, SoundFileVerdict::kShort},
      {{0x26, 1, 0}, SoundFileVerdict::kShort},
      {{0x26, 0, 1, 1}, SoundFileVerdict::kAccepted},
      {{0x26, 1, 0, 0, 0xFF, 0xFF}, SoundFileVerdict::kAccepted},
  };
  for (const auto& c : cases) {
    // No accepted file has a 9 at index 1 or 3, so a field the decoder did not fill would show.
    SoundSettings s{9, 9, 9};
    EXPECT_EQ(DecodeSoundSettings(c.file.data(), c.file.size(), s), c.verdict) << c.file.size();
    if (c.verdict == SoundFileVerdict::kAccepted) {
      EXPECT_EQ(s.silentSound, c.file[1]);
      EXPECT_EQ(s.useDirectSound8, c.file[3]);
    }
  }
}

}  // namespace
