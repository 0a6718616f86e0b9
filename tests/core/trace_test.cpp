// The player's trace, read as a debug-output viewer reads it: silent unless switched on, and
// then the start-up decisions, the device, what ended the game and, once, what a build lacks.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core_messages.h"
#include "core/trace.h"
#include "test_support/debug_output.h"
#include "test_support/game_folder.h"
#include "test_support/paths.h"

using dvtest::GameFolder;

namespace {

// The switch in this process's environment, which the game inherits, for one scope.
class TraceSwitch {
 public:
  explicit TraceSwitch(const char* value) { SetEnvironmentVariableA(trace::kSwitch, value); }
  ~TraceSwitch() { SetEnvironmentVariableA(trace::kSwitch, nullptr); }
};

std::string Line(const std::string& text) { return std::string(trace::kPrefix) + text; }

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const char* kDeviceLife = "window\ncreate8\ndevice\nframes 2\nrelease\n";

TEST(Trace, SilentUnlessSwitchedOnThenTheStartUpDecisionsAndTheDevice) {
  dvtest::DebugOutput out;
  ASSERT_TRUE(out.ok());
  GameFolder game("trace_startup");
  game.WriteSettings(dvtest::EnabledSettings());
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

TEST(Trace, SaysWhyTheObjectIsNotWrappedAndWhatEndedTheGame) {
  dvtest::DebugOutput out;
  ASSERT_TRUE(out.ok());
  TraceSwitch on("1");
  GameFolder elsewhere("trace_elsewhere");
  elsewhere.WriteSettings(dvtest::EnabledSettings());
  elsewhere.Run("window Elsewhere\ncreate8\n");
  EXPECT_TRUE(Has(out.Lines(trace::kPrefix), Line("this process owns no window \"Duskvale\": the system's object, unwrapped")));

  out.Clear();
  GameFolder other("trace_version", "dx8-full", "fakegame1876");
  other.WriteSettings(dvtest::EnabledSettings());
  EXPECT_EQ(other.Run("window\ncreate8\n").exitCode, -1);
  std::string text = msg::kUnsupportedVersion;
  std::replace(text.begin(), text.end(), '\n', ' ');
  EXPECT_TRUE(Has(out.Lines(trace::kPrefix), Line("fatal, the game ends: " + text)));
}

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
    EXPECT_EQ(createDevice(nullptr, 0), 1);
    EXPECT_EQ(tangents(nullptr, "mesh.x"), 0);
  }
  FreeLibrary(reduced);
  std::vector<std::string> lines = out.Lines(trace::kPrefix);
  for (const char* feature : {"key remapper", "distant-land generation", "mesh tools"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Line(std::string(trace::kNotBuilt) + feature)), 1) << feature;
}

}  // namespace
