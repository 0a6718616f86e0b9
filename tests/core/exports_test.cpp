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
  // The settings program's queries, in every build.
  const std::vector<std::string> queries = {"DadEDA_GetDLLVersion", "DadEDA_GetResolutions", "DadEDA_GetRefreshRates",
                                            "DadEDA_GetMaxAF", "DadEDA_GetMaxAA"};
  // Distant-land generation, in the Direct3D 8 builds (empty in the reduced one).
  const std::vector<std::string> generation = {
      "Vyr_DL_CreateDevice",          "Vyr_DL_Validate",           "Vyr_DL_CreateMesh",
      "Vyr_DL_CreateTexture",         "Vyr_DL_ReleaseTexture",     "Vyr_DL_CloseDevice",
      "Vyr_DL_GetLastError",          "Vyr_DL_GetLastError2",      "Vyr_DL_BeginWorldTexCreation",
      "Vyr_DL_RenderWorldTexture",    "Vyr_DL_EndWorldTexCreation", "Vyr_DL_BeginCellTexCreation",
      "Vyr_DL_RenderCellTexture",     "Vyr_DL_SaveCellTexture",    "Vyr_DL_EndCellTexCreation"};
  // The shader preview, in every build (empty in all but the Direct3D 8 full one).
  const std::vector<std::string> preview = {"VyrShader_CompileShader", "VyrShader_PreviewShaderChain",
                                            "VyrShader_RenderFrame", "VyrShader_EndShader"};
  // The mesh tools, in the Direct3D 8 builds (empty in the reduced one).
  const std::vector<std::string> meshTools = {"VyrTools_MeshConverter", "VyrTools_NormalMap",
                                              "VyrTools_TangentCalculator"};
  auto withDirect3D8Tools = [&](std::vector<std::string> names) {
    names.insert(names.end(), generation.begin(), generation.end());
    names.insert(names.end(), meshTools.begin(), meshTools.end());
    return names;
  };
  auto with = [&](std::vector<std::string> names) {
    names.insert(names.end(), runtime.begin(), runtime.end());
    names.insert(names.end(), queries.begin(), queries.end());
    names.insert(names.end(), preview.begin(), preview.end());
    return names;
  };
  const std::vector<BuildExports> builds = {
      {"dx8-full", withDirect3D8Tools(with({"Direct3DCreate8", "DirectInput8Create", "DirectSoundCreate",
                                            "DirectSoundCreate8", "VyrKeyRemapper_Init", "VyrKeyRemapper_Pressed",
                                            "VyrKeyRemapper_End"}))},
      {"dx8-reduced", withDirect3D8Tools(with({"Direct3DCreate8", "DirectInput8Create", "DirectSoundCreate",
                                               "DirectSoundCreate8", "VyrKeyRemapper_Init", "VyrKeyRemapper_Pressed",
                                               "VyrKeyRemapper_End"}))},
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
