/*
 * Attaches to the running game and answers debug events by running script instructions in a
 * KORVMACHINE. DoBreakpoint reads the stopped thread's context, picks a handler by address and
 * writes the context back, so the handlers work on a local copy. OnRunScript and OnFixupScript
 * swap which hooks are planted; OnRunFuncIdxError executes an instruction, while OnDecode only
 * skips it. An instruction may leave a pending breakpoint, which ArmPendingBreakpoint plants and
 * OnHWBreakpoint answers. The machine must exist before a hook is planted, and pendingBreakpoint
 * must not outlive it.
 */
#include "win/korv_script_extender.h"

#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <cstdio>
#include <string>

#include "scripthost_messages.h"
#include "vm/functions/leveled_items.h"
#include "vm/game_addresses.h"
#include "vm/machine_log.h"
#include "vm/text_values.h"
#include "win/log.h"
#include "win/process_mem.h"
#include "win/proxy_link.h"
#include "win/script_file_system.h"
#include "win/win_keyboard.h"

// The machine exchanges the thread context as bytes; they must be the system's layout.
static_assert(sizeof(CONTEXT) == ThreadContext::kSize, "32-bit thread context");
static_assert(offsetof(CONTEXT, Esi) == ThreadContext::kEsi, "context layout");
static_assert(offsetof(CONTEXT, Ebx) == ThreadContext::kEbx, "context layout");
static_assert(offsetof(CONTEXT, Edx) == ThreadContext::kEdx, "context layout");
static_assert(offsetof(CONTEXT, Eax) == ThreadContext::kEax, "context layout");
static_assert(offsetof(CONTEXT, Ebp) == ThreadContext::kEbp, "context layout");
static_assert(offsetof(CONTEXT, Eip) == ThreadContext::kEip, "context layout");
static_assert(offsetof(CONTEXT, EFlags) == ThreadContext::kEFlags, "context layout");
static_assert(offsetof(CONTEXT, Esp) == ThreadContext::kEsp, "context layout");

namespace {
void LogMachineText(const std::string& text) { LOG::log("%s", text.c_str()); }
uint32_t TickCount() { return GetTickCount(); }
}  // namespace

KORVSCRIPTEXTENDER::~KORVSCRIPTEXTENDER() { InternedTexts().Release(); }

void KORVSCRIPTEXTENDER::print(const char* format, ...) {
  char text[512];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof(text), format, ap);
  va_end(ap);
  // Written as it is: a percent sign in the text is not a format again.
  LOG::log("%s", text);
}

int KORVSCRIPTEXTENDER::run(int, char**) {
  print("%s\n", msg::kBanner);
  std::fflush(stdout);
  DWORD procID = 0;
  HWND window = FindWindowA(msg::kGameWindowName, msg::kGameWindowName);
  if (window) GetWindowThreadProcessId(window, &procID);
  if (!window || procID == 0) {
    print("%s", msg::kFailedToFindGame);
    return -1;
  }
  print("%s", msg::kFoundGame);
  std::fflush(stdout);
  OpenProxyLink();
  return debug(procID);
}

void KORVSCRIPTEXTENDER::OpenProxyLink() {
  ConnectToProxy([this](const char* text) { print("%s", text); });
}

bool KORVSCRIPTEXTENDER::CreateMachine() {
  SetMachineLogSink(LogMachineText);
  SetLeveledSeedSource(TickCount);
  SetScriptFiles(&WindowsScriptFiles());
  SetKeyboard(&WindowsKeyboard());
  machine.reset(new KORVMACHINE(pi.hProcess, imageBase, new PROCESSMEM(pi.hProcess, kGeneralMemBase, kGeneralMemSize)));
  return machine != nullptr;
}

void KORVSCRIPTEXTENDER::DoCreateProc(const DEBUG_EVENT& event) {
  // The base handler goes first because CreateMachine reads pi.hProcess and imageBase, which
  // belong to the base class.
  DEBUGGER::DoCreateProc(event);
  if (!CreateMachine()) print("%s", msg::kNoScriptMachine);
}

void KORVSCRIPTEXTENDER::DoExitProc(const DEBUG_EVENT& event) {
  // The machine was built on pi.hProcess and pendingBreakpoint came from the machine, so both go
  // before the base handler runs.
  machine.reset();
  pendingBreakpoint = nullptr;
  DEBUGGER::DoExitProc(event);
}

// Without a machine nothing is served, so nothing is planted.
void KORVSCRIPTEXTENDER::DoInitialBreakpoint(const DEBUG_EVENT&) {
  if (!machine) return;
  if (!setbreakpoint(Hook(game::kRunScript))) print("%s", msg::kInitialRunScriptFailed);
  if (!setbreakpoint(Hook(game::kFixupScript))) print("%s", msg::kInitialFixupScriptFailed);
}

// A pending breakpoint means an instruction still waits for OnHWBreakpoint, so letting go must
// wait too.
bool KORVSCRIPTEXTENDER::readytodetach() { return DEBUGGER::readytodetach() && !pendingBreakpoint; }

