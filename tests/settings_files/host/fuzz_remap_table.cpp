// Vyr\Remap.data: the first 256 bytes are the table (a short file leaves the rest zero, as
// the reader does), the next 256 the physical keys. Each key the game sees comes from the
// highest physical key that lands there; every scan code maps inside the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "input/remap_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t table[kKeyCount] = {}, physical[kKeyCount] = {}, seen[kKeyCount];
  std::memcpy(table, data, size < kKeyCount ? size : kKeyCount);
  if (size > kKeyCount) std::memcpy(physical, data + kKeyCount, size - kKeyCount < kKeyCount ? size - kKeyCount : kKeyCount);
  RemapKeys(table, physical, seen);
  int from[kKeyCount];
  for (int t = 0; t < kKeyCount; ++t) from[t] = -1;
  for (int i = 0; i < kKeyCount; ++i) from[table[i] ? table[i] : i] = i;
  for (int t = 0; t < kKeyCount; ++t) {
    if (seen[t] != (from[t] < 0 ? 0 : physical[from[t]])) std::abort();
  }
  for (uint32_t code : {0u, 1u, 0xFFu, 0x100u, 0xFFFFFFFFu}) {
    const uint32_t mapped = RemapScanCode(table, code);
    if (code < kKeyCount ? mapped >= kKeyCount : mapped != code) std::abort();
  }
  return 0;
}
