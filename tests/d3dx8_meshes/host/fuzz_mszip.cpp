// MSZIP bodies: whatever inflates must deflate and inflate back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "d3dx8pure/xfile_format.h"

using namespace d3dx8pure;

#ifndef FUZZ_ENTRY
#define FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

extern "C" int FUZZ_ENTRY(const uint8_t* data, size_t size) {
  std::vector<uint8_t> body;
  if (!InflateMszip(data, size, body)) return 0;
  std::vector<uint8_t> packed, again;
  if (!DeflateMszip(body.data(), body.size(), packed) || !InflateMszip(packed.data(), packed.size(), again) ||
      again != body)
    std::abort();
  return 0;
}
