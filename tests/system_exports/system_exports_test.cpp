// The validators and the mute taken by name from each build of our d3d8.dll give the same
// results as the system runtime's own, and the lookup behind them finds nothing that is not there.
#include <gtest/gtest.h>
#include <d3d8.h>

#include <string>

#include "core/system_exports.h"
#include "test_support/files.h"
#include "test_support/paths.h"

namespace {

using VertexFn = HRESULT(WINAPI*)(const DWORD*, const DWORD*, const D3DCAPS8*, BOOL, char**);
using PixelFn = HRESULT(WINAPI*)(const DWORD*, const D3DCAPS8*, BOOL, char**);
using MuteFn = void(WINAPI*)();

// The three exports under test, taken from one module; a name the module lacks leaves a null
// pointer here.
struct RuntimeExports {
  VertexFn vertex;
  PixelFn pixel;
  MuteFn mute;
};

// The pointers hold as long as the module stays loaded, so its FreeLibrary has to come after the
// last call through them.
RuntimeExports Take(HMODULE module) {
  return {reinterpret_cast<VertexFn>(GetProcAddress(module, "ValidateVertexShader")),
          reinterpret_cast<PixelFn>(GetProcAddress(module, "ValidatePixelShader")),
          reinterpret_cast<MuteFn>(GetProcAddress(module, "DebugSetMute"))};
}

// The full path makes LoadLibraryA take the system's file, whatever d3d8.dll lies elsewhere on the
// search path.
std::string SystemRuntimePath() {
  char dir[MAX_PATH];
  GetSystemDirectoryA(dir, MAX_PATH);
  return std::string(dir) + "\\d3d8.dll";
}

// mov r0, v0 / mov oPos, v0 as 1.1 shaders; the version tokens of the invalid ones name no 1.x model.
const DWORD kPixelValid[] = {D3DPS_VERSION(1, 1), D3DSIO_MOV, 0x800F0000, 0x90E40000, D3DSIO_END};
// Differs from the valid shader in the version token alone, so a rejection can have no other
// cause.
const DWORD kPixelInvalid[] = {D3DPS_VERSION(1, 5), D3DSIO_MOV, 0x800F0000, 0x90E40000, D3DSIO_END};
const DWORD kVertexValid[] = {D3DVS_VERSION(1, 1), D3DSIO_MOV, 0xC00F0000, 0x90E40000, D3DSIO_END};
const DWORD kVertexInvalid[] = {D3DVS_VERSION(1, 2), D3DSIO_MOV, 0xC00F0000, 0x90E40000, D3DSIO_END};
// Stream 0 feeds three floats into register 0, the v0 that the vertex shaders read.
const DWORD kDeclaration[] = {D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3), D3DVSD_END()};

// Caps of 1.0, one step below the 1.1 that the valid shaders declare.
D3DCAPS8 VersionOneZeroCaps() {
  D3DCAPS8 caps{};
  caps.PixelShaderVersion = D3DPS_VERSION(1, 0);
  caps.VertexShaderVersion = D3DVS_VERSION(1, 0);
  return caps;
}

// What one validator call gave back. textSet keeps a null text apart from an empty one, which
// would both read as "" in the string alone.
struct Outcome {
  HRESULT hr;
  bool textSet;
  std::string text;
  bool operator==(const Outcome& o) const { return hr == o.hr && textSet == o.textSet && text == o.text; }
};

// gtest prints both sides of a failed EXPECT_EQ through this.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "hr=0x" << std::hex << o.hr << " text=" << (o.textSet ? "\"" + o.text + "\"" : "none");
}

enum class Shader { kValid, kInvalid, kNone };

// One combination of arguments. lowCaps passes the 1.0 caps instead of null, and askText passes a
// place for the message instead of null.
struct Case {
  const char* name;
  Shader shader;
  bool lowCaps;
  BOOL returnErrors;
  bool askText;
};

// The test below picks entries 0 and 3 by index as its known good and known bad shader; keep them
// in place when adding cases.
const Case kCases[] = {
    {"valid, no caps", Shader::kValid, false, TRUE, true},
    {"valid, caps below its version", Shader::kValid, true, TRUE, true},
    {"valid, no text wanted", Shader::kValid, false, TRUE, false},
    {"invalid, errors returned", Shader::kInvalid, false, TRUE, true},
    {"invalid, errors not returned", Shader::kInvalid, false, FALSE, true},
    {"no tokens", Shader::kNone, false, TRUE, true},
};

