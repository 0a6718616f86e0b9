// libFuzzer entry: random reads through the command decoder.
#include "decode_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeFuzzInput(data, size);
  return 0;
}