void KORVSCRIPTEXTENDER::DoAccessViolation(const DEBUG_EVENT& event) {
  print(msg::kAccessViolation, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(
                                   event.u.Exception.ExceptionRecord.ExceptionAddress)));
  HANDLE thread = ThreadHandle(event.dwThreadId);
  if (thread) dumpcontext(thread);
}

void KORVSCRIPTEXTENDER::DoBreakpoint(const DEBUG_EVENT& event) {
  const uint32_t address =
      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(event.u.Exception.ExceptionRecord.ExceptionAddress));
  if (!HasBreakpoint(address)) return;
  HANDLE thread = FindThread(event.dwThreadId);
  if (!thread) {
    print(msg::kBreakpointUnknownThread, static_cast<unsigned long>(event.dwThreadId));
    return;
  }
  // A thread that is not served still runs its own instruction, never from one byte into it.
  CONTEXT context;
  context.ContextFlags = kContextFlags;
  if (!GetThreadContext(thread, &context)) {
    printerror(msg::kBreakpointGetContextFailed);
    StepOverBreakpoint(thread);
    return;
  }
  if (!machine) {
    runbreakpoint(context);
  } else if (address == Hook(game::kDecodeWithInfo)) {
    OnDecode(context);
  } else if (address == Hook(game::kRunFunc)) {
    OnRunFuncIdxError(context);
  } else if (address == Hook(game::kRunScript)) {
    OnRunScript(context);
  } else if (address == Hook(game::kFixupScript)) {
    OnFixupScript(context);
  } else if (pendingBreakpoint && address == pendingBreakpoint->GetAddress()) {
    OnHWBreakpoint(context);
  } else {
    print(msg::kOtherBreakpoint, static_cast<unsigned long>(address));
    dumpregisters(thread, context);
    runbreakpoint(context);
  }
  if (!SetThreadContext(thread, &context)) printerror(msg::kHookSetContextFailed);
}

// The two arming states: running (FIXUPSCRIPT and RUNFUNC) and fixing up (RUNSCRIPT and
// DECODEWITHINFO). The hit breakpoint is cleared, so the game runs its own instruction.
void KORVSCRIPTEXTENDER::OnRunScript(CONTEXT& context) {
  // The processor reports a one-byte breakpoint with Eip just past it: one at 0x401000 stops with
  // Eip 0x401001. Stepping back makes the thread run the restored instruction from its first byte.
  context.Eip -= 1;
  if (!clearbreakpoint(Hook(game::kRunScript))) print("%s", msg::kRunScriptClearFailed);
  if (!setbreakpoint(Hook(game::kFixupScript))) print("%s", msg::kRunScriptSetFixupFailed);
  if (!setbreakpoint(Hook(game::kRunFunc))) print("%s", msg::kRunScriptSetRunFuncFailed);
  if (!clearbreakpoint(Hook(game::kDecodeWithInfo))) print("%s", msg::kRunScriptClearDecodeFailed);
}

// Mirrors OnRunScript, so the two take turns: each clears its own hook and plants the other's, and
// a failed step is printed while the remaining steps still run.
void KORVSCRIPTEXTENDER::OnFixupScript(CONTEXT& context) {
  context.Eip -= 1;
  if (!clearbreakpoint(Hook(game::kFixupScript))) print("%s", msg::kFixupClearFailed);
  if (!setbreakpoint(Hook(game::kRunScript))) print("%s", msg::kFixupSetRunScriptFailed);
  if (!setbreakpoint(Hook(game::kDecodeWithInfo))) print("%s", msg::kFixupSetDecodeFailed);
  if (!clearbreakpoint(Hook(game::kRunFunc))) print("%s", msg::kFixupClearRunFuncFailed);
}

// Tells the machine which script is current, and returns true only when the script changed and
// both calls succeeded. lastScript is set before the calls, so repeated hits in one script return
// at once, even after a failure.
bool KORVSCRIPTEXTENDER::ChangeReference(uint32_t script) {
  if (script == lastScript) return false;
  lastScript = script;
  if (!machine->SetScript(script)) {
    printerror(msg::kSetScriptFailed);
    return false;
  }
  if (!machine->Interrupt(1)) {
    print("%s", msg::kInterruptFailed);
    return false;
  }
  return true;
}

namespace {
ThreadContext ToMachine(const CONTEXT& context) {
  ThreadContext out;
  // A plain byte copy works because the assertions above fix the size and the register offsets.
  std::memcpy(out.bytes, &context, sizeof(context));
  return out;
}
void FromMachine(const ThreadContext& from, CONTEXT& context) { std::memcpy(&context, from.bytes, sizeof(context)); }
}  // namespace

