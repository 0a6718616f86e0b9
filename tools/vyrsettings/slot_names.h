#pragma once
// Names of the 266 input slots in settings texts: keyboard scan codes by their DirectInput
// key names (ESCAPE, A, F1, NUMPADENTER, ...), then MOUSE0 to MOUSE7, WHEELUP and
// WHEELDOWN. A scan code without a name is written as a number (0x54). Pure code.
#include <cstdint>
#include <string>
#include <string_view>

namespace vyrsettings {

constexpr int kSlots = 266;
constexpr int kKeys = 256;

std::string SlotName(int slot);
// Names are matched without regard to case; a few common other names are understood too
// (BACKSPACE, LALT, PGUP, ...). A hexadecimal number 0x00..0x109 names a slot directly.
// -1 when the word names no slot.
int SlotFromName(std::string_view word);

}  // namespace vyrsettings
