/*
 * Defines the sentinel storage, aligned to 16 bytes, and its GUID.
 */
#include "test_support/slot_calls.h"

namespace dvtest {
alignas(16) unsigned char sentinelTargets[64 * kSentinelPage];
const GUID kSentinelGuid = {0x5e471ae1, 0x0b1e, 0x4c2d, {0x91, 0x2a, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}};
}  // namespace dvtest
