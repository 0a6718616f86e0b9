// Assembling the shader table with ours and with the platform's D3DX 9 assembler in one run,
// and creating effects on a device. Prints the ratio ours / platform (target: at most 1.0).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "d3dx8.h"
#include "platform_assembler.h"
#include "shader_cases.h"
#include "test_device.h"
#include "test_support/files.h"

namespace {

// Seconds since the first call. A Direct3D device puts the FPU into single precision, where a
// counter that has run for hours would only tell milliseconds: the span is taken in whole ticks.
double Now() {
  static LARGE_INTEGER origin = [] {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t;
  }();
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart - origin.QuadPart) / double(f.QuadPart);
}

double TimeOurs(int rounds) {
  double start = Now();
  for (int r = 0; r < rounds; ++r) {
    for (const dvtest::ShaderCase& c : dvtest::ShaderCases()) {
      LPD3DXBUFFER shader = nullptr, constants = nullptr;
      D3DXAssembleShader(c.source, UINT(std::strlen(c.source)), 0, &constants, &shader, nullptr);
      if (shader) shader->Release();
      if (constants) constants->Release();
    }
  }
  return Now() - start;
}

double TimePlatform(dvtest::PlatformAssembler& platform, const std::vector<std::string>& sources,
                    int rounds) {
  std::vector<DWORD> tokens;
  std::string errors;
  double start = Now();
  for (int r = 0; r < rounds; ++r)
    for (const std::string& s : sources) platform.Assemble(s, tokens, errors);
  return Now() - start;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = 300;
  dvtest::PlatformAssembler platform;
  if (!platform.available()) {
    std::printf("d3dx9_28.dll not available\n");
    return 1;
  }
  std::vector<std::string> d3d9;
  for (const dvtest::ShaderCase& c : dvtest::ShaderCases())
    d3d9.push_back(dvtest::D3D9Source(c.source, c.d3d9Declarations));
  // Warm both up once, then alternate so neither gets the quieter machine.
  TimeOurs(5);
  TimePlatform(platform, d3d9, 5);
  double ours = 0, theirs = 0;
  for (int i = 0; i < 3; ++i) {
    ours += TimeOurs(rounds);
    theirs += TimePlatform(platform, d3d9, rounds);
  }
  size_t n = 3 * rounds * d3d9.size();
  std::printf("assemble %zu shaders: ours %.2f us/shader, platform %.2f us/shader, ratio %.3f (target at most 1.0: %s)\n",
              d3d9.size(), 1e6 * ours / n, 1e6 * theirs / n, ours / theirs, ours <= theirs ? "met" : "NOT met");

  // Effect creation for the given effect files (default: the effects of the test corpus).
  std::vector<std::string> files(argv + 1, argv + argc);
  if (files.empty()) {
    WIN32_FIND_DATAA fd;
    std::string dir = std::string(DV_EFFECTS_DIR) + "\\";
    HANDLE h = FindFirstFileA((dir + "*.fx").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do files.push_back(dir + fd.cFileName);
      while (FindNextFileA(h, &fd));
      FindClose(h);
    }
  }
  dvtest::TestDevice dev;
  if (!dev.ok()) return 1;
  for (const std::string& file : files) {
    dvtest::Bytes bytes;
    if (!dvtest::ReadBytes(file, bytes)) continue;
    const int creations = 200;
    double start = Now();
    int failures = 0;
    for (int k = 0; k < creations; ++k) {
      LPD3DXEFFECT fx = nullptr;
      if (FAILED(D3DXCreateEffect(dev.device(), bytes.data(), UINT(bytes.size()), &fx, nullptr)))
        ++failures;
      if (fx) fx->Release();
    }
    std::printf("create effect %s: %.1f us%s (reported, no target)\n", file.c_str(), 1e6 * (Now() - start) / creations,
                failures ? " (failed)" : "");
  }
  return 0;
}
