#pragma once
// One fuzz input through the decoder: the first byte picks the video form and the "with"
// modes, the rest is one read. Aborts when an invariant breaks.
#include <cstddef>
#include <cstdint>

void DecodeFuzzInput(const uint8_t* data, size_t size);
