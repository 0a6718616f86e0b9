#pragma once
// A float in the form of the C runtime's _gcvt with the given significant digits: a whole
// number keeps a trailing decimal point ("25000."), others print as "%g" does ("0.5").
// Pure logic: no platform header.
#include <cstddef>

void GcvtText(double value, int digits, char* out, size_t size);