void KORVSCRIPTEXTENDER::ArmPendingBreakpoint(const char* failure) {
  // The machine's answer replaces the old pointer even when it is null, which is how a finished
  // breakpoint stops being pending.
  pendingBreakpoint = machine->GetPendingBreakpoint();
  if (pendingBreakpoint && !setbreakpoint(pendingBreakpoint->GetAddress())) {
    print(failure, static_cast<unsigned long>(pendingBreakpoint->GetAddress()));
  }
}

void KORVSCRIPTEXTENDER::Refuse(const char* what, uint16_t opcode, uint32_t position) {
  const uint32_t script = machine->GetScript();
  // Only the latest refusal is remembered: a loop over one refused place logs once, but two places
  // taking turns log each time. The starting position 0xFFFFFFFF lets a first refusal at position
  // 0 through.
  if (script != refusedScript || position != refusedPosition) {
    print(what, static_cast<unsigned>(opcode), static_cast<unsigned long>(position),
          static_cast<unsigned long>(script));
  }
  refusedScript = script;
  refusedPosition = position;
}

// Every path that does not serve the instruction lets the game take its own error path,
// from the breakpoint address with the original instruction, as for an unknown function.
void KORVSCRIPTEXTENDER::OnRunFuncIdxError(CONTEXT& context) {
  // Kept from before Eip is changed, so a refused instruction can go back to the registers the
  // game had at the breakpoint.
  const CONTEXT entry = context;
  const uint16_t opcode = static_cast<uint16_t>(context.Edx + game::kRunFuncIndexBase);
  if (!machine->HasInstruction(opcode)) {
    runbreakpoint(context);
    return;
  }
  uint32_t script = 0;
  if (!machine->ReadWord(context.Ebp + game::kRunFuncScriptAtEbp, script)) {
    printerror(msg::kRunFuncReadScriptFailed);
    runbreakpoint(context);
    return;
  }
  ChangeReference(script);
  uint32_t position = 0;
  if (!machine->ReadWord(context.Esp + game::kPositionAtEsp, position)) {
    print("%s", msg::kRunFuncIpPreFailed);
    runbreakpoint(context);
    return;
  }
  context.Eip = Hook(game::kResumePoint);
  machine->SetPendingBreakpoint(nullptr);
  machine->SetContext(ToMachine(context));
  uint32_t next = 0;
  // The position read from the stack lies just past the two-byte opcode, hence the 2: a saved 0x12
  // means the instruction starts at 0x10. The position to go on from comes back in next.
  bool served = machine->RunAt(opcode, position - 2, next);
  if (!served) {
    Refuse(msg::kRunFuncRefused, opcode, position - 2);
  } else if (!machine->WriteMem(context.Esp + game::kPositionAtEsp, &next, 4)) {
    print("%s", msg::kRunFuncWriteIpFailed);
    served = false;
  }
  if (!served) {
    // RunAt may have set a breakpoint before the failure, so it is withdrawn along with the
    // context changes.
    machine->SetPendingBreakpoint(nullptr);
    context = entry;
    runbreakpoint(context);
    return;
  }
  FromMachine(machine->GetContext(), context);
  ArmPendingBreakpoint(msg::kRunFuncSetHwFailed);
}

// Steps the decoder over an extender instruction instead of running it: SkipAt finds the following
// position and opcode, which go into the stack slot, Ebp and Eax, so the original instruction then
// works on the next one.
void KORVSCRIPTEXTENDER::OnDecode(CONTEXT& context) {
  const uint16_t opcode = static_cast<uint16_t>(context.Eax);
  if (!machine->HasInstruction(opcode)) {
    runbreakpoint(context);
    return;
  }
  ChangeReference(context.Ebx);
  uint32_t next = 0;
  uint16_t nextOpcode = 0;
  if (!machine->SkipAt(opcode, context.Ebp, next, nextOpcode)) {
    Refuse(msg::kDecodeRefused, opcode, context.Ebp);
    runbreakpoint(context);
    return;
  }
  if (!machine->WriteMem(context.Esp + game::kPositionAtEsp, &next, 4)) {
    print("%s", msg::kDecodeGetInstructionFailed);
    runbreakpoint(context);
    return;
  }
  // The registers change only after the stack write has worked, so both failure paths hand the
  // game its own values.
  context.Eax = nextOpcode;
  context.Ebp = next;
  runbreakpoint(context);
}

void KORVSCRIPTEXTENDER::OnHWBreakpoint(CONTEXT& context) {
  HWBREAKPOINT* pending = pendingBreakpoint;
  context.Eip -= 1;
  // Cleared before OnBreak so that whatever is pending afterwards was asked for since.
  machine->SetPendingBreakpoint(nullptr);
  machine->SetContext(ToMachine(context));
  pending->OnBreak();
  // Taken out before ArmPendingBreakpoint runs: if OnBreak asks for the same address again, the
  // reverse order would remove the new breakpoint.
  if (!clearbreakpoint(pending->GetAddress())) print("%s", msg::kHwClearFailed);
  FromMachine(machine->GetContext(), context);
  ArmPendingBreakpoint(msg::kHwSetFailed);
}
