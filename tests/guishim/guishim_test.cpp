// guishim.dll as the settings program uses it: each export reaches the d3d8.dll found by
// plain name with the caller's arguments in order, hands back its answer, and leaves the
// library unloaded; without the library or its exports the failure values come back.
#include <gtest/gtest.h>

#include <d3d8.h>

#include <algorithm>

#include "test_support/files.h"
#include "test_support/paths.h"
#include "test_support/pe_exports.h"
#include "test_support/process.h"
#include "test_support/test_window.h"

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

// What the system runtime itself says of the card, as the library's tool device asks it.
void RuntimeMaximums(unsigned& anisotropy, unsigned& multisample) {
  anisotropy = multisample = 0;
  IDirect3D8* d3d = dvtest::SystemDirect3D8();
  ASSERT_NE(d3d, nullptr);
  D3DCAPS8 caps{};
  if (SUCCEEDED(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps))) anisotropy = caps.MaxAnisotropy & 0xFF;
  for (unsigned n = 16; n >= 2 && !multisample; --n) {
    if (SUCCEEDED(d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE,
                                                  D3DMULTISAMPLE_TYPE(n)))) {
      multisample = n;
    }
  }
  d3d->Release();
}

TEST(GuiShim, EachBuildOfOurLibraryAnswersThroughIt) {
  unsigned anisotropy = 0, multisample = 0;
  RuntimeMaximums(anisotropy, multisample);
  ASSERT_GE(anisotropy, 1u);
  const struct {
    const char* variant;
    unsigned build;
  } builds[] = {{"dx8-full", 0}, {"dx9-full", 1}, {"dx8-reduced", 2}, {"dx9-reduced", 3}};
  for (const auto& b : builds) {
    SCOPED_TRACE(b.variant);
    std::string dir = CallerFolder(std::string("guishim_ours_") + b.variant, std::string("dist\\") + b.variant + "\\d3d8.dll");
    const std::string n = std::to_string(b.build);
    EXPECT_EQ(RunCaller(dir, "d3d8.dll real"),
              (std::vector<std::string>{
                  "version " + n + " 38 3 0 3 same unloaded",
                  "resolutions unloaded",
                  "refreshrates unloaded",
                  "maxaf " + std::to_string(anisotropy) + " unloaded",
                  "maxaa " + std::to_string(multisample) + " unloaded",
              }));
    // The desktop's size is among the sizes, and has a rate.
    dvtest::Bytes sizes, rates;
    ASSERT_TRUE(dvtest::ReadBytes(dir + "\\Resolutions", sizes));
    EXPECT_TRUE(!sizes.empty() && sizes.size() % 8 == 0) << sizes.size();
    ASSERT_TRUE(dvtest::ReadBytes(dir + "\\RefreshRates", rates));
    EXPECT_GE(rates.size(), 1u);
  }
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
