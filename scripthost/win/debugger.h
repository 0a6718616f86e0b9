#pragma once
// A small Windows debugger: attaches to a process (or starts one), runs the debug event
// loop, keeps the debuggee's threads, plants one-byte breakpoints and steps a thread over
// one with the trap flag. Every event goes to a virtual handler so a subclass can take over.
#include <windows.h>

#include <cstdint>
#include <map>

#include "common/printf_format.h"

class application {
 public:
  virtual ~application() = default;
};

class DEBUGGER : public application {
 public:
  // Control, integer and segment registers of a 32-bit thread.
  static constexpr DWORD kContextFlags = 0x10007;
  static constexpr DWORD kTrapFlag = 0x100;

  DEBUGGER();
  virtual int run(int argc, char** argv);
  ~DEBUGGER() override;
  virtual void DoCreateProc(const DEBUG_EVENT& event);
  virtual void DoExitProc(const DEBUG_EVENT& event);
  virtual void DoCreateThread(const DEBUG_EVENT& event);
  virtual void DoExitThread(const DEBUG_EVENT& event);
  virtual void DoDebugString(const DEBUG_EVENT& event);
  virtual void DoInitialBreakpoint(const DEBUG_EVENT& event);
  virtual void DoBreakpoint(const DEBUG_EVENT& event);
  virtual void DoPageGuard(const DEBUG_EVENT& event);
  virtual void DoSingleStep(const DEBUG_EVENT& event);
  virtual void DoAccessViolation(const DEBUG_EVENT& event);
  DV_PRINTF_FORMAT(2, 3) virtual void print(const char* format, ...);
  // print(format, the system's text for the last error).
  virtual void printerror(const char* format);
  virtual int eventloop(PROCESS_INFORMATION& info);
  virtual int debug(DWORD procID);
  virtual int debug(const char* commandLine);
  virtual void closethreadhandles();
  virtual bool setpageguard(uint32_t address);
  virtual bool setbreakpoint(uint32_t address);
  virtual bool clearallbreakpoints();
  virtual bool clearbreakpoint(uint32_t address);
  virtual bool runbreakpoint(CONTEXT& context);
  virtual bool setsinglestep(HANDLE thread);
  virtual bool clearsinglestep(HANDLE thread);
  // True when letting go of the game now leaves no thread in the middle of our work.
  virtual bool readytodetach();
  // Takes every breakpoint out, clears every thread's trap flag and stops debugging the
  // game, which runs on. False when the game already ended meanwhile.
  virtual bool detach();

  uint32_t ImageBase() const { return imageBase; }
  bool HasBreakpoint(uint32_t address) const { return breakpoints.count(address) != 0; }

 protected:
  HANDLE ThreadHandle(DWORD threadId) const;
  // The handle of a thread of the game; one that was not announced is opened and recorded.
  HANDLE FindThread(DWORD threadId);
  // Lets a thread stopped on one of our breakpoints run its original instruction, for a
  // handler that cannot do its work; the breakpoint is planted again after the step.
  bool StepOverBreakpoint(HANDLE thread);
  bool WriteByte(uint32_t address, uint8_t byte);
  bool FlushByte(uint32_t address);
  void CloseProcessHandles();

  PROCESS_INFORMATION pi;
  uint32_t imageBase = 0;
  std::map<uint32_t, uint8_t> breakpoints;
  std::map<DWORD, HANDLE> threads;
  uint32_t stepAddress = 0;
};
