#pragma once
// An effect file checked as the shader chain loads it: compiled by our effect parser and
// shader assembler (the loader's own messages on failure), its techniques, the shared
// variables and textures the chain would bind, and what would quietly not work. Pure code.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fxcheck {

struct Finding {
  int line = 0;  // 0: about the file as a whole
  std::string text;
};

struct EffectReport {
  bool ok = false;
  std::string loaderError;              // "file(line): message", exactly as the effect loader says it
  std::vector<std::string> techniques;  // "T0 (2 passes)"
  std::vector<std::string> binds;       // always bound
  std::vector<std::string> frameBinds;  // bound each frame while shaderVariables is on
  std::vector<std::string> hdrBinds;    // while hdrVariable is on
  std::vector<std::string> textures;    // "tex1 from Data Files\Textures\noise.dds"
  std::vector<Finding> warnings;
};

// `textureExists` answers for a path in the game's form ("Data Files\Textures\x.dds").
EffectReport CheckEffect(std::string_view text, const std::string& fileName,
                         const std::function<bool(const std::string&)>& textureExists);

// The report as lines: "file: ..." and "file(line): warning: ...".
std::string FormatEffectReport(const std::string& fileName, const EffectReport& report);

}  // namespace fxcheck
