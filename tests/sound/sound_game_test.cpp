// The sound entry points end to end: what the game test double receives in each mode.
#include <gtest/gtest.h>

#include "sound/sound_messages.h"
#include "test_support/game_folder.h"

using dvtest::GameFolder;
using dvtest::GameRun;

namespace {

// The path is relative to the game's folder. In these tests the bytes are 0x26 followed by the
// three setting bytes.
void WriteSound(const GameFolder& game, dvtest::Bytes bytes) { game.Write("Vyr\\DSound.data", bytes); }

// "hr=0x00000000 system same=1 refs=3 qi8=ok" -> the value after key=
std::string Field(const std::string& line, const std::string& key) {
  // Takes the first place where the key and its equals sign occur, and returns an empty string if
  // there is none. In the line above, "same" is found at 21 and the next space at 27, so one
  // character from 26 is returned: "1". The last field has no space after it and runs to the end.
  size_t at = line.find(key + "=");
  if (at == std::string::npos) return "";
  size_t end = line.find(' ', at);
  return line.substr(at + key.size() + 1, end == std::string::npos ? std::string::npos : end - at - key.size() - 1);
}

TEST(SoundGame, SilentModeHandsOutObjectsThatAcceptEverything) {
  GameFolder game("sound_silent");
  WriteSound(game, {0x26, 1, 0, 0});
  // One command per line, run in order. The 2 in the last command is the entire-buffer flag, which
  // is why its logged size is 1048576 instead of 4096.
  GameRun run = game.Run("window\ndsound\ndsound 8\nsoundbuffer\nsoundlock 4096\nsoundlock 4096 2\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Find("dsound hr="), "0x00000000 silent same=0 refs=0 qi8=fail");
  EXPECT_EQ(run.Find("dsound8 hr="), "0x00000000 silent same=0 refs=0 qi8=fail") << "a second silent object";
  EXPECT_EQ(run.Find("soundbuffer "), "hr=0x00000000 silent");
  EXPECT_EQ(run.FindAll("soundlock "), (std::vector<std::string>{"hr=0x00000000 size=4096 second=0 pointer=1",
                                                                 "hr=0x00000000 size=1048576 second=0 pointer=1"}));
}

// Each object reports whether it equals the one handed out before, so repeated calls in one run
// reveal sharing.
TEST(SoundGame, SharedObjectsAreHandedOutAgainWithOneMoreReference) {
  GameFolder each("sound_shared_each");
  WriteSound(each, {0x26, 0, 1, 0});
  GameRun run = each.Run("window\ndsound 8\ndsound 8\ndsound\ndsound\n");
  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> eight = run.FindAll("dsound8 hr="), plain = run.FindAll("dsound hr=");
  // These must stop the test, because the elements are indexed below.
  ASSERT_EQ(eight.size(), 2u);
  ASSERT_EQ(plain.size(), 2u);
  // Seventeen characters cover the ten of the result code, a space and "system".
  EXPECT_EQ(eight[0].substr(0, 17), "0x00000000 system");
  EXPECT_EQ(Field(eight[1], "same"), "1");
  // Compares the two counts with each other, so the test does not depend on how many references
  // the first call leaves.
  EXPECT_EQ(std::stoul(Field(eight[1], "refs")), std::stoul(Field(eight[0], "refs")) + 1);
  EXPECT_EQ(Field(plain[0], "same"), "0") << "each export has its own object";
  EXPECT_EQ(Field(plain[1], "same"), "1");

  GameFolder both("sound_shared_8");
  // With the third byte set as well, the older export must return the object already made by the
  // version 8 one.
  WriteSound(both, {0x26, 0, 1, 1});
  run = both.Run("window\ndsound 8\ndsound\n");
  EXPECT_EQ(Field(run.Find("dsound hr="), "same"), "1") << "both exports hand out one object";
}

// The qi8 field tells the two modes apart: it is "fail" for a plain forwarded object and "ok" once
// the third byte is set.
TEST(SoundGame, UseDirectSound8ServesTheOlderEntryPointWithADirectSound8Object) {
  GameFolder forward("sound_forward");
  WriteSound(forward, {0x26, 0, 0, 0});
  GameRun run = forward.Run("window\ndsound\ndsound\nsoundbuffer\n");
  EXPECT_EQ(Field(run.Find("dsound hr="), "qi8"), "fail");
  EXPECT_EQ(Field(run.FindAll("dsound hr=").back(), "same"), "0") << "a new system object each time";
  EXPECT_EQ(run.Find("soundbuffer "), "hr=0x00000000 system");

  GameFolder to8("sound_forward_to_8");
  WriteSound(to8, {0x26, 0, 0, 1});
  run = to8.Run("window\ndsound\n");
  EXPECT_EQ(run.Find("dsound hr="), "0x00000000 system same=0 refs=1 qi8=ok");
}

// Every case must end with exit code -1 and its own message.
TEST(SoundGame, BrokenSettingsFilesEndTheGame) {
  struct Case {
    const char* name;
    bool write;
    dvtest::Bytes bytes;
    const char* fatal;
  };
  // An empty file has no leading byte to match and counts as out of date, while {0x26, 1} has the
  // right leading byte but too few after it. The missing case writes nothing.
  const Case cases[] = {
      {"missing", false, {}, msg::kSoundFileMissing},
      {"old", true, {0x25, 1, 0, 0}, msg::kSoundFileOutOfDate},
      {"empty", true, {}, msg::kSoundFileOutOfDate},
      {"two bytes", true, {0x26, 1}, msg::kSoundFileShort},
  };
  int i = 0;
  for (const Case& c : cases) {
    // The counter gives each case its own folder, so no settings file carries over to the next.
    GameFolder game("sound_broken_" + std::to_string(i++));
    if (c.write) WriteSound(game, c.bytes);
    GameRun run = game.Run("window\ndsound 8\n");
    EXPECT_EQ(run.exitCode, -1) << c.name;
    EXPECT_EQ(run.FatalText(), c.fatal) << c.name;
    // No result line may be logged, which shows that the game ended before the sound call could
    // report back.
    EXPECT_EQ(run.Find("dsound8 "), "") << c.name;
  }
}

// No settings file is written here, the same state that is fatal in the missing case above, yet
// under another window name the run ends normally.
TEST(SoundGame, OutsideTheGameNothingIsReadAndBothExportsForward) {
  GameFolder game("sound_other_window");
  GameRun run = game.Run("window Elsewhere\ndsound\ndsound 8\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Find("dsound hr="), "0x00000000 system same=0 refs=1 qi8=fail");
  EXPECT_EQ(run.Find("dsound8 hr="), "0x00000000 system same=0 refs=1 qi8=ok");
}

}  // namespace
