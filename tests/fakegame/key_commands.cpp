// Keys pressed on the system keyboard, as a player would press them while the game runs:
//   sendkey <virtual key> [up]   one key event through the system's input queue
#include <windows.h>

#include "scenario.h"

namespace fakegame {
namespace {

void SendKeyCommand(const Args& a) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(a.U(1));
  input.ki.dwFlags = a.S(2) == "up" ? KEYEVENTF_KEYUP : 0;
  Log("sendkey %u %s", SendInput(1, &input, sizeof(input)), a.S(2, "down").c_str());
}
FAKEGAME_COMMAND("sendkey", SendKeyCommand);

}  // namespace
}  // namespace fakegame
