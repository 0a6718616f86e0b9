#pragma once
// Float-valued render and texture-stage states travel as the float's 32-bit pattern.
#include <cstdint>
#include <cstring>

inline uint32_t FloatBits(float f) {
  uint32_t d;
  std::memcpy(&d, &f, sizeof(d));
  return d;
}
inline float BitsFloat(uint32_t d) {
  float f;
  std::memcpy(&f, &d, sizeof(f));
  return f;
}
