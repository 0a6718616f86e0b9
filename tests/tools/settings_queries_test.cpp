// The settings program's five queries in each of the four builds, loaded as the settings
// program loads them, against the real runtime.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "test_support/files.h"
#include "test_support/paths.h"
#include "test_support/test_window.h"

namespace {

// Holds one loaded build together with its exports. The pointers are good only while the object
// lives, because the destructor gives back the library reference.
struct Queries {
  HMODULE library = nullptr;
  uint32_t*(WINAPI* version)(uint32_t*) = nullptr;
  void(WINAPI* resolutions)(HWND, UINT, DWORD) = nullptr;
  void(WINAPI* refreshRates)(HWND, UINT, UINT, UINT, DWORD) = nullptr;
  BYTE(WINAPI* maxAF)(HWND) = nullptr;
  BYTE(WINAPI* maxAA)(HWND) = nullptr;

  // A failed load leaves all five pointers null and a missing export leaves its own null, so
  // complete() covers both and has to hold before a query is called.
  explicit Queries(const std::string& variant) {
    library = LoadLibraryA(dvtest::BuildPath("dist\\" + variant + "\\d3d8.dll").c_str());
    if (!library) return;
    version = reinterpret_cast<decltype(version)>(GetProcAddress(library, "DadEDA_GetDLLVersion"));
    resolutions = reinterpret_cast<decltype(resolutions)>(GetProcAddress(library, "DadEDA_GetResolutions"));
    refreshRates = reinterpret_cast<decltype(refreshRates)>(GetProcAddress(library, "DadEDA_GetRefreshRates"));
    maxAF = reinterpret_cast<decltype(maxAF)>(GetProcAddress(library, "DadEDA_GetMaxAF"));
    maxAA = reinterpret_cast<decltype(maxAA)>(GetProcAddress(library, "DadEDA_GetMaxAA"));
  }
  ~Queries() {
    if (library) FreeLibrary(library);
  }
  bool complete() const { return version && resolutions && refreshRates && maxAF && maxAA; }
};

// Reads a little-endian value, so 00 04 00 00 gives 1024. The caller must have four bytes from i
// on; the cast keeps a top byte of 0x80 or more from being shifted into the sign of an int.
uint32_t At32(const dvtest::Bytes& f, size_t i) {
  return f[i] | (f[i + 1] << 8) | (f[i + 2] << 16) | (uint32_t(f[i + 3]) << 24);
}

TEST(SettingsQueries, EachBuildAnswersWithTheRealAdapter) {
  HWND window = dvtest::OpenTestWindow("SettingsQueries", 0, 0, 512, 512);
  const struct {
    const char* variant;
    uint32_t build;
  } builds[] = {{"dx8-full", 0}, {"dx9-full", 1}, {"dx8-reduced", 2}, {"dx9-reduced", 3}};
  for (const auto& b : builds) {
    SCOPED_TRACE(b.variant);
    const std::string dir = dvtest::FreshTempDir(std::string("settings_queries_") + b.variant);
    // The lists are read back from this folder, so it has to be current before the queries run.
    SetCurrentDirectoryA(dir.c_str());
    // Lives for one pass of the loop, so this build's reference is given back before the next
    // build is loaded.
    Queries q(b.variant);
    ASSERT_TRUE(q.complete());
    uint32_t record[5] = {};
    // The query hands back the caller's own pointer after filling the five values.
    EXPECT_EQ(q.version(record), record);
    EXPECT_EQ(record[0], b.build);
    EXPECT_EQ(record[1], 0x26u);
    EXPECT_EQ(record[2], 3u);
    EXPECT_EQ(record[3], 0u);
    EXPECT_EQ(record[4], 3u);

    // The desktop's own 32-bit mode is among the sizes, and has at least one rate.
    q.resolutions(window, 0, 1);
    dvtest::Bytes sizes;
    ASSERT_TRUE(dvtest::ReadBytes(dir + "\\Resolutions", sizes));
    ASSERT_GE(sizes.size(), 8u);
    // An entry is eight bytes, width and then height: 1024x768 is 00 04 00 00 00 03 00 00.
    EXPECT_EQ(sizes.size() % 8, 0u);
    DEVMODEA desktop{};
    desktop.dmSize = sizeof(desktop);
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &desktop);
    bool found = false;
    for (size_t i = 0; i < sizes.size(); i += 8) {
      found = found || (At32(sizes, i) == desktop.dmPelsWidth && At32(sizes, i + 4) == desktop.dmPelsHeight);
    }
    EXPECT_TRUE(found) << desktop.dmPelsWidth << "x" << desktop.dmPelsHeight;
    q.refreshRates(window, 0, desktop.dmPelsWidth, desktop.dmPelsHeight, 0x101);  // only the low byte counts
    dvtest::Bytes rates;
    ASSERT_TRUE(dvtest::ReadBytes(dir + "\\RefreshRates", rates));
    EXPECT_GE(rates.size(), 1u);
    EXPECT_GE(q.maxAF(window), 1);
    const BYTE aa = q.maxAA(window);
    // An answer of 1 fails: it has to be 0 or a count from 2 to 16.
    EXPECT_TRUE(aa == 0 || (aa >= 2 && aa <= 16)) << int(aa);

    // A size the adapter does not have writes no file: an older list stays as it was.
    dvtest::WriteBytes(dir + "\\RefreshRates", {1, 2, 3});
    q.refreshRates(window, 0, 12345, 678, 1);
    ASSERT_TRUE(dvtest::ReadBytes(dir + "\\RefreshRates", rates));
    EXPECT_EQ(rates, (dvtest::Bytes{1, 2, 3}));
  }
  DestroyWindow(window);
}

}  // namespace
