// One extender instruction as seen by the game (breakpoint, one instruction, resume)
// against a bare debugger that only re-runs the same breakpoint (breakpoint, single step,
// breakpoint planted again). Both run against the game test double, alternating, in one
// run; the figures are the game's own time per hit.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "script_assembler.h"
#include "test_support/files.h"
#include "test_support/game_folder.h"
#include "test_support/paths.h"
#include "win/debugger.h"

namespace {

constexpr uint32_t kBenchPad = 0x400000 + 0x200000;  // the double's bare landing pad
constexpr int kInstructionsPerScript = 500;
constexpr int kScriptRuns = 10;
constexpr int kPadCalls = kInstructionsPerScript * kScriptRuns;

class BAREDEBUGGER : public DEBUGGER {
 public:
  void DoInitialBreakpoint(const DEBUG_EVENT&) override { setbreakpoint(kBenchPad); }
  void DoBreakpoint(const DEBUG_EVENT& event) override {
    HANDLE thread = threads.count(event.dwThreadId) ? threads[event.dwThreadId] : nullptr;
    if (!thread) return;
    CONTEXT context;
    context.ContextFlags = kContextFlags;
    if (!GetThreadContext(thread, &context)) return;
    if (runbreakpoint(context)) SetThreadContext(thread, &context);
  }
};

HANDLE Launch(const std::string& line, const std::string& folder) {
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  std::vector<char> text(line.begin(), line.end());
  text.push_back('\0');
  if (!CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
    return nullptr;
  }
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

HWND WaitForWindow() {
  for (int i = 0; i < 1000; ++i, Sleep(20)) {
    if (HWND w = FindWindowA("Duskvale", "Duskvale")) return w;
  }
  return nullptr;
}

// Microseconds the game logged on its line starting with prefix, or -1.
double LoggedMicroseconds(const dvtest::GameFolder& game, const std::string& prefix) {
  for (const std::string& line : dvtest::ReadLines(game.File("fakegame.log"))) {
    unsigned count = 0;
    double us = 0;
    if (line.compare(0, prefix.size(), prefix) == 0 &&
        std::sscanf(line.c_str() + prefix.size(), "%u %lf", &count, &us) == 2) {
      return us;
    }
  }
  return -1;
}

double ExtenderRound(const dvtest::GameFolder& game) {
  std::string source;
  for (int i = 0; i < kInstructionsPerScript; ++i) source += "pop 0\n";
  source += ".u16 1\n";
  game.WriteText("scenario.txt", "window\nwaitdebugger 20000\nscript bench " +
                                     scriptasm::Hex(scriptasm::Bytes(source)) + "\nbenchscript bench " +
                                     std::to_string(kScriptRuns) + "\nquit 0\n");
  HANDLE g = Launch("\"" + game.File("Duskvale.exe") + "\" scenario.txt", game.path());
  if (!WaitForWindow()) return -1;
  HANDLE e = Launch("\"" + game.File("scripthost.exe") + "\"", game.path());
  WaitForSingleObject(g, 120000);
  WaitForSingleObject(e, 20000);
  CloseHandle(g);
  CloseHandle(e);
  return LoggedMicroseconds(game, "benchscript ") / kPadCalls;
}

double BareRound(const dvtest::GameFolder& game) {
  char address[16];
  std::snprintf(address, sizeof(address), "0x%X", kBenchPad);
  game.WriteText("scenario.txt", std::string("window\nwaitdebugger 20000 ") + address + "\nbenchpad " +
                                     std::to_string(kPadCalls) + "\nquit 0\n");
  HANDLE g = Launch("\"" + game.File("Duskvale.exe") + "\" scenario.txt", game.path());
  HWND w = WaitForWindow();
  DWORD pid = 0;
  if (w) GetWindowThreadProcessId(w, &pid);
  if (pid) {
    BAREDEBUGGER bare;
    bare.debug(pid);
  }
  WaitForSingleObject(g, 120000);
  CloseHandle(g);
  return LoggedMicroseconds(game, "benchpad ") / kPadCalls;
}

}  // namespace

int main() {
  dvtest::GameFolder game("bench_scripthost", "");
  dvtest::CopyTo(dvtest::BuildPath("dist\\scripthost\\scripthost.exe"), game.File("scripthost.exe"));
  double extender = 0, bare = 0;
  const int rounds = 3;
  for (int r = 0; r < rounds; ++r) {
    double e = ExtenderRound(game);
    double b = BareRound(game);
    std::printf("round %d: extender instruction %.1f us, bare breakpoint %.1f us\n", r + 1, e, b);
    if (e < 0 || b < 0) {
      std::printf("a round failed\n");
      return 1;
    }
    extender += e;
    bare += b;
  }
  std::printf("one extender instruction %.1f us, bare re-run breakpoint %.1f us, ratio %.2f (target <= 1.5)\n",
              extender / rounds, bare / rounds, extender / bare);
  return 0;
}
