#pragma once
// The keyboard functions' view of the system keyboard: asynchronous key states, so they work
// while the game has the focus, and the current layout's keys for characters.
#include "vm/functions/keyboard.h"

class WINKEYBOARD : public KEYBOARD {
 public:
  uint16_t KeyState(int key) override;
  int16_t KeyFor(char c) override;
  void Wait() override;
};

WINKEYBOARD& WindowsKeyboard();
