// Whether a debugger holds the game right now, as a scenario asks for it:
//   debugger   logs "debugger present" or "debugger absent", without waiting
#include "scenario.h"

namespace fakegame {
namespace {

void DebuggerState(const Args&) { Log("debugger %s", IsDebuggerPresent() ? "present" : "absent"); }
FAKEGAME_COMMAND("debugger", DebuggerState);

}  // namespace
}  // namespace fakegame
