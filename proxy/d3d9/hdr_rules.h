#pragma once
// The arithmetic of the brightness measurement: where the frame is measured, how three bytes of
// the measured pixel weigh, and how the adapted brightness follows. Pure logic, no platform
// header.
#include <cstdint>

namespace hdr {

// Sides of the measuring chain's surfaces: 256 down to 2, then the 1 x 1 one.
constexpr int kChainLength = 8;
constexpr uint32_t ChainSide(int i) { return 256u >> i; }

struct Centre {
  int32_t left, top, right, bottom;
};
// The middle half of a width x height frame in each direction.
constexpr Centre CentreOf(uint32_t width, uint32_t height) {
  return Centre{int32_t(width / 4), int32_t(height / 4), int32_t(width - width / 4), int32_t(height - height / 4)};
}

// The first three bytes of the 1 x 1 pixel as they lie in memory: blue, green, red in the
// 32-bit formats.
constexpr float Measured(uint8_t b0, uint8_t b1, uint8_t b2) {
  return (0.27f * float(b0) + 0.67f * float(b1) + 0.06f * float(b2)) / 255.0f;
}

// The adapted value moves towards the measurement by reaction x dt of the distance, and at
// most all of it: a long frame (a loading pause) or a quick reaction would otherwise carry it
// past the measurement, and from there swinging ever further out.
constexpr float Adapted(float adapted, float measured, float reaction, float seconds) {
  const float step = reaction * seconds;
  return adapted + (measured - adapted) * (step > 1.0f ? 1.0f : step < 0.0f ? 0.0f : step);
}

}  // namespace hdr
