// Direct3DCreate8 end to end: the proxy in a game folder run by the game test double.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/core_messages.h"
#include "test_support/game_folder.h"
#include "test_support/paths.h"

using dvtest::GameFolder;
using dvtest::GameRun;

namespace {

// The shortest script that reaches Direct3DCreate8 as the game: the window comes first because the
// proxy looks for it when the object is created.
const char* kCreate = "window\ncreate8\n";

// Loads each build into the test program itself, which is not the game, so the proxy has to hand
// back the system's own object.
TEST(Entry, OutsideTheGameTheRealObjectIsReturned) {
  for (const char* variant : {"dx8-full", "dx8-reduced", "dx9-full", "dx9-reduced"}) {
    std::string path = dvtest::BuildPath(std::string("dist\\") + variant + "\\d3d8.dll");
    HMODULE proxy = LoadLibraryA(path.c_str());
    ASSERT_NE(proxy, nullptr) << variant;
    auto create = reinterpret_cast<void*(WINAPI*)(UINT)>(GetProcAddress(proxy, "Direct3DCreate8"));
    ASSERT_NE(create, nullptr);
    IUnknown* object = static_cast<IUnknown*>(create(220));
    ASSERT_NE(object, nullptr) << variant;
    MEMORY_BASIC_INFORMATION mbi{};
    // An object's first pointer leads to its method table, and the allocation base of that address
    // is the module holding the table. If it equals the proxy's handle, the object is the proxy's
    // wrapper.
    VirtualQuery(*reinterpret_cast<void**>(object), &mbi, sizeof(mbi));
    EXPECT_NE(mbi.AllocationBase, proxy) << variant << ": wrapped outside the game";
    // Released before the library is unloaded, since a wrapped object's Release would run code
    // inside it.
    object->Release();
    FreeLibrary(proxy);
  }
}

// The settings are enabled here, so the window's title is what makes the result "real".
TEST(Entry, AGameWindowOfAnotherTitleIsNotTheGame) {
  GameFolder game("entry_other_window");
  game.WriteSettings(dvtest::EnabledSettings());
  GameRun run = game.Run("window Elsewhere\ncreate8\n");
  EXPECT_EQ(run.Find("create8 "), "real");
}

// Asks for the adapter mode as well, to show that the wrapper passes calls on and not only that it
// exists.
TEST(Entry, TheGameGetsTheWrappedObject) {
  for (const char* variant : {"dx8-full", "dx8-reduced"}) {
    GameFolder game(std::string("entry_wrapped_") + variant, variant);
    game.WriteSettings(dvtest::EnabledSettings());
    GameRun run = game.Run(std::string(kCreate) + "adaptermode\n");
    EXPECT_EQ(run.exitCode, 0) << variant;
    EXPECT_EQ(run.Find("create8 "), "wrapped") << variant;
    EXPECT_NE(run.Find("adaptermode ").find("format=22"), std::string::npos) << variant;
  }
}

// The same settings run against two builds of the game: the supported one gets the wrapper, and
// the other ends with the version message unless the proxy is the reduced build.
TEST(Entry, GameVersionCheck) {
  GameFolder supported("entry_version_1875");
  supported.WriteSettings(dvtest::EnabledSettings());
  EXPECT_EQ(supported.Run(kCreate).Find("create8 "), "wrapped");

  GameFolder other("entry_version_1876", "dx8-full", "fakegame1876");
  other.WriteSettings(dvtest::EnabledSettings());
  GameRun run = other.Run(kCreate);
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_EQ(run.FatalText(), msg::kUnsupportedVersion);
  // No create8 line at all: the game ended inside the call, before it could log a result.
  EXPECT_EQ(run.Find("create8 "), "");

  // The reduced build does not look at the game's version.
  GameFolder reduced("entry_version_reduced", "dx8-reduced", "fakegame1876");
  reduced.WriteSettings(dvtest::EnabledSettings());
  EXPECT_EQ(reduced.Run(kCreate).Find("create8 "), "wrapped");
}

// Goes through a missing file, an empty one and one of an old version; each ends the game with -1
// and its own text.
TEST(Entry, SettingsFileProblemsAreFatalWithTheirTexts) {
  GameFolder missing("entry_settings_missing");
  GameRun run = missing.Run(kCreate);
  EXPECT_EQ(run.exitCode, -1);
  std::string text = run.FatalText();
  // A search from the end limited to position 0 matches only at the start, so this checks how the
  // text begins and leaves the rest to the next check.
  EXPECT_EQ(text.rfind("2\nCould not open Vyr\\DX8.data\n", 0), 0u) << text;
  EXPECT_NE(text.find("Try running Dadeda.exe to recreate the save files."), std::string::npos) << text;

  GameFolder empty("entry_settings_empty");
  empty.Write("Vyr\\DX8.data", {});
  run = empty.Run(kCreate);
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_EQ(run.FatalText(), msg::kSettingsEmpty);

  GameFolder old("entry_settings_old");
  GraphicsSettings s = dvtest::EnabledSettings();
  s.version = 0x25;
  old.WriteSettings(s);
  run = old.Run(kCreate);
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_EQ(run.FatalText(), std::string(msg::kSettingsOutOfDate) + "25");

  // The version is appended in hexadecimal with no prefix or leading zero: 0x25 gives "25" above,
  // and 0x0a gives "a".
  s.version = 0x0a;
  old.WriteSettings(s);
  EXPECT_EQ(old.Run(kCreate).FatalText(), std::string(msg::kSettingsOutOfDate) + "a");
}

TEST(Entry, ShortSettingsFileKeepsTheDefaults) {
  // Ten bytes: version, linkAi, enabled ... presentFlags; hookDevice (17) keeps its default 1.
  GameFolder game("entry_settings_short");
  // The file ends before hookDevice, so the wrapped device below shows that a field the file does
  // not reach keeps its default.
  game.Write("Vyr\\DX8.data", dvtest::SettingsFileBytes(dvtest::EnabledSettings(), 10));
  GameRun run = game.Run(std::string(kCreate) + "device\n");
  EXPECT_EQ(run.Find("create8 "), "wrapped");
  EXPECT_EQ(run.Find("device hr=0x00000000 kind="), "wrapped");
}

// hookDevice and showFps are switched on to show that enabled = 0 overrides them.
TEST(Entry, EnabledZeroHandsOutTheRealObject) {
  GameFolder game("entry_disabled");
  GraphicsSettings s = dvtest::EnabledSettings();
  s.enabled = 0;
  s.hookDevice = 1;
  s.showFps = 1;
  game.WriteSettings(s);
  EXPECT_EQ(game.Run(kCreate).Find("create8 "), "real");
}

// Creating the object a second time counts as a lost device, and crashOnLostDevice decides whether
// that ends the game or yields another wrapped object.
TEST(Entry, SecondCreateAfterLostDevice) {
  GameFolder crash("entry_lost_crash");
  GraphicsSettings s = dvtest::EnabledSettings();
  s.crashOnLostDevice = 1;
  crash.WriteSettings(s);
  GameRun run = crash.Run(std::string(kCreate) + "create8\n");
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_EQ(run.FatalText(), msg::kLostDevice);
  // Only the first call got as far as logging its result; the second one ended the game.
  EXPECT_EQ(run.FindAll("create8 ").size(), 1u);

  GameFolder carryOn("entry_lost_continue");
  s.crashOnLostDevice = 0;
  carryOn.WriteSettings(s);
  run = carryOn.Run(std::string(kCreate) + "create8\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.FindAll("create8 "), (std::vector<std::string>{"wrapped", "wrapped"}));
}

TEST(Entry, ReducedBuildRefusesFeaturesItDoesNotHave) {
  struct Case {
    const char* variant;
    uint8_t screenshotFormat;
    uint8_t scriptConnection;
    const char* fatal;
  };
  // An empty text means the run must succeed. Format 4 passes in the reduced Direct3D 8 build
  // while 1 does not, and the reduced Direct3D 9 build takes 5 but not 2, which the full build
  // accepts.
  const Case cases[] = {
      {"dx8-reduced", 1, 0, msg::kReducedScreenshotD3D8},
      {"dx8-reduced", 4, 0, ""},
      {"dx8-reduced", 0, 1, msg::kReducedScriptConnection},
      {"dx9-reduced", 5, 0, ""},
      {"dx9-reduced", 2, 0, msg::kReducedScreenshotD3D9},
      {"dx8-full", 2, 0, ""},
  };
  int i = 0;
  for (const Case& c : cases) {
    // The counter keeps the folders apart, because the variant alone repeats: dx8-reduced takes
    // entry_reduced_0 to entry_reduced_2.
    GameFolder game("entry_reduced_" + std::to_string(i++), c.variant);
    GraphicsSettings s = dvtest::EnabledSettings();
    s.screenshotFormat = c.screenshotFormat;
    s.scriptConnection = c.scriptConnection;
    game.WriteSettings(s);
    GameRun run = game.Run(kCreate);
    EXPECT_EQ(run.FatalText(), c.fatal) << c.variant << " " << int(c.screenshotFormat);
    // A non-empty text goes with exit code -1, an empty one with 0.
    EXPECT_EQ(run.exitCode, *c.fatal ? -1 : 0) << c.variant;
  }
}

}  // namespace
