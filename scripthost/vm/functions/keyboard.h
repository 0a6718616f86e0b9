#pragma once
// The keyboard as the keyboard functions read it: the system's asynchronous key state by
// virtual-key code and its character-to-key mapping. The program installs the Windows
// implementation; tests install a scripted one.
#include <cstdint>

namespace keys {
enum : int { kBackspace = 0x08, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kAlt = 0x12 };
enum : int { kLeftShift = 0xA0, kRightShift = 0xA1, kLeftControl = 0xA2, kRightControl = 0xA3 };
enum : int { kLeftAlt = 0xA4, kRightAlt = 0xA5 };
enum : uint16_t { kDown = 0x8000, kPressedSinceLastQuery = 0x0001 };
// Modifier bits of a character's key.
enum : int { kNeedsShift = 1, kNeedsControl = 2, kNeedsAlt = 4 };
}  // namespace keys

class KEYBOARD {
 public:
  virtual ~KEYBOARD() = default;
  // High bit: down now; low bit: pressed since the previous query of that key. Codes
  // outside 0 to 255 are never down.
  virtual uint16_t KeyState(int key) = 0;
  // The key that types c (low byte) and the modifiers it needs (high byte), or -1.
  virtual int16_t KeyFor(char c) = 0;
  // Between two polls of an editor that waits for a key.
  virtual void Wait() = 0;
};

// The installed keyboard, or null.
KEYBOARD* Keyboard();
void SetKeyboard(KEYBOARD* keyboard);
