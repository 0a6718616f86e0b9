// The game crashing, as a scenario asks for it:
//   crash      writes through a null pointer; nothing in the double handles the fault
#include "scenario.h"

namespace fakegame {
namespace {

void Crash(const Args&) {
  Log("crashing");
  *static_cast<volatile int*>(nullptr) = 1;
}
FAKEGAME_COMMAND("crash", Crash);

}  // namespace
}  // namespace fakegame
