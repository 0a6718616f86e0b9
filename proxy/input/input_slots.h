#pragma once
// The 266 input slots every piece of injected input is keyed by: the 256 keyboard scan
// codes, mouse buttons 0..7, then wheel up and wheel down. A slot value is a byte with bit 7
// set for pressed, as the game reads it from its devices.
#include <cstdint>

constexpr int kSlotCount = 266;
constexpr int kKeyCount = 256;
constexpr int kFirstMouseSlot = 256;
constexpr int kMouseButtonCount = 8;
constexpr int kWheelUpSlot = 264;
constexpr int kWheelDownSlot = 265;
// Slots past the buttons are derived from the wheel axis and cannot be injected.
constexpr int kInjectableSlotCount = 264;

constexpr uint8_t kPressed = 0x80;
constexpr uint8_t kEscapeKey = 0x01;
constexpr uint8_t kGraveKey = 0x29;

inline bool IsPressed(uint8_t value) { return (value & kPressed) != 0; }
