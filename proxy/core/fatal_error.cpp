/*
 * Traces the text, shows it in a message box and ends the process.
 */
#include "core_messages.h"
#include "core_state.h"
#include "trace.h"

void ShowFatalError(const char* text) {
  Trace("fatal, the game ends: %s", text);
  MessageBoxA(core.gameWindow, text, msg::kErrorCaption, MB_OK);
  ExitProcess(static_cast<UINT>(-1));
}
