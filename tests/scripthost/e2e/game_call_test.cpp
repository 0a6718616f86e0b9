// The game-call protocol end to end: an extender run in this process with two test
// functions, one that sends the game thread into the game's function dispatch and one
// that reaches into game code for a result through a return breakpoint.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "extender_session.h"
#include "script_assembler.h"
#include "vm/func_extender.h"
#include "win/korv_script_extender.h"
#include "win/log.h"

namespace {

constexpr uint16_t kCallBuiltin = 0x3EFE, kComputeInGame = 0x3EFF;  // outside every real family
constexpr uint32_t kComputePad = 0x600010, kComputeDone = kComputePad + 6;

// Runs the game's built-in function 2 in place of itself.
class FUNCTESTCALLGAME : public FUNCEXTENDER {
 public:
  explicit FUNCTESTCALLGAME(KORVMACHINE* m) : FUNCEXTENDER(m), korv_(m) {}
  bool Execute() override { return CallGame(korv_, 2); }

 private:
  KORVMACHINE* korv_;
};

// Lets the game compute EAX and pushes it once the return breakpoint is reached.
class FUNCTESTCOMPUTE : public FUNCTION, public HWBREAKPOINT {
 public:
  explicit FUNCTESTCOMPUTE(KORVMACHINE* m) : FUNCTION(m), HWBREAKPOINT(m) {}
  bool Execute() override {
    saved = HWBREAKPOINT::machine->GetContext();
    ThreadContext into = saved;
    into.Set(ThreadContext::kEip, kComputePad);
    HWBREAKPOINT::machine->SetContext(into);
    return HWBREAKPOINT::machine->SetPendingBreakpoint(this);
  }
  uint32_t GetAddress() override { return kComputeDone; }
  bool OnBreak() override {
    uint32_t result = HWBREAKPOINT::machine->GetContext().Get(ThreadContext::kEax);
    HWBREAKPOINT::machine->SetContext(saved);
    return HWBREAKPOINT::machine->Push(result);
  }
};

class TESTEXTENDER : public KORVSCRIPTEXTENDER {
 public:
  // The diagnostics, once, while the game is stopped at the attach.
  void DoInitialBreakpoint(const DEBUG_EVENT& event) override {
    KORVSCRIPTEXTENDER::DoInitialBreakpoint(event);
    if (!threads.empty()) dumpcontext(threads.begin()->second);
    dumpmemlist();
  }
  bool CreateMachine() override {
    if (!KORVSCRIPTEXTENDER::CreateMachine()) return false;
    KORVMACHINE* m = GetMachine();
    return m->AddInstruction(kCallBuiltin, new FUNCTESTCALLGAME(m)) &&
           m->AddInstruction(kComputeInGame, new FUNCTESTCOMPUTE(m));
  }
};

TEST(GameCalls, DispatchAndReturnBreakpointInTheGame) {
  std::string source =
      ".u16 0x3EFE\n"                                   // the game's builtin 2 runs
      ".u16 0x3EFF\npush 1\npush 'l'\nsetlocal\n"       // l1 = what the game computed
      ".u16 0x3EFF\n.u16 0x3EFF\nadd\npush 2\npush 'l'\nsetlocal\n"  // twice more: l2 = 84
      ".u16 0x0001\n";
  scripthost_test::ExtenderSession s("scripthost_game_calls");
  s.StartGame("window\nwaitdebugger 20000\nscript calls " + scriptasm::Hex(scriptasm::Bytes(source)) +
              "\nrunscript calls\nquit 0\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  DWORD pid = 0;
  GetWindowThreadProcessId(FindWindowA("Duskvale", "Duskvale"), &pid);
  char previous[MAX_PATH];
  GetCurrentDirectoryA(sizeof(previous), previous);
  SetCurrentDirectoryA(s.game().path().c_str());
  LOG::open();
  {
    TESTEXTENDER extender;
    extender.debug(pid);
  }
  LOG::close();
  SetCurrentDirectoryA(previous);
  s.Finish();
  EXPECT_EQ(s.gameExit, 0);
  EXPECT_EQ(s.gameLog.Find("builtin "), "2 dispatched");
  EXPECT_EQ(s.gameLog.Find("ran calls "), "end");
  EXPECT_EQ(s.gameLog.Find("locals calls "), "s=0,0,0,0 l=0,42,84,0 f=0,0,0,0");
  for (const std::string& line : s.extenderLog) EXPECT_EQ(line.find("HWBREAK"), std::string::npos) << line;
  for (const char* prefix : {"\tEAX:", "\tDS:", "\tCS:", "\tStack Dump from ", "\tSection   0, "}) {
    bool found = false;
    for (const std::string& line : s.extenderLog) found |= line.rfind(prefix, 0) == 0;
    EXPECT_TRUE(found) << prefix << "\n" << s.extenderText.substr(0, 2000);
  }
}

}  // namespace
