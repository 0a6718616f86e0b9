/*
 * Turns float colours into packed ones and back and limits operands to a range, testing for NaN
 * before a value is used.
 */
#include "scriptlink/command_values.h"

namespace {

// The negated test catches NaN too, since comparisons with NaN are false. 0.5 gives 127.5 + 0.5 =
// 128.
uint32_t Channel(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<uint32_t>(v * 255.0f + 0.5f);
}

}  // namespace

uint32_t PackScriptColour(float r, float g, float b) {
  return 0xFF000000u | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
}

void UnpackScriptColour(uint32_t colour, float out[3]) {
  out[0] = static_cast<float>((colour >> 16) & 0xFF) * 0.003921569f;
  out[1] = static_cast<float>((colour >> 8) & 0xFF) * 0.003921569f;
  out[2] = static_cast<float>(colour & 0xFF) * 0.003921569f;
}

bool ClampOperand(float v, float lo, float hi, float& out) {
  // Without this test NaN would fail both comparisons below and be stored unchanged.
  if (!IsNumber(v)) return false;
  out = v < lo ? lo : (v > hi ? hi : v);
  return true;
}
