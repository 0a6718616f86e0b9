#pragma once
// The 716-byte 32-bit x86 thread context as the system lays it out for context reads and
// writes, kept as bytes so the machine needs no platform header. The Windows side checks
// these offsets against the real structure.
#include <cstdint>
#include <cstring>

struct ThreadContext {
  static constexpr uint32_t kSize = 716;
  static constexpr uint32_t kEsi = 160, kEbx = 164, kEdx = 168, kEax = 176, kEbp = 180, kEip = 184, kEFlags = 192,
                            kEsp = 196;
  uint8_t bytes[kSize] = {};

  uint32_t Get(uint32_t offset) const {
    uint32_t v;
    std::memcpy(&v, bytes + offset, 4);
    return v;
  }
  void Set(uint32_t offset, uint32_t v) { std::memcpy(bytes + offset, &v, 4); }
};
