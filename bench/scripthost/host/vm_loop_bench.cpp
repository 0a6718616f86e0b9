// Machine instructions per second for a tight arithmetic loop (count down from N with a
// running sum), run natively.
#include <chrono>
#include <cstdio>

#include "fake_game_memory.h"
#include "script_assembler.h"

int main() {
  const int kIterations = 200000;
  MachineFixture f;
  f.LoadCode(scriptasm::Bytes(R"(
      push 0            # sum
      push 200000       # counter
    loop:
      copyfromstack 0   # counter
      copyfromstack 8   # sum
      add
      copytostack 8     # sum += counter
      pop 4
      push -1
      add               # counter - 1, sets the flags
      jumpnotzero loop
      .u16 0
  )"));
  auto t0 = std::chrono::steady_clock::now();
  long long steps = 0;
  while (f.machine.Step(false)) ++steps;
  auto t1 = std::chrono::steady_clock::now();
  double seconds = std::chrono::duration<double>(t1 - t0).count();
  std::printf("%lld instructions in %.3f s: %.1f million instructions per second (%d iterations)\n", steps + 1,
              seconds, (steps + 1) / seconds / 1e6, kIterations);
  return 0;
}
