// The debugger core against the game test double: the breakpoint table's rules, re-running
// a breakpoint with a single step, and attaching to a process that is already debugged.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "extender_session.h"
#include "scripthost_messages.h"
#include "win/debugger.h"

namespace {

constexpr uint32_t kPad = 0x400000 + 0x200000;       // the double's bare landing pad
constexpr uint32_t kOtherPad = 0x400000 + 0x1028A0;  // its RUNSCRIPT pad, never run here

// The callbacks run inside debug() and only record what they saw in these fields; the test checks
// them once debug() has returned.
class TESTDEBUGGER : public DEBUGGER {
 public:
  std::string printed;
  int hits = 0, stepsReplanted = 0, trapFlagLeft = 0;
  bool twiceKeptByte = false, clearRestored = false, clearUnplantedFalse = false;
  int secondAttachResult = -1;
  std::string secondPrinted;

  DV_PRINTF_FORMAT(2, 3) void print(const char* format, ...) override {
    char text[512];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof(text), format, ap);
    va_end(ap);
    printed += text;
  }
  uint8_t ByteAt(uint32_t address) {
    uint8_t b = 0;
    SIZE_T n = 0;
    // If the read fails, b stays 0, which cannot be mistaken for a planted 0xCC.
    ReadProcessMemory(pi.hProcess, reinterpret_cast<void*>(address), &b, 1, &n);
    return b;
  }
  void DoInitialBreakpoint(const DEBUG_EVENT&) override {
    // The original byte has to be read before anything is planted. The second setbreakpoint then
    // finds 0xCC in memory, and must not save that as the byte to restore.
    const uint8_t original = ByteAt(kOtherPad);
    setbreakpoint(kOtherPad);
    setbreakpoint(kOtherPad);
    twiceKeptByte = breakpoints[kOtherPad] == original && ByteAt(kOtherPad) == 0xCC;
    clearRestored = clearbreakpoint(kOtherPad) && ByteAt(kOtherPad) == original && !HasBreakpoint(kOtherPad);
    // The address is no longer in the table, so this clear must return false and leave memory as
    // it is.
    clearUnplantedFalse = !clearbreakpoint(kOtherPad) && ByteAt(kOtherPad) == original;

    // Windows allows one debugger per process, so this attach fails while the outer debugger holds
    // the game; its message is kept for the test.
    TESTDEBUGGER second;
    secondAttachResult = second.debug(pi.dwProcessId);
    secondPrinted = second.printed;
    setbreakpoint(kPad);
  }
  void DoBreakpoint(const DEBUG_EVENT& event) override {
    // Breakpoints that are not in the table are left alone, so they cannot add to hits.
    if (!HasBreakpoint(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(event.u.Exception.ExceptionRecord.ExceptionAddress)))) return;
    HANDLE thread = threads[event.dwThreadId];
    CONTEXT c;
    // ContextFlags selects which registers GetThreadContext fills, so it must be set before the
    // call.
    c.ContextFlags = kContextFlags;
    GetThreadContext(thread, &c);
    if (runbreakpoint(c)) ++hits;
    SetThreadContext(thread, &c);
  }
  void DoSingleStep(const DEBUG_EVENT& event) override {
    // The base handler goes first, because the checks below look at its result: 0xCC back at kPad
    // and the trap flag cleared.
    DEBUGGER::DoSingleStep(event);
    if (ByteAt(kPad) == 0xCC) ++stepsReplanted;
    CONTEXT c;
    c.ContextFlags = kContextFlags;
    GetThreadContext(threads[event.dwThreadId], &c);
    if (c.EFlags & kTrapFlag) ++trapFlagLeft;
  }
};

TEST(Debugger, BreakpointTableReRunAndSecondAttach) {
  char scenario[128];
  // kPad is printed as 0x600000. The three rounds of benchpad should give three hits and three
  // replanting steps.
  std::snprintf(scenario, sizeof(scenario), "window\nwaitdebugger 20000 0x%X\nbenchpad 3\nquit 0\n", kPad);
  scripthost_test::ExtenderSession s("scripthost_debugger");
  s.StartGame(scenario);
  ASSERT_TRUE(s.WaitForGameWindow());
  DWORD pid = 0;
  GetWindowThreadProcessId(FindWindowA("Duskvale", "Duskvale"), &pid);
  TESTDEBUGGER d;
  EXPECT_EQ(d.debug(pid), 0);
  s.Finish();
  EXPECT_EQ(s.gameExit, 0);
  EXPECT_TRUE(d.twiceKeptByte);
  EXPECT_TRUE(d.clearRestored);
  EXPECT_TRUE(d.clearUnplantedFalse);
  EXPECT_EQ(d.secondAttachResult, 0);
  // Only the first 42 characters are compared, so the rest of the message may differ.
  const std::string failed = std::string(msg::kDebugActiveProcessFailed).substr(0, 42);
  EXPECT_EQ(d.secondPrinted.rfind(failed, 0), 0u) << d.secondPrinted;
  EXPECT_EQ(d.hits, 3);
  EXPECT_EQ(d.stepsReplanted, 3);
  EXPECT_EQ(d.trapFlagLeft, 0);
  EXPECT_TRUE(s.gameLog.Find("benchpad 3 ").size() > 0);
}

}  // namespace
