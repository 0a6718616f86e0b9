// Fuzz target: outside bytes as a compiled effect (the checker must stay inside them) and as
// effect text (whatever compiles must pass the check).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fx2_check.h"
#include "fx2_compile.h"
#include "stub_assembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fx2::CheckEffect(data, size);
  fx2::CompileResult r =
      fx2::CompileEffect(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.fx", StubAssemble);
  if (r.ok && !fx2::CheckEffect(r.bytes.data(), r.bytes.size()).empty()) std::abort();
  return 0;
}
