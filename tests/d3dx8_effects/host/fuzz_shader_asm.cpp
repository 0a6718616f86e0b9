// libFuzzer target: any bytes through the shader preprocessor and assembler. One include
// file exists ("a.h", itself including whatever the input names again), so include chains
// and their depth limit are reached too.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "d3dx8pure/shader_asm.h"
#include "d3dx8pure/shader_preprocessor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  d3dx8pure::IncludeReader includes = [text](const std::string& name, const std::string&, std::string& resolved,
                                             std::string& body) {
    if (name != "a.h") return false;
    resolved = name;
    body = "#define FROM_A 1\n" + std::string(text.substr(0, 64));
    return true;
  };
  d3dx8pure::PreprocessedShader pre = d3dx8pure::PreprocessShader(text, includes);
  if (!pre.ok) {
    if (pre.error.empty() || pre.errorAt.line < 1) std::abort();
    return 0;
  }
  if (pre.lines.size() != size_t(std::count(pre.text.begin(), pre.text.end(), '\n'))) std::abort();
  d3dx8pure::AsmOutput out = d3dx8pure::AssembleShader(pre.text);
  if (out.ok) {
    // A stream always has its version and end tokens.
    if (out.tokens.size() < 2 || out.tokens.back() != 0x0000FFFFu) std::abort();
  } else if (out.error.line < 1 || out.error.message.empty()) {
    std::abort();
  }
  return 0;
}
