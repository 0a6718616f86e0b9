#pragma once
// The C preprocessor the shader assembler runs first, as shader files of the Direct3D 8 era
// expect: they share register numbers through `#define` and headers through `#include`.
// Supported: #define (object- and function-like), #undef, #include "name" and <name>,
// #if/#ifdef/#ifndef/#elif/#else/#endif with integer expressions and defined(), #error;
// #pragma and #line are ignored. Comments (; // /* */) are removed, so text in them is never
// expanded. Pure code: files are read through the caller's reader.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace d3dx8pure {

// Reads the file an #include names, as seen from the file that includes it ("" for the
// source itself); false when there is no such file. `resolved` names it for messages and
// for its own includes.
using IncludeReader =
    std::function<bool(const std::string& name, const std::string& from, std::string& resolved, std::string& text)>;

struct PreprocessedShader {
  std::string text;
  // Where each line of `text` came from: the file ("" for the source) and its line there.
  struct Origin {
    std::string file;
    int line = 0;
  };
  std::vector<Origin> lines;
  bool ok = false;
  Origin errorAt;
  std::string error;

  // "line N" of the source, or "NAME line N" of an included file, for line `n` of text.
  std::string Where(int n) const;
};

// Limits on what a source may make the preprocessor do.
constexpr int kMaxIncludeDepth = 16;
constexpr size_t kMaxPreprocessedBytes = 16u << 20;

PreprocessedShader PreprocessShader(std::string_view source, const IncludeReader& includes);

}  // namespace d3dx8pure
