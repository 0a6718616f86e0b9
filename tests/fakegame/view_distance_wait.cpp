// Waiting on the view distance the proxy writes into game memory, as a scenario asks for it:
//   untilview <value> <ms> <command...>   runs the command (for example "frames 1 scenes=3")
//                                         until the first view-distance location holds value
//                                         or ms have passed; logs "untilview <value> ok|timeout"
//   untilview below<value> <ms> ...       the same, until it holds less than value
// The automatic view distance moves a step per frame from the measured frame rate, so how
// long it takes to get somewhere depends on how fast this machine renders just now.
#include <cstdlib>
#include <string>

#include "game_memory.h"
#include "scenario.h"

namespace fakegame {
namespace {

constexpr uint32_t kMasterPointer = 0x7C67DC;
constexpr uint32_t kViewDistanceAtMaster = 0x144;

float FirstViewDistance() {
  const uint32_t master = GameAt<uint32_t>(kMasterPointer);
  return master ? GameAt<float>(master + kViewDistanceAtMaster) : 0.0f;
}

void UntilView(const Args& a) {
  const std::string target = a.S(1);
  const bool below = target.compare(0, 5, "below") == 0;
  const float value = std::strtof(target.c_str() + (below ? 5 : 0), nullptr);
  auto reached = [&] { return below ? FirstViewDistance() < value : FirstViewDistance() == value; };
  const DWORD end = GetTickCount() + a.U(2, 10000);
  Args inner;
  inner.words.assign(a.words.begin() + (a.size() > 3 ? 3 : a.size()), a.words.end());
  bool ok = reached();
  while (!ok && static_cast<int>(end - GetTickCount()) > 0) {
    if (inner.words.empty() || !RunCommand(inner)) {
      PumpMessages();
      Sleep(5);
    }
    ok = reached();
  }
  Log("untilview %s %s", target.c_str(), ok ? "ok" : "timeout");
}
FAKEGAME_COMMAND("untilview", UntilView);

}  // namespace
}  // namespace fakegame
