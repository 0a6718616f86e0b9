#pragma once
// The platform's reader of compiled effects trusts every offset, count and object number it
// finds, and a bad one crashes it. This walks a compiled effect the way that reader does and
// says whether the reader would stay inside it. Pure code; also the fuzz target's subject.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fx2 {

// "" when the reader would load the effect without leaving it, else the first fault found.
// Stricter than the reader where this compiler never writes a construct (structures, arrays,
// samplers, annotations with objects, expressions): those are refused.
std::string CheckEffect(const uint8_t* data, size_t size);

}  // namespace fx2
