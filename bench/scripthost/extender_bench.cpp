// Extender instructions as seen by the game (breakpoint, one instruction, resume) against
// a bare debugger that only re-runs the same breakpoint (breakpoint, single step,
// breakpoint planted again): one plain instruction, and a script of 1000 instructions that
// mixes the extension functions (some of which send the game through its own routines and
// return breakpoints). All run against the game test double, alternating, in one run; the
// figures are the game's own time per instruction or hit.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "function_script.h"
#include "mixed_script.h"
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
constexpr int kMixedInstructions = 1000;
constexpr int kMixedRuns = 5;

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

// The game's time per instruction for a script run runs times under the extender.
double ExtenderRound(const dvtest::GameFolder& game, const std::string& world, const std::vector<uint8_t>& script,
                     int instructions, int runs) {
  game.WriteText("scenario.txt", "window\n" + world + "waitdebugger 20000\nscript bench " + scriptasm::Hex(script) +
                                     "\nbenchscript bench " + std::to_string(runs) + "\nquit 0\n");
  HANDLE g = Launch("\"" + game.File("Duskvale.exe") + "\" scenario.txt", game.path());
  if (!WaitForWindow()) return -1;
  HANDLE e = Launch("\"" + game.File("scripthost.exe") + "\"", game.path());
  WaitForSingleObject(g, 120000);
  WaitForSingleObject(e, 20000);
  CloseHandle(g);
  CloseHandle(e);
  // A run that took an error path measured something else.
  for (const std::string& line : dvtest::ReadLines(game.File("fakegame.log"))) {
    if (line.rfind("benchscript ", 0) == 0 && line.find(" end") == std::string::npos) return -1;
  }
  return LoggedMicroseconds(game, "benchscript ") / (static_cast<double>(instructions) * runs);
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
  std::string plain;
  for (int i = 0; i < kInstructionsPerScript; ++i) plain += "pop 0\n";
  const std::vector<uint8_t> plainScript = scriptasm::Bytes(plain + ".u16 1\n");
  const std::vector<uint8_t> mixedScript = scriptasm::BytesWithFunctions(MixedScriptSource(kMixedInstructions));
  double one = 0, mixed = 0, bare = 0;
  const int rounds = 3;
  for (int r = 0; r < rounds; ++r) {
    double e = ExtenderRound(game, "", plainScript, kInstructionsPerScript, kScriptRuns);
    double m = ExtenderRound(game, MixedScriptWorld(), mixedScript, kMixedInstructions, kMixedRuns);
    double b = BareRound(game);
    std::printf("round %d: plain instruction %.1f us, mixed instruction %.1f us, bare breakpoint %.1f us\n", r + 1, e,
                m, b);
    if (e < 0 || m < 0 || b < 0) {
      std::printf("a round failed\n");
      return 1;
    }
    one += e;
    mixed += m;
    bare += b;
  }
  std::printf("one plain extender instruction %.1f us, bare re-run breakpoint %.1f us, ratio %.2f (target at most 1.5: "
              "%s)\n",
              one / rounds, bare / rounds, one / bare, one / bare <= 1.5 ? "met" : "NOT met");
  const double ratio = mixed / bare;
  std::printf("mixed script of %d extender instructions: %.1f us each, ratio %.2f to the bare breakpoint "
              "(target below 1.0: %s)\n",
              kMixedInstructions, mixed / rounds, ratio, ratio < 1.0 ? "met" : "NOT met");
  return 0;
}
