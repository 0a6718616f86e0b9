// The long run of scripts/soak: the game's landscape frame by frame, flying back and forth
// between two points so distant land streams cells in and out, with one keyboard and mouse
// poll per frame (the timed triggers and their macros run there, and up to four queued
// events are read), and figures of the process taken as it goes.
//   soak <frames> [sample=1000] [shot=500] [ax= ay= bx= by=] [leg=400]
// Every `shot` frames it leaves the file "soak.shot" for the partner on the script pipe,
// which answers with a screenshot command; every `sample` frames it logs
// "soak frame=<n> private=<KiB>" followed by the "handles <n>" line of the handles command.
#include <windows.h>

#include <string>

#include "scenario.h"

namespace fakegame {
namespace {

// Committed private memory in KiB, as the process's own view of its address space shows it.
unsigned long PrivateKiB() {
  unsigned long total = 0;
  MEMORY_BASIC_INFORMATION mbi;
  for (const char* at = nullptr; VirtualQuery(at, &mbi, sizeof(mbi)) == sizeof(mbi);) {
    if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE) total += static_cast<unsigned long>(mbi.RegionSize / 1024);
    const char* next = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total;
}

bool Run(const std::string& line) {
  Args args;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = line.find(' ', at);
    args.words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? line.size() : end + 1;
  }
  return RunCommand(args);
}

void Soak(const Args& a) {
  const uint32_t frames = a.U(1, 10000), sample = a.Key("sample", 1000), shot = a.Key("shot", 500);
  const uint32_t leg = a.Key("leg", 400);
  const float ax = a.KeyF("ax", 40000), ay = a.KeyF("ay", -20000), bx = a.KeyF("bx", 40000), by = a.KeyF("by", 30000);
  for (uint32_t f = 1; f <= frames; ++f) {
    // There and back: t runs 0..1 over one leg and back over the next.
    const uint32_t step = f % (2 * leg);
    const float t = step <= leg ? float(step) / leg : float(2 * leg - step) / leg;
    char fly[96];
    wsprintfA(fly, "fly %d %d frames=1", int(ax + (bx - ax) * t), int(ay + (by - ay) * t));
    if (!Run(fly) || !Run("poll 1 sleep=0 events=4")) {
      Log("soak stopped frame=%u", f);
      return;
    }
    if (shot && f % shot == 0) Run("touch soak.shot");
    if (sample && f % sample == 0) {
      Log("soak frame=%u private=%lu", f, PrivateKiB());
      Run("handles");
    }
  }
  Log("soak done frames=%u", frames);
}
FAKEGAME_COMMAND("soak", Soak);

}  // namespace
}  // namespace fakegame
