/*
 * Turns the mouse state the device reported into the one the game sees, in place, and leaves the
 * raw buttons and the wheel direction in the shared InputInjectionState. Movement passes through
 * the script's injection; each button is then merged with the keyboard poll's buttons, masked, and
 * finally overridden by a pending tap. Pending taps on mouse slots are used up here, so a second
 * call for the same poll would no longer see them.
 */
#include "input/mouse_poll.h"

void MousePoll(InputInjectionState& state, MouseState& mouse, float frameDelta) {
  // Flags 8 and 9 sit behind the eight entries for real buttons. A wheel value of 120 sets 8 and
  // clears 9, -120 does the reverse, and 0 clears both, so a flag lasts only until the next poll.
  state.lastMouseButtons[8] = mouse.wheel > 0 ? kPressed : 0;
  state.lastMouseButtons[9] = mouse.wheel < 0 ? kPressed : 0;

  // Gets x and y by reference and not the wheel, so injection cannot alter the wheel value that
  // the flags above were taken from.
  ApplyMouseInjection(state.mouse, mouse.x, mouse.y, frameDelta);

  for (int j = 0; j < kMouseButtonCount; ++j) {
    // Stored before the merge and the mask, so this copy shows what the device reported even for a
    // button that is blocked from the game.
    state.lastMouseButtons[j] = mouse.buttons[j];
    uint8_t button = mouse.buttons[j] | state.mouseFromKeyboardPoll[j];
    // The mask comes after the merge, so a mask byte of 0 blocks the physical button and the one
    // from the keyboard poll alike.
    button &= state.allowMask[kFirstMouseSlot + j];
    // Checked after the mask, so a tap presses even a blocked button; clearing the slot limits the
    // tap to this one poll.
    if (state.tapSlots[kFirstMouseSlot + j]) {
      button = kPressed;
      state.tapSlots[kFirstMouseSlot + j] = 0;
    }
    mouse.buttons[j] = button;
  }
}
