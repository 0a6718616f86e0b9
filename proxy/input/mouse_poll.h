#pragma once
// The mouse poll over the 20-byte extended mouse state: wheel flags for the keyboard side,
// injected movement, and the buttons carried over from the keyboard poll.
#include <cstdint>

#include "input/input_state.h"

struct MouseState {
  int32_t x, y, wheel;
  uint8_t buttons[8];
};
static_assert(sizeof(MouseState) == 20, "extended mouse state");

// mouse: what the device reported, changed in place into what the game sees.
void MousePoll(InputInjectionState& state, MouseState& mouse, float frameDelta);
