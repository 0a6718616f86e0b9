// libFuzzer entry: random code and stack contents through the machine's Step.
#include <cstddef>
#include <cstdint>

#include "step_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunStepInput(data, size);
  return 0;
}
