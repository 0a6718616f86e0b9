// guishim.dll as the settings program uses it: each export reaches the d3d8.dll found by
// plain name with the caller's arguments in order, hands back its answer, and leaves the
// library unloaded; without the library or its exports the failure values come back.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_support/files.h"
#include "test_support/paths.h"
#include "test_support/pe_exports.h"
#include "test_support/process.h"

namespace {

// A folder with the caller and the shim, and the given file as its d3d8.dll ("" for none).
std::string CallerFolder(const std::string& name, const std::string& d3d8) {
  std::string dir = dvtest::FreshTempDir(name);
  EXPECT_TRUE(dvtest::CopyTo(dvtest::BuildPath("tests\\guishim\\shim_caller.exe"), dir + "\\shim_caller.exe"));
  EXPECT_TRUE(dvtest::CopyTo(dvtest::BuildPath("dist\\guishim\\guishim.dll"), dir + "\\guishim.dll"));
  if (!d3d8.empty()) {
    EXPECT_TRUE(dvtest::CopyTo(dvtest::BuildPath(d3d8), dir + "\\d3d8.dll"));
  }
  return dir;
}

std::vector<std::string> RunCaller(const std::string& dir, const std::string& versionLibrary) {
  // A full path: a bare name would be searched for beside the test program first.
  auto run = dvtest::RunProgram("\"" + dir + "\\shim_caller.exe\" " + versionLibrary, dir, 30000);
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0u);
  return dvtest::ReadLines(dir + "\\caller.log");
}

TEST(GuiShim, ExportsTheFiveQueriesByPlainName) {
  auto names = dvtest::ReadExportNames(dvtest::BuildPath("dist\\guishim\\guishim.dll"));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GetDLLVersion", "GetMaxAA", "GetMaxAF", "GetRefreshRates",
                                             "GetResolutions"}));
}

TEST(GuiShim, ForwardsEveryQueryAndUnloadsTheLibraryAfterEach) {
  std::string dir = CallerFolder("guishim_standin", "tests\\guishim\\dadeda_standin.dll");
  auto lines = RunCaller(dir, "d3d8.dll");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "version 7 38 3 0 3 same unloaded",
                       "resolutions unloaded",
                       "refreshrates unloaded",
                       "maxaf 16 unloaded",
                       "maxaa 6 unloaded",
                   }));
  // The arguments reach the library unchanged and in order.
  EXPECT_EQ(dvtest::ReadLines(dir + "\\standin.log"), (std::vector<std::string>{
                                                           "GetDLLVersion",
                                                           "GetResolutions 00001234 1 1",
                                                           "GetRefreshRates 00001234 2 1024 768 0",
                                                           "GetMaxAF 00001234",
                                                           "GetMaxAA 00001234",
                                                       }));
}

TEST(GuiShim, FailureValuesWithoutTheExportsOrTheLibrary) {
  // No d3d8.dll beside the caller: the name resolves to the system's runtime, which has none
  // of the DadEDA_ exports; GetDLLVersion is asked about a path that names no library.
  std::string dir = CallerFolder("guishim_system", "");
  EXPECT_EQ(RunCaller(dir, "no_such_library.dll"), (std::vector<std::string>{
                                                        "version 0 0 0 0 0 same unloaded",
                                                        "resolutions unloaded",
                                                        "refreshrates unloaded",
                                                        "maxaf 0 unloaded",
                                                        "maxaa 0 unloaded",
                                                    }));
  EXPECT_EQ(RunCaller(dir, "d3d8.dll").front(), "version 0 0 0 0 0 same unloaded");
  EXPECT_FALSE(dvtest::FileExists(dir + "\\Resolutions"));
  EXPECT_FALSE(dvtest::FileExists(dir + "\\RefreshRates"));
}

}  // namespace
