// libFuzzer target: any bytes through the shader assembler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "d3dx8pure/shader_asm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  d3dx8pure::AsmOutput out = d3dx8pure::AssembleShader(text);
  if (out.ok) {
    // A stream always has its version and end tokens.
    if (out.tokens.size() < 2 || out.tokens.back() != 0x0000FFFFu) std::abort();
  } else if (out.error.line < 1 || out.error.message.empty()) {
    std::abort();
  }
  return 0;
}
