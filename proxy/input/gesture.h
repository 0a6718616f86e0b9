#pragma once
// Gesture translation: while mouse button 0 is held, a drag turns into alternating movement
// keys, the pointer stays still and button 0 reaches the game only in single-poll pulses.
#include <cstdint>

#include "input/input_state.h"
#include "input/mouse_poll.h"

// keys: the 256 keyboard bytes, changed in place. pollPhase is the value before this
// keyboard poll's toggle.
void GestureKeyboard(InputInjectionState& state, uint8_t keys[kKeyCount]);
// Only while gestureActive: mouse is the device's report, changed in place.
void GestureMouse(InputInjectionState& state, MouseState& mouse);
