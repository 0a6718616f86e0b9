/*
 * Translates physical scan codes to the ones the game sees, either for a whole snapshot of keys or
 * for a single code. Both functions take the table as a parameter and change nothing but their
 * output; the shared remapTable is defined here too.
 */
#include "input/remap_table.h"

#include <cstring>

// Zero from program start, so every key keeps its own code until a file is loaded.
uint8_t remapTable[kKeyCount];

void RemapKeys(const uint8_t table[kKeyCount], const uint8_t physical[kKeyCount], uint8_t out[kKeyCount]) {
  // A key that was moved away writes nothing at its own code, so that entry has to start as
  // released.
  std::memset(out, 0, kKeyCount);
  // With table[48] = 30 and table[30] = 0, i = 30 first writes out[30] = physical[30], then i = 48
  // overwrites it with physical[48]; out[48] stays 0 unless another key maps there.
  for (int i = 0; i < kKeyCount; ++i) out[table[i] ? table[i] : i] = physical[i];
}

// The range test comes first because it guards the table lookup; a code of kKeyCount or more is
// returned as it came.
uint32_t RemapScanCode(const uint8_t table[kKeyCount], uint32_t scanCode) {
  return scanCode < kKeyCount && table[scanCode] ? table[scanCode] : scanCode;
}
