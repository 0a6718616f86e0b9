// Normal maps of made-up height images. Input: width and height (a byte each, 1 to 32),
// flags and channel bytes, an amplitude, then the pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "d3dx8pure/normal_map.h"

using namespace d3dx8pure;

#ifndef FUZZ_ENTRY
#define FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

extern "C" int FUZZ_ENTRY(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  const uint32_t w = data[0] % 32 + 1, h = data[1] % 32 + 1;
  // Flag bits 16-20 and any others, so unknown bits are tried too.
  const uint32_t flags = uint32_t(data[2]) << 16 | (data[3] & 0x80 ? 1u : 0u);
  const uint32_t channel = data[3] & 0x7F;
  float amplitude;
  std::memcpy(&amplitude, data + 4, 4);
  ArgbImage image;
  image.Allocate(w, h);
  for (size_t i = 0; i < size_t(w) * h; ++i) {
    uint32_t c = 0;
    for (int k = 0; k < 4; ++k) {
      const size_t at = 8 + i * 4 + size_t(k);
      c = c << 8 | (at < size ? data[at] : 0);
    }
    image.pixels[i] = c;
  }
  ArgbImage out;
  if (ComputeNormalMap(image, flags, channel, amplitude, out) && (out.width != w || out.height != h)) std::abort();
  return 0;
}