// kNone gives a null token pointer, to compare how both sides answer a missing shader.
const DWORD* TokensFor(const Case& c, const DWORD* valid, const DWORD* invalid) {
  if (c.shader == Shader::kValid) return valid;
  if (c.shader == Shader::kInvalid) return invalid;
  return nullptr;
}

// Runs one case through a pixel validator. The text starts out null, so a validator that leaves it
// alone shows as textSet false.
Outcome Pixel(PixelFn fn, const Case& c) {
  D3DCAPS8 caps = VersionOneZeroCaps();
  char* text = nullptr;
  HRESULT hr = fn(TokensFor(c, kPixelValid, kPixelInvalid), c.lowCaps ? &caps : nullptr, c.returnErrors,
                  c.askText ? &text : nullptr);
  return {hr, text != nullptr, text ? text : ""};
}

// The same for a vertex validator, which also takes the declaration; that stays the same in the
// valid, invalid and missing shader cases.
Outcome Vertex(VertexFn fn, const Case& c) {
  D3DCAPS8 caps = VersionOneZeroCaps();
  char* text = nullptr;
  HRESULT hr = fn(TokensFor(c, kVertexValid, kVertexInvalid), kDeclaration, c.lowCaps ? &caps : nullptr,
                  c.returnErrors, c.askText ? &text : nullptr);
  return {hr, text != nullptr, text ? text : ""};
}

// The system runtime's answers are the reference: it is first shown to tell good from bad, then
// four builds of ours go through the same cases and must match it in result, in presence of a text
// and in its wording.
TEST(SystemExports, EachBuildAnswersAsTheSystemRuntime) {
  HMODULE systemModule = LoadLibraryA(SystemRuntimePath().c_str());
  ASSERT_NE(systemModule, nullptr);
  RuntimeExports system = Take(systemModule);
  ASSERT_TRUE(system.vertex && system.pixel && system.mute);
  // The cases must tell a good shader from a bad one, or the comparison proves nothing.
  ASSERT_EQ(Pixel(system.pixel, kCases[0]).hr, S_OK);
  ASSERT_TRUE(FAILED(Pixel(system.pixel, kCases[3]).hr));
  ASSERT_EQ(Vertex(system.vertex, kCases[0]).hr, S_OK);
  ASSERT_TRUE(FAILED(Vertex(system.vertex, kCases[3]).hr));

  for (const char* variant : {"dx8-full", "dx8-reduced", "dx9-full", "dx9-reduced"}) {
    // Our library alone in a folder, loaded by its full path as a program beside it would get it.
    std::string folder = dvtest::FreshTempDir(std::string("system_exports_") + variant);
    std::string path = folder + "\\d3d8.dll";
    ASSERT_TRUE(dvtest::CopyTo(dvtest::BuildPath(std::string("dist\\") + variant + "\\d3d8.dll"), path));
    HMODULE ours = LoadLibraryA(path.c_str());
    ASSERT_NE(ours, nullptr) << variant;
    // Both files are called d3d8.dll. If the loader handed back the module already loaded, the
    // runtime would be compared with itself.
    ASSERT_NE(ours, systemModule) << variant;
    RuntimeExports proxy = Take(ours);
    ASSERT_TRUE(proxy.vertex && proxy.pixel && proxy.mute) << variant;

    for (const Case& c : kCases) {
      EXPECT_EQ(Pixel(proxy.pixel, c), Pixel(system.pixel, c)) << variant << ", pixel: " << c.name;
      EXPECT_EQ(Vertex(proxy.vertex, c), Vertex(system.vertex, c)) << variant << ", vertex: " << c.name;
    }
    // The mute returns nothing to compare; the call shows that it can be made and comes back.
    proxy.mute();
    FreeLibrary(ours);
  }
  // Released last, as the loop calls the system's validators for each variant.
  FreeLibrary(systemModule);
}

TEST(SystemExports, LookupFindsOnlyWhatTheSystemRuntimeHas) {
  HMODULE systemModule = LoadLibraryA(SystemRuntimePath().c_str());
  ASSERT_NE(systemModule, nullptr);
  // A loaded module has one address for an export, so equal pointers mean that the lookup reached
  // the same runtime.
  EXPECT_EQ(FindSystemRuntimeExport("ValidatePixelShader"), GetProcAddress(systemModule, "ValidatePixelShader"));
  EXPECT_EQ(FindSystemRuntimeExport("NoSuchExport"), nullptr);
  FreeLibrary(systemModule);
}

}  // namespace
