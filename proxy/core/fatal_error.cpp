#include "core_messages.h"
#include "core_state.h"

void ShowFatalError(const char* text) {
  MessageBoxA(core.gameWindow, text, msg::kErrorCaption, MB_OK);
  ExitProcess(static_cast<UINT>(-1));
}
