#include "win/win_keyboard.h"

#include <windows.h>

uint16_t WINKEYBOARD::KeyState(int key) {
  if (key < 0 || key > 255) return 0;
  return static_cast<uint16_t>(GetAsyncKeyState(key));
}

int16_t WINKEYBOARD::KeyFor(char c) { return static_cast<int16_t>(VkKeyScanA(c)); }

// A waiting editor polls about a thousand times a second rather than spinning a core; a
// press stays recorded until its key is next asked for, so none is lost.
void WINKEYBOARD::Wait() { Sleep(1); }

WINKEYBOARD& WindowsKeyboard() {
  static WINKEYBOARD keyboard;
  return keyboard;
}
