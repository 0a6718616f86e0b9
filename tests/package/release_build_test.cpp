// The shipped files as a player gets them: each carries a version resource that tells it
// apart, with the version the settings program is told, and each has lost its symbols and
// debug sections while its unstripped copy stays in unstripped/ beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "test_support/paths.h"
#include "test_support/pe_exports.h"

namespace {

const char* const kDeliverables[] = {
    "dist\\dx8-full\\d3d8.dll",         "dist\\dx8-reduced\\d3d8.dll",     "dist\\dx9-full\\d3d8.dll",
    "dist\\dx9-reduced\\d3d8.dll",      "dist\\scripthost\\scripthost.exe", "dist\\guishim\\guishim.dll",
    "dist\\guilauncher\\guilauncher.exe", "dist\\tools\\vyrsettings.exe",   "dist\\tools\\skrelasm.exe",
    "dist\\tools\\fxcompile.exe",       "tools\\synthworld\\synthworld.exe",
};

struct VersionResource {
  bool ok = false;
  uint32_t fileMs = 0, fileLs = 0;
  std::string description, product, fileVersion;
};

std::string StringValue(std::vector<char>& block, const char* name) {
  char* text = nullptr;
  UINT length = 0;
  std::string key = std::string("\\StringFileInfo\\040904b0\\") + name;
  if (!VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&text), &length) || !text) return "";
  return text;
}

VersionResource ReadVersion(const std::string& path) {
  VersionResource out;
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  if (size == 0) return out;
  std::vector<char> block(size);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data()) ||
      !VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed)
    return out;
  out.fileMs = fixed->dwFileVersionMS;
  out.fileLs = fixed->dwFileVersionLS;
  out.description = StringValue(block, "FileDescription");
  out.product = StringValue(block, "ProductName");
  out.fileVersion = StringValue(block, "FileVersion");
  out.ok = true;
  return out;
}

// The unstripped copy of a deliverable: the same name in unstripped\ beside it.
std::string UnstrippedPath(const std::string& relative) {
  size_t slash = relative.rfind('\\');
  return dvtest::BuildPath(relative.substr(0, slash) + "\\unstripped" + relative.substr(slash));
}

bool HasDebugSections(const dvtest::PeLayout& layout) {
  for (const std::string& name : layout.sections)
    if (name.rfind(".debug", 0) == 0) return true;
  return false;
}

TEST(ReleaseBuild, EveryDeliverableCarriesItsOwnVersionResource) {
  // The settings program learns major, minor and patch from the library itself.
  HMODULE library = LoadLibraryA(dvtest::BuildPath("dist\\dx8-full\\d3d8.dll").c_str());
  ASSERT_NE(library, nullptr);
  auto version = reinterpret_cast<uint32_t*(WINAPI*)(uint32_t*)>(GetProcAddress(library, "DadEDA_GetDLLVersion"));
  ASSERT_NE(version, nullptr);
  uint32_t answer[5] = {};
  version(answer);
  FreeLibrary(library);
  const uint32_t ms = answer[2] << 16 | answer[3], ls = answer[4] << 16;
  const std::string text =
      std::to_string(answer[2]) + "." + std::to_string(answer[3]) + "." + std::to_string(answer[4]);

  std::set<std::string> descriptions;
  for (const char* file : kDeliverables) {
    SCOPED_TRACE(file);
    VersionResource v = ReadVersion(dvtest::BuildPath(file));
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(v.fileMs, ms);
    EXPECT_EQ(v.fileLs, ls);
    EXPECT_EQ(v.fileVersion, text);
    EXPECT_EQ(v.product, "Duskvale graphics, input and sound extender");
    EXPECT_NE(v.description, "");
    EXPECT_TRUE(descriptions.insert(v.description).second) << "the same description as another file";
  }
}

TEST(ReleaseBuild, DeliverablesAreStrippedWithTheirUnstrippedCopiesBeside) {
  for (const char* file : kDeliverables) {
    SCOPED_TRACE(file);
    dvtest::PeLayout shipped = dvtest::ReadPeLayout(dvtest::BuildPath(file));
    dvtest::PeLayout unstripped = dvtest::ReadPeLayout(UnstrippedPath(file));
    ASSERT_TRUE(shipped.ok);
    ASSERT_TRUE(unstripped.ok);
    EXPECT_EQ(shipped.symbols, 0u);
    EXPECT_FALSE(HasDebugSections(shipped));
    EXPECT_GT(unstripped.symbols, 0u);
  }
  // The proxy is what gets debugged in the game: its copy keeps the debug sections.
  EXPECT_TRUE(HasDebugSections(dvtest::ReadPeLayout(UnstrippedPath("dist\\dx8-full\\d3d8.dll"))));
}

}  // namespace
