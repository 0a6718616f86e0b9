// The input proxy end to end: the game test double creates DirectInput, keyboard and mouse
// through d3d8.dll and logs what it sees while settings files drive triggers and macros.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "input/input_messages.h"
#include "input/input_settings.h"
#include "test_support/game_folder.h"

using dvtest::GameFolder;
using dvtest::GameRun;

namespace {

const char* kDevices = "window\ndinput\nkeyboard\nmouse\n";

std::unique_ptr<InputSettings> Settings(uint8_t inputFeatures = 1) {
  std::unique_ptr<InputSettings> s(new InputSettings{});
  std::memset(s.get(), 0, sizeof(*s));
  s->version = kInputSettingsVersion;
  s->inputFeatures = inputFeatures;
  return s;
}

void WriteInput(const GameFolder& game, const InputSettings& s, size_t length = kInputSettingsFileSize) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&s);
  game.Write("Vyr\\DInput.data", dvtest::Bytes(p, p + length));
}

// Trigger 0 presses slot 0x30 every interval; slot 0x30's macro presses A.
void TriggerPressingA(InputSettings& s, uint32_t interval) {
  s.triggers[0].interval = interval;
  s.triggers[0].enabled = 1;
  s.triggers[0].slots[0x30] = 0x80;
  s.macros[0x30].type = 9;
  s.macros[0x30].body[0x1E] = 1;
}

int CountPolls(const GameRun& run, const std::string& keys) {
  int n = 0;
  for (const std::string& line : run.FindAll("poll ")) {
    if (line.find(" keys=" + keys + " ") != std::string::npos) ++n;
  }
  return n;
}

