// The player's trace, read as a debug-output viewer reads it: silent unless switched on, and
// then the start-up decisions, the device, the shader chain, screenshots, what ended the game
// and, once, what a build lacks.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core_messages.h"
#include "core/trace.h"
#include "graphics/shader_chain_messages.h"
#include "input/input_settings.h"
#include "test_support/files.h"
#include "test_support/debug_output.h"
#include "test_support/game_folder.h"
#include "test_support/paths.h"

using dvtest::GameFolder;

namespace {

// The switch in this process's environment, which the game inherits, for one scope.
class TraceSwitch {
 public:
  // A null value removes the variable, while "" sets it to an empty string, so the two are
  // separate cases for the game.
  explicit TraceSwitch(const char* value) { SetEnvironmentVariableA(trace::kSwitch, value); }
  // Removes the variable instead of restoring an earlier value, so a switch must not be created
  // while another is still in scope.
  ~TraceSwitch() { SetEnvironmentVariableA(trace::kSwitch, nullptr); }
};

// Expected lines are built with the same prefix that the output is filtered by, so tests spell out
// only the text after it.
std::string Line(const std::string& text) { return std::string(trace::kPrefix) + text; }

// Compares whole lines; a line with anything added at its end does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The line that starts with start, or "" when there is none.
std::string Starting(const std::vector<std::string>& lines, const std::string& start) {
  // A line shorter than start compares as different, so it is passed over without a length check.
  for (const std::string& l : lines)
    if (l.compare(0, start.size(), start) == 0) return l;
  return "";
}

// DInput.data whose trigger 0 fires once, pressing the TakeScreenshot macro and the slot that
// switches the trigger off.
void WriteScreenshotTrigger(const GameFolder& game) {
  // The buffer has the full file size and starts as zeros, so whatever is not set below stays
  // zero: no other trigger is enabled and no other macro has a type.
  std::vector<uint8_t> bytes(kInputSettingsFileSize, 0);
  auto* s = reinterpret_cast<InputSettings*>(bytes.data());
  s->version = kInputSettingsVersion;
  s->inputFeatures = 1;
  s->triggers[0].interval = 100;
  s->triggers[0].enabled = 1;
  // A trigger's slot and its macro share an index: pressing slot 0x30 runs macros[0x30], and 0x31
  // runs macros[0x31]. Changing one index means changing the other.
  s->triggers[0].slots[0x30] = 0x80;
  s->triggers[0].slots[0x31] = 0x80;
  s->macros[0x30].type = 14;
  s->macros[0x30].body[0] = 0;  // TakeScreenshot
  s->macros[0x31].type = 13;
  s->macros[0x31].body[0] = 0;
  game.Write("Vyr\\DInput.data", bytes);
}

// Takes the device from creation through two frames to release, so the game can end normally with
// exit code 0.
const char* kDeviceLife = "window\ncreate8\ndevice\nframes 2\nrelease\n";

TEST(Trace, SilentUnlessSwitchedOnThenTheStartUpDecisions) {
  dvtest::DebugOutput out;
  ASSERT_TRUE(out.ok());
  GameFolder game("trace_startup");
  game.WriteSettings(dvtest::EnabledSettings());
  // Unset, "0" and empty all have to mean off. The cast gives the list one element type, as a bare
  // nullptr would not match the strings, and these runs come before any that traces.
  for (const char* off : {static_cast<const char*>(nullptr), "0", ""}) {
    TraceSwitch sw(off);
    ASSERT_EQ(game.Run(kDeviceLife).exitCode, 0);
    EXPECT_TRUE(out.Lines(trace::kPrefix).empty()) << (off ? off : "(unset)");
  }

  TraceSwitch on("1");
  ASSERT_EQ(game.Run(kDeviceLife).exitCode, 0);
  std::vector<std::string> lines = out.Lines(trace::kPrefix);
  EXPECT_TRUE(Has(lines, Line("Direct3DCreate8(220) in the Direct3D 8 full build")));
  EXPECT_TRUE(Has(lines, Line("the game's build is supported")));
  EXPECT_TRUE(Has(lines, Line("Vyr\\DX8.data read: version 0x26, proxy on")));
  EXPECT_TRUE(Has(lines, Line("the game gets the wrapped Direct3D object")));
}

// One run covers the device, its reset, two effects that cannot load and a screenshot in a format
// that does not exist, and the game still has to exit with 0.
TEST(Trace, TheDeviceItsResetTheShaderChainsEffectsAndAFailedScreenshot) {
  dvtest::DebugOutput out;
  ASSERT_TRUE(out.ok());
  TraceSwitch on("1");
  GameFolder game("trace_device");
  GraphicsSettings settings = dvtest::EnabledSettings();
  settings.useVideoMemory = 1;
  settings.hardwareShader = 1;
  settings.screenshotFormat = 9;  // no such format
  game.WriteSettings(settings);
  WriteScreenshotTrigger(game);
  dvtest::MakeDirs(game.File("Data Files\\shaders\\default"));
  // This file exists but does not compile, as ZEnable has no value; missing.fx in the list is
  // never written. The two fail for different reasons.
  game.WriteText("Data Files\\shaders\\broken.fx", "technique T { pass P { ZEnable = ; } }");
  // The names are separated by a zero byte, and sizeof also counts the one that ends the literal,
  // so the second name is terminated too.
  const char list[] = "Data Files\\shaders\\broken.fx\0Data Files\\shaders\\missing.fx";
  game.Write(kShaderListFile, dvtest::Bytes(list, list + sizeof(list)));
  // Polling comes between frames so that the trigger can fire before the next frame is drawn; its
  // sleeps add up to 15 x 20 = 300 against an interval of 100.
  ASSERT_EQ(game.Run("window\ncreate8\ndevice\ndinput\nkeyboard\nmouse\nframes 1\npoll 15 sleep=20\nframes 1\n"
                     "reset w=320 h=240\nframes 1\nrelease\n")
                .exitCode,
            0);
  std::vector<std::string> lines = out.Lines(trace::kPrefix);
  EXPECT_TRUE(Has(lines, Line("device made: 640x480, windowed")));
  EXPECT_TRUE(Has(lines, Line("device reset: 320x240, windowed")));
  // The loader's own message follows the code.
  const std::string broken = Starting(lines, Line("effect Data Files\\shaders\\broken.fx not loaded (0x"));
  // Checks that text follows the bracketed code. It also fails when the line is absent, because
  // Starting then returns "".
  EXPECT_NE(broken.find("): "), std::string::npos) << broken;
  EXPECT_NE(Starting(lines, Line("effect Data Files\\shaders\\missing.fx not loaded (0x")), "");
  EXPECT_TRUE(Has(lines, Line("screenshot failed: no image format 9")));
}

TEST(Trace, SaysWhyTheObjectIsNotWrappedAndWhatEndedTheGame) {
  dvtest::DebugOutput out;
  ASSERT_TRUE(out.ok());
  TraceSwitch on("1");
  GameFolder elsewhere("trace_elsewhere");
  elsewhere.WriteSettings(dvtest::EnabledSettings());
  elsewhere.Run("window Elsewhere\ncreate8\n");
  EXPECT_TRUE(Has(out.Lines(trace::kPrefix), Line("this process owns no window \"Duskvale\": the system's object, unwrapped")));

  // Drops the first run's lines, so the check below sees only the second run's.
  out.Clear();
  GameFolder other("trace_version", "dx8-full", "fakegame1876");
  other.WriteSettings(dvtest::EnabledSettings());
  EXPECT_EQ(other.Run("window\ncreate8\n").exitCode, -1);
  std::string text = msg::kUnsupportedVersion;
  // The trace puts the message on a single line, with spaces where the message box text has line
  // breaks.
  std::replace(text.begin(), text.end(), '\n', ' ');
  EXPECT_TRUE(Has(out.Lines(trace::kPrefix), Line("fatal, the game ends: " + text)));
}

// Calls the reduced build's empty exports directly in this process, twice each. A feature's line
// must appear exactly once: a count of 0 means it went unreported, 2 that the second call reported
// it again.
TEST(Trace, AFeatureTheBuildLacksIsReportedOnce) {
  dvtest::DebugOutput out;
  ASSERT_TRUE(out.ok());
  TraceSwitch on("1");
  HMODULE reduced = LoadLibraryA(dvtest::BuildPath("dist\\dx8-reduced\\d3d8.dll").c_str());
  ASSERT_NE(reduced, nullptr);
  auto init = reinterpret_cast<BYTE(WINAPI*)(HWND)>(GetProcAddress(reduced, "VyrKeyRemapper_Init"));
  auto createDevice = reinterpret_cast<BYTE(WINAPI*)(HWND, DWORD)>(GetProcAddress(reduced, "Vyr_DL_CreateDevice"));
  auto tangents = reinterpret_cast<BYTE(WINAPI*)(HWND, const char*)>(GetProcAddress(reduced, "VyrTools_TangentCalculator"));
  ASSERT_TRUE(init && createDevice && tangents);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(init(nullptr), 0);
    // This one answers 1 where the other two answer 0, even though the build does no generation.
    EXPECT_EQ(createDevice(nullptr, 0), 1);
    EXPECT_EQ(tangents(nullptr, "mesh.x"), 0);
  }
  FreeLibrary(reduced);
  std::vector<std::string> lines = out.Lines(trace::kPrefix);
  for (const char* feature : {"key remapper", "distant-land generation", "mesh tools"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Line(std::string(trace::kNotBuilt) + feature)), 1) << feature;
}

}  // namespace
