#pragma once
// The table of 1.x shaders the oracle comparison, the device check and the benchmark share.
#include <string>
#include <vector>

namespace dvtest {

struct ShaderCase {
  const char* name;
  const char* source;  // as Direct3D 8 writes it
  // Direct3D 9 needs its input declarations in the shader: lines inserted after the version.
  const char* d3d9Declarations;
};

const std::vector<ShaderCase>& ShaderCases();

}  // namespace dvtest