TEST(InputGame, TheGameGetsWrappedDevicesOnlyWithInputFeaturesOn) {
  GameFolder off("input_features_off");
  auto s = Settings(0);
  s->startupEscape = 1;
  TriggerPressingA(*s, 10);
  WriteInput(off, *s);
  GameRun run = off.Run(std::string(kDevices) + "poll 4\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Find("dinput "), "hr=0x00000000 real");
  EXPECT_EQ(run.Find("keyboard "), "hr=0x00000000 real");
  EXPECT_EQ(run.Find("mouse "), "hr=0x00000000 real");
  EXPECT_EQ(CountPolls(run, ""), 4) << "no trigger, no startup Escape";

  GameFolder on("input_features_on");
  s->inputFeatures = 1;
  s->startupEscape = 0;
  TriggerPressingA(*s, 60000);  // not due during the run, however slow the machine
  WriteInput(on, *s);
  run = on.Run(std::string(kDevices) + "poll 1\n");
  EXPECT_EQ(run.Find("dinput "), "hr=0x00000000 wrapped");
  EXPECT_EQ(run.Find("keyboard "), "hr=0x00000000 wrapped");
  EXPECT_EQ(run.Find("mouse "), "hr=0x00000000 wrapped");
  EXPECT_EQ(run.Find("poll 0 "), "keys= mouse=0,0,0");
}

TEST(InputGame, OutsideTheGameWindowNothingIsRead) {
  GameFolder game("input_other_window");  // no input settings file at all
  GameRun run = game.Run("window Elsewhere\ndinput\nkeyboard\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Find("dinput "), "hr=0x00000000 real");
  EXPECT_EQ(run.FatalText(), "");
}

TEST(InputGame, MissingOrOutdatedSettingsFileEndsTheGame) {
  GameFolder missing("input_file_missing");
  GameRun run = missing.Run(kDevices);
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_EQ(run.FatalText(), msg::kInputFileMissing);
  EXPECT_EQ(run.Find("dinput "), "");

  GameFolder old("input_file_old");
  auto s = Settings();
  s->version = 0x25;
  WriteInput(old, *s, 1);
  run = old.Run(kDevices);
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_EQ(run.FatalText(), msg::kInputFileOutOfDate);

  // A short file is no error: the tables it lacks stay empty.
  GameFolder shortFile("input_file_short");
  WriteInput(shortFile, *Settings(), 4);
  run = shortFile.Run(std::string(kDevices) + "poll 2\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Find("keyboard "), "hr=0x00000000 wrapped");
}

TEST(InputGame, ATimedTriggerAndItsMacroPressKeysInEveryBuild) {
  for (const char* variant : {"dx8-full", "dx8-reduced", "dx9-full", "dx9-reduced"}) {
    GameFolder game(std::string("input_trigger_") + variant, variant);
    auto s = Settings();
    TriggerPressingA(*s, 300);
    WriteInput(game, *s);
    GameRun run = game.Run(std::string(kDevices) + "poll 60 sleep=20\n");
    EXPECT_EQ(run.exitCode, 0) << variant;
    EXPECT_EQ(run.Find("poll 0 "), "keys= mouse=0,0,0") << variant << ": not before the interval";
    // At least 1200 ms of polling at one trigger per 300 ms; however slow the machine, a
    // trigger never fires on two polls in a row 20 ms apart.
    std::vector<std::string> polls = run.FindAll("poll ");
    int fired = 0;
    bool previous = false;
    for (const std::string& line : polls) {
      bool now = line.find(" keys=1e,30 ") != std::string::npos;
      EXPECT_FALSE(now && previous) << variant << ": fired twice in a row at " << line;
      fired += now;
      previous = now;
    }
    EXPECT_GE(fired, 2) << variant;
    EXPECT_EQ(fired + CountPolls(run, ""), 60) << variant << ": nothing else pressed";
  }
}

TEST(InputGame, ATriggeredTextMacroTypesIntoTheConsole) {
  GameFolder game("input_text_macro");
  auto s = Settings();
  s->triggers[1].interval = 50;
  s->triggers[1].enabled = 1;
  s->triggers[1].slots[0x3B] = 0x80;
  s->macros[0x3B].type = 1;
  s->macros[0x3B].body[0] = 3;
  const uint8_t codes[] = {0x1E, 0x1E, 0x1C}, states[] = {0x80, 0, 0x80};
  for (int i = 0; i < 3; ++i) {
    s->macros[0x3B].body[1 + i] = codes[i];
    s->macros[0x3B].body[267 + i] = states[i];
  }
  s->macros[0x3C].type = 13;  // the trigger switches itself off through slot 0x3C
  s->macros[0x3C].body[0] = 1;
  s->triggers[1].slots[0x3C] = 0x80;
  WriteInput(game, *s);
  GameRun run = game.Run(std::string(kDevices) + "poll 12 sleep=20 events=1\n");
  EXPECT_EQ(run.exitCode, 0);

  std::vector<std::string> seen;
  for (const std::string& line : run.log) {
    if (line.rfind("event ", 0) == 0) seen.push_back(line.substr(line.find(' ', 6) + 1));
    if (line.rfind("poll ", 0) == 0 && line.find("keys=29") != std::string::npos) seen.push_back("grave");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"grave", "0x1e 0x80", "0x1e 0x0", "0x1c 0x80", "grave"}));
}

TEST(InputGame, RemappingAppliesToInjectedKeys) {
  GameFolder game("input_remap");
  auto s = Settings();
  TriggerPressingA(*s, 50);
  WriteInput(game, *s);
  dvtest::Bytes table(256, 0);
  table[0x1E] = 0x10;  // to a lower code: the physical 0x10 is written first
  game.Write("Vyr\\Remap.data", table);
  GameRun run = game.Run(std::string(kDevices) + "poll 10 sleep=20\n");
  EXPECT_GE(CountPolls(run, "10,30"), 1);
  EXPECT_EQ(CountPolls(run, "1e,30"), 0);
}

TEST(InputGame, StartupEscapeUntilTheFirstBufferedRead) {
  GameFolder game("input_startup_escape");
  auto s = Settings();
  s->startupEscape = 1;
  WriteInput(game, *s);
  GameRun run = game.Run(std::string(kDevices) + "poll 4 events=0\npoll 1 events=1\npoll 2\n");
  std::vector<std::string> polls = run.FindAll("poll ");
  ASSERT_EQ(polls.size(), 7u);
  EXPECT_EQ(polls[0], "0 keys= mouse=0,0,0");
  EXPECT_EQ(polls[1], "1 keys=1 mouse=0,0,0");
  EXPECT_EQ(polls[3], "3 keys=1 mouse=0,0,0");
  EXPECT_EQ(run.Find("event "), "0 0x1 0x80");
  EXPECT_EQ(polls[5], "0 keys= mouse=0,0,0");
  EXPECT_EQ(polls[6], "1 keys= mouse=0,0,0");
}

TEST(InputGame, KeyRemapperExportsForTheSettingsProgram) {
  // Nobody holds a key on the test machine. Init takes its instance from the settings
  // program's module; without it the system refuses, and Init has already ended itself.
  GameFolder full("input_remapper_full");
  EXPECT_EQ(full.Run("remapper\n").Find("remapper "), "before=0,0 init=1 pressed=0 again=0");
  dvtest::CopyTo(full.File("d3d8.dll"), full.File("ri8d.dll"));  // any module of that name
  EXPECT_EQ(full.Run("remapper ri8d.dll\n").Find("remapper "), "before=0,0 init=0 pressed=0 again=0");

  GameFolder reduced("input_remapper_reduced", "dx8-reduced");
  EXPECT_EQ(reduced.Run("remapper\n").Find("remapper "), "before=0,0 init=0 pressed=0 again=0") << "stubs";

  GameFolder d3d9("input_remapper_d3d9", "dx9-full");
  EXPECT_EQ(d3d9.Run("remapper\n").Find("remapper"), " no-export");
}

TEST(InputGame, ATriggerAndItsMacrosTakeAScreenshotAndToggleZoom) {
  GameFolder game("input_ingame_zoom");
  game.WriteSettings(dvtest::EnabledSettings());
  auto s = Settings();
  // Trigger 0 fires once: it presses the zoom and screenshot slots and a slot that switches
  // the trigger off.
  s->triggers[0].interval = 100;
  s->triggers[0].enabled = 1;
  s->triggers[0].slots[0x30] = 0x80;
  s->triggers[0].slots[0x31] = 0x80;
  s->triggers[0].slots[0x32] = 0x80;
  s->macros[0x30].type = 14;
  s->macros[0x30].body[0] = 0;  // TakeScreenshot
  s->macros[0x31].type = 14;
  s->macros[0x31].body[0] = 10;  // ToggleZoom
  s->macros[0x32].type = 13;
  s->macros[0x32].body[0] = 0;
  WriteInput(game, *s);
  GameRun run = game.Run(
      "window\ncreate8\ndevice\ndinput\nkeyboard\nmouse\n"
      "perspective 1.0\nframes 1\ngettransform proj\n"
      "poll 15 sleep=20\n"
      "frames 2\nperspective 1.0\nframes 1\ngettransform proj\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(CountPolls(run, "30,31,32"), 1) << "the trigger switched itself off";
  EXPECT_TRUE(dvtest::FileExists(game.File("Vyr Screenshot 1.bmp")));
  EXPECT_FALSE(dvtest::FileExists(game.File("Vyr Screenshot 2.bmp"))) << "one press, one screenshot";
  std::vector<std::string> proj = run.FindAll("transform proj ");
  ASSERT_EQ(proj.size(), 2u);
  EXPECT_EQ(proj[0].substr(0, 8), "1.37287 ") << "the game's own field of view";
  EXPECT_NE(proj[0], proj[1]) << "zoom replaces the game's projection";
}

}  // namespace
