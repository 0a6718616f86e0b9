#pragma once
// A request to let go of the game: set from the console's control handler (another
// thread), read by the debug event loop, which detaches at the next quiet moment.
// Ctrl+C, Ctrl+Break and closing the console all end the extender this way, so the game
// goes on running its scripts without extensions instead of ending with its debugger.
class DEBUGGER;

void RequestStop();
bool StopRequested();

// Installs the console control handler for the life of the object. The handler holds the
// console's event until the program is done (at most a few seconds), because the system
// ends the process as soon as a close event's handler returns.
class StopOnConsoleControl {
 public:
  StopOnConsoleControl();
  ~StopOnConsoleControl();
  StopOnConsoleControl(const StopOnConsoleControl&) = delete;
  StopOnConsoleControl& operator=(const StopOnConsoleControl&) = delete;
};
