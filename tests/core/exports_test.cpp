// Each build of d3d8.dll exports exactly the entry points built so far, with plain names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "test_support/paths.h"
#include "test_support/pe_exports.h"

namespace {

struct BuildExports {
  const char* variant;
  std::vector<std::string> names;
};

TEST(Exports, EachBuildListsExactlyItsEntryPoints) {
  // The system runtime's other exports, so the library stands in for all of it.
  const std::vector<std::string> runtime = {"ValidateVertexShader", "ValidatePixelShader", "DebugSetMute"};
  auto with = [&](std::vector<std::string> names) {
    names.insert(names.end(), runtime.begin(), runtime.end());
    return names;
  };
  const std::vector<BuildExports> builds = {
      {"dx8-full", with({"Direct3DCreate8", "DirectInput8Create", "DirectSoundCreate", "DirectSoundCreate8",
                         "VyrKeyRemapper_Init", "VyrKeyRemapper_Pressed", "VyrKeyRemapper_End"})},
      {"dx8-reduced", with({"Direct3DCreate8", "DirectInput8Create", "DirectSoundCreate", "DirectSoundCreate8",
                            "VyrKeyRemapper_Init", "VyrKeyRemapper_Pressed", "VyrKeyRemapper_End"})},
      {"dx9-full", with({"Direct3DCreate8", "DirectInput8Create", "DirectSoundCreate", "DirectSoundCreate8"})},
      {"dx9-reduced", with({"Direct3DCreate8", "DirectInput8Create", "DirectSoundCreate", "DirectSoundCreate8"})},
  };
  for (const auto& b : builds) {
    auto names = dvtest::ReadExportNames(dvtest::BuildPath(std::string("dist\\") + b.variant + "\\d3d8.dll"));
    auto expected = b.names;
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << b.variant;
  }
}

// The system runtimes and GDI+ are loaded when they are first needed, so that the library
// loads wherever the game does, and never takes itself for the system's d3d8.dll.
TEST(Imports, NoBuildImportsALibraryItLoadsAtRunTime) {
  const std::vector<std::string> loadedLater = {"d3d8.dll", "d3d9.dll", "dinput8.dll", "dsound.dll", "gdiplus.dll"};
  for (const char* variant : {"dx8-full", "dx8-reduced", "dx9-full", "dx9-reduced"}) {
    auto names = dvtest::ReadImportedLibraries(dvtest::BuildPath(std::string("dist\\") + variant + "\\d3d8.dll"));
    for (std::string& n : names) {
      std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "kernel32.dll"), names.end()) << variant;
    for (const std::string& later : loadedLater) {
      EXPECT_EQ(std::find(names.begin(), names.end(), later), names.end()) << variant << " imports " << later;
    }
  }
}

}  // namespace
