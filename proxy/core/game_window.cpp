/*
 * Finds the game's window by class and title, refusing one another process owns.
 */
#include "core_messages.h"
#include "core_state.h"

HWND FindOwnGameWindow() {
  HWND window = FindWindowA(msg::kGameWindow, msg::kGameWindow);
  if (!window) return nullptr;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid == GetCurrentProcessId() ? window : nullptr;
}
