// A player's settings made with vyrsettings alone, acted on by the proxy in the game test
// double: defaults for everything, then texts for a timed trigger and macro, a remapped key
// and silent sound.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "test_support/files.h"
#include "test_support/game_folder.h"
#include "test_support/paths.h"
#include "test_support/process.h"

using dvtest::GameFolder;
using dvtest::GameRun;

namespace {

unsigned long VyrSettings(const GameFolder& game, const std::string& arguments) {
  std::string exe = dvtest::BuildPath("dist\\tools\\vyrsettings.exe");
  dvtest::ProgramRun run = dvtest::RunProgram("\"" + exe + "\" " + arguments, game.path(), 30000);
  EXPECT_TRUE(run.started && !run.timedOut) << arguments;
  return run.exitCode;
}

TEST(SettingsInTheGame, TextsMadeIntoFilesActInTheGame) {
  GameFolder game("tools_settings_game");
  dvtest::RemoveTree(game.File("Vyr"));
  ASSERT_EQ(VyrSettings(game, "defaults"), 0u);
  for (const char* name : {"DX8.data", "DInput.data", "Remap.data", "DSound.data"})
    EXPECT_TRUE(dvtest::FileExists(game.File(std::string("Vyr\\") + name))) << name;

  // A trigger presses B on every poll; B's macro presses A; the game sees A as S.
  game.WriteText("input.txt",
                 "[DInput.data]\n"
                 "inputFeatures = 1\n"
                 "macro B = press A\n"
                 "trigger 0 = 1ms on B\n");
  game.WriteText("remap.txt", "[Remap.data]\nA = S\nS = A\n");
  game.WriteText("sound.txt", "[DSound.data]\nmode = silent\n");
  ASSERT_EQ(VyrSettings(game, "data input.txt"), 0u);
  ASSERT_EQ(VyrSettings(game, "data remap.txt Vyr\\Remap.data"), 0u);
  ASSERT_EQ(VyrSettings(game, "data sound.txt"), 0u);
  // A text in the wrong file, or with a mistake, writes nothing.
  dvtest::Bytes before, after;
  ASSERT_TRUE(dvtest::ReadBytes(game.File("Vyr\\DX8.data"), before));
  EXPECT_EQ(VyrSettings(game, "data sound.txt Vyr\\DX8.data"), 1u);
  game.WriteText("bad.txt", "[DX8.data]\nfogMode = far\n");
  EXPECT_EQ(VyrSettings(game, "data bad.txt"), 1u);
  ASSERT_TRUE(dvtest::ReadBytes(game.File("Vyr\\DX8.data"), after));
  EXPECT_EQ(after, before);
  EXPECT_FALSE(dvtest::FileExists(game.File("Vyr\\DX8.data.writing")));

  GameRun run = game.Run("window\ncreate8\ndinput\nkeyboard\nmouse\npoll 6 sleep=20\ndsound\nsoundbuffer\nsoundlock 4096\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Find("create8 "), "wrapped");
  EXPECT_EQ(run.Find("keyboard "), "hr=0x00000000 wrapped");
  int seen = 0;
  for (const std::string& poll : run.FindAll("poll ")) seen += poll.find(" keys=1f,30 ") != std::string::npos;
  EXPECT_GE(seen, 3) << "B from the trigger, A from its macro shown as S";
  EXPECT_NE(run.Find("dsound ").find(" silent "), std::string::npos) << run.Find("dsound ");
  EXPECT_EQ(run.Find("soundlock "), "hr=0x00000000 size=4096 second=0 pointer=1");

  // And back to text: what the game read, as the player wrote it.
  ASSERT_EQ(VyrSettings(game, "text Vyr\\DInput.data input-back.txt"), 0u);
  std::vector<std::string> lines = dvtest::ReadLines(game.File("input-back.txt"));
  auto has = [&](const std::string& line) {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  };
  EXPECT_TRUE(has("macro B = press A"));
  EXPECT_TRUE(has("trigger 0 = 1ms on B"));
  EXPECT_TRUE(has("inputFeatures = 1"));
}

}  // namespace
