#pragma once
// The script extender: a debugger attached to the game that serves the game's scripts.
// It plants breakpoints in the game's interpreter, runs each extender opcode in its own
// machine while the game thread is stopped, and sends the thread on.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "vm/korv_machine.h"
#include "win/debugger.h"

class KORVSCRIPTEXTENDER : public DEBUGGER {
 public:
  KORVSCRIPTEXTENDER() = default;
  int run(int argc, char** argv) override;
  ~KORVSCRIPTEXTENDER() override;
  void DoCreateProc(const DEBUG_EVENT& event) override;
  void DoExitProc(const DEBUG_EVENT& event) override;
  void DoInitialBreakpoint(const DEBUG_EVENT& event) override;
  void DoBreakpoint(const DEBUG_EVENT& event) override;
  void DoAccessViolation(const DEBUG_EVENT& event) override;
  DV_PRINTF_FORMAT(2, 3) void print(const char* format, ...) override;
  bool readytodetach() override;

  virtual bool CreateMachine();
  virtual void OnRunScript(CONTEXT& context);
  virtual void OnFixupScript(CONTEXT& context);
  virtual void OnDecode(CONTEXT& context);
  virtual void OnRunFuncIdxError(CONTEXT& context);
  virtual void OnHWBreakpoint(CONTEXT& context);
  virtual bool ChangeReference(uint32_t script);
  virtual void hexdump(const uint8_t* bytes, uint32_t count);
  virtual void dumpmemlist();
  virtual void dumpcontext(HANDLE thread);
  virtual void dumpregisters(HANDLE thread, const CONTEXT& context);
  virtual void dumpstack(uint32_t address);
  virtual void selectortext(char* buffer, size_t size, HANDLE thread, DWORD selector);

 protected:
  KORVMACHINE* GetMachine() { return machine.get(); }

 private:
  uint32_t Hook(uint32_t relative) const { return imageBase + relative; }
  void ArmPendingBreakpoint(const char* failure);
  // The game's own error path for the instruction at the position: logged once per place.
  void Refuse(const char* what, uint16_t opcode, uint32_t position);
  // The link to the graphics proxy is opened here once the game is found.
  void OpenProxyLink();

  uint32_t lastScript = 0;
  std::unique_ptr<KORVMACHINE> machine;
  HWBREAKPOINT* pendingBreakpoint = nullptr;
  uint32_t refusedScript = 0, refusedPosition = 0xFFFFFFFF;
};
