#pragma once
// The value rules the commands share: colour operands and replies, and the ranges the
// settings they change stay in. Pure code: no platform header.
#include <cstdint>

constexpr uint32_t kLinkVersion = 3 * 65536 + 3;

constexpr float kMinFogMultiplier = 0.01f, kMaxFogMultiplier = 2.0f;
constexpr float kMinZoom = 3.0f, kMaxZoom = 15.0f;
constexpr float kMinSwayAmplitude = -1000.0f, kMaxSwayAmplitude = 100.0f;

// Three float channels: 1 or more gives 255, 0 or less (or not a number) 0, any other v the
// integer part of v x 255 + 0.5; packed opaque as alpha, red, green, blue from the high byte.
uint32_t PackScriptColour(float r, float g, float b);
// The channels of a packed colour, each / 255, as r, g, b.
void UnpackScriptColour(uint32_t colour, float out[3]);

// v kept within lo..hi. A value that is not a number is a bad operand: false, and the
// command leaves its setting alone.
bool ClampOperand(float v, float lo, float hi, float& out);
// A value that is not a number is a bad operand.
inline bool IsNumber(float v) { return v == v; }
