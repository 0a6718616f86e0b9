#pragma once
// Feeds one fuzz input to the game script machine: the first bytes become stack words, the
// rest the code in the script region, then a bounded number of steps runs (decode-only or
// executing, chosen by the first byte). Shared by the fuzz target and the corpus replay.
#include <cstddef>
#include <cstdint>

// Returns the number of steps that succeeded.
int RunStepInput(const uint8_t* data, size_t size);
