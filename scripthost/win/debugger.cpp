/*
 * Starts a process or attaches to one and steers it through the Windows debug event loop, using
 * one-byte software breakpoints. Both debug overloads lead to eventloop, which hands events to the
 * Do handlers and then continues the stopped process. The handlers share the map of breakpoints
 * with their original bytes, the map of thread handles, and stepAddress, the breakpoint lifted
 * while a thread steps over it. Windows ties debug events to the thread that started or attached
 * to the process, so debug, the loop and detach belong on one thread.
 */
#include "win/debugger.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "scripthost_messages.h"
#include "win/stop_request.h"
#include "win/system_error.h"

namespace {
constexpr uint8_t kBreakpointByte = 0xCC;
// How often the event loop looks for a stop request while the game sends no events, and
// how long it lets a thread finish our work on it before it lets go anyway.
constexpr DWORD kStopPollMs = 100;
constexpr DWORD kStopGraceMs = 2000;
// After the breakpoints are out, how long to take events that were already on their way:
// a short quiet gap ends it, and it never takes longer than the bound, since a game
// without breakpoints runs on at full speed and sends events of its own.
constexpr DWORD kDrainQuietMs = 10;
constexpr DWORD kDrainBoundMs = 100;
void* At(uint32_t address) { return reinterpret_cast<void*>(static_cast<uintptr_t>(address)); }
}  // namespace

DEBUGGER::DEBUGGER() {
  // INVALID_HANDLE_VALUE marks a handle as not open; CloseProcessHandles skips it and sets it
  // again after closing.
  pi.hProcess = INVALID_HANDLE_VALUE;
  pi.hThread = INVALID_HANDLE_VALUE;
  pi.dwProcessId = 0;
  pi.dwThreadId = 0;
}

DEBUGGER::~DEBUGGER() {
  closethreadhandles();
  CloseProcessHandles();
}

int DEBUGGER::run(int argc, char** argv) {
  std::string line;
  // The program's own name is left out; the remaining arguments become the command line to start.
  for (int i = 1; i < argc; ++i) {
    line += argv[i];
    line += ' ';
  }
  char commandLine[512];
  std::snprintf(commandLine, sizeof(commandLine), "%s", line.c_str());
  return debug(commandLine);
}

void DEBUGGER::print(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vprintf(format, ap);
  va_end(ap);
}

// The format must take exactly one string, the system's error text. Call this right after the
// failing call, before another one changes the last error.
void DEBUGGER::printerror(const char* format) { print(format, LastErrorText().c_str()); }

HANDLE DEBUGGER::ThreadHandle(DWORD threadId) const {
  auto found = threads.find(threadId);
  return found == threads.end() ? nullptr : found->second;
}

// Opens a thread that has no recorded handle yet and keeps the handle in threads, so later calls
// reuse it and closethreadhandles closes it. Returns null when the thread cannot be opened.
HANDLE DEBUGGER::FindThread(DWORD threadId) {
  if (HANDLE known = ThreadHandle(threadId)) return known;
  HANDLE opened = OpenThread(THREAD_GET_CONTEXT | THREAD_SET_CONTEXT | THREAD_SUSPEND_RESUME | THREAD_QUERY_INFORMATION,
                             FALSE, threadId);
  if (opened) threads[threadId] = opened;
  return opened;
}

bool DEBUGGER::StepOverBreakpoint(HANDLE thread) {
  CONTEXT context;
  context.ContextFlags = CONTEXT_CONTROL;
  // runbreakpoint changes only this copy of the context, so the thread is not moved back until
  // SetThreadContext succeeds.
  return GetThreadContext(thread, &context) && runbreakpoint(context) && SetThreadContext(thread, &context);
}

void DEBUGGER::DoCreateProc(const DEBUG_EVENT& event) {
  imageBase = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(event.u.CreateProcessInfo.lpBaseOfImage));
  threads[event.dwThreadId] = event.u.CreateProcessInfo.hThread;
}

void DEBUGGER::DoExitProc(const DEBUG_EVENT& event) {
  threads.erase(event.dwThreadId);
  // The handles are marked closed here, so the cleanup in debug and in the destructor does not
  // close them twice.
  CloseProcessHandles();
}

void DEBUGGER::DoCreateThread(const DEBUG_EVENT& event) { threads[event.dwThreadId] = event.u.CreateThread.hThread; }
// The system closes the handle it supplied with a creation event once the exit event is continued,
// so only the entry is removed.
void DEBUGGER::DoExitThread(const DEBUG_EVENT& event) { threads.erase(event.dwThreadId); }
void DEBUGGER::DoDebugString(const DEBUG_EVENT&) {}
void DEBUGGER::DoInitialBreakpoint(const DEBUG_EVENT&) {}
void DEBUGGER::DoAccessViolation(const DEBUG_EVENT&) {}

void DEBUGGER::DoPageGuard(const DEBUG_EVENT& event) {
  print(msg::kPageGuardCaught, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(
                                   event.u.Exception.ExceptionRecord.ExceptionAddress)));
}

// Puts the original byte back and sends the thread over the instruction again with the trap flag
// set. Unlike runbreakpoint it does not set stepAddress, so it does not itself ask for the
// breakpoint to be planted again. Breakpoints that are not in the map are left alone.
void DEBUGGER::DoBreakpoint(const DEBUG_EVENT& event) {
  uint32_t address =
      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(event.u.Exception.ExceptionRecord.ExceptionAddress));
  auto found = breakpoints.find(address);
  if (found == breakpoints.end()) return;
  HANDLE thread = FindThread(event.dwThreadId);
  if (!thread) {
    print(msg::kBreakpointUnknownThread, static_cast<unsigned long>(event.dwThreadId));
    return;
  }
  SIZE_T done = 0;
  if (!WriteProcessMemory(pi.hProcess, At(address), &found->second, 1, &done)) {
    printerror(msg::kBreakpointWriteFailed);
    return;
  }
  if (!FlushInstructionCache(pi.hProcess, At(address), 1)) printerror(msg::kBreakpointFlushFailed);
  CONTEXT context;
  context.ContextFlags = kContextFlags;
  if (!GetThreadContext(thread, &context)) {
    printerror(msg::kBreakpointGetContextFailed);
    return;
  }
  // The processor has already passed the one-byte breakpoint: for one at 0x401000, Eip is 0x401001
  // and must go back to run the restored instruction.
  context.Eip -= 1;
  context.EFlags |= kTrapFlag;
  if (!SetThreadContext(thread, &context)) printerror(msg::kBreakpointSetContextFailed);
}

void DEBUGGER::DoSingleStep(const DEBUG_EVENT& event) {
  HANDLE thread = FindThread(event.dwThreadId);
  if (!thread) {
    print(msg::kSingleStepUnknownThread, static_cast<unsigned long>(event.dwThreadId));
    return;
  }
  // The lifted instruction has now run, so its breakpoint can go back in. Planting it any earlier
  // would stop the thread at the same place again.
  if (stepAddress) {
    setbreakpoint(stepAddress);
    stepAddress = 0;
  }
  clearsinglestep(thread);
}

// The wait is bounded only so that a stop request is seen while the game is quiet.
int DEBUGGER::eventloop(PROCESS_INFORMATION&) {
  // Windows raises one breakpoint of its own when debugging begins; this flag keeps it away from
  // DoBreakpoint.
  bool firstBreakpoint = true;
  bool exited = false;
  DWORD stopSeen = 0;
  while (!exited) {
    if (StopRequested()) {
      if (!stopSeen) stopSeen = GetTickCount() | 1;
      if (readytodetach() || GetTickCount() - stopSeen >= kStopGraceMs) {
        detach();
        break;
      }
    }
    DEBUG_EVENT event;
    if (!WaitForDebugEvent(&event, kStopPollMs)) {
      // A timeout only means the game was quiet, so the loop goes round to look for a stop
      // request; any other failure ends it.
      if (GetLastError() == ERROR_SEM_TIMEOUT) continue;
      break;
    }
    DWORD status = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT:
        // The image file handle is ours to close; nothing here reads the file.
        if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
        DoCreateProc(event);
        break;
      case CREATE_THREAD_DEBUG_EVENT: DoCreateThread(event); break;
      case EXIT_THREAD_DEBUG_EVENT: DoExitThread(event); break;
      case EXIT_PROCESS_DEBUG_EVENT:
        DoExitProc(event);
        exited = true;
        break;
      case OUTPUT_DEBUG_STRING_EVENT: DoDebugString(event); break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXCEPTION_DEBUG_EVENT: {
        const EXCEPTION_DEBUG_INFO& info = event.u.Exception;
        switch (info.ExceptionRecord.ExceptionCode) {
          case EXCEPTION_BREAKPOINT:
            if (firstBreakpoint) {
              firstBreakpoint = false;
              DoInitialBreakpoint(event);
            } else {
              DoBreakpoint(event);
            }
            break;
          case EXCEPTION_SINGLE_STEP: DoSingleStep(event); break;
          case EXCEPTION_GUARD_PAGE: DoPageGuard(event); break;
          case EXCEPTION_ACCESS_VIOLATION:
            // On the first chance the game's own handlers have not seen the exception yet, so only
            // the second chance is reported. Both are passed on as not handled.
            if (!info.dwFirstChance) DoAccessViolation(event);
            status = DBG_EXCEPTION_NOT_HANDLED;
            break;
          default: status = DBG_EXCEPTION_NOT_HANDLED; break;
        }
        break;
      }
      default: break;
    }
    // The process stays stopped until this call, which is why the handlers can change its code and
    // thread contexts before it. The exit event is continued as well, before the loop ends.
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
  }
  return 0;
}

int DEBUGGER::debug(DWORD procID) {
  pi.dwProcessId = procID;
  pi.hProcess = OpenProcess(PROCESS_ALL_ACCESS, FALSE, procID);
  int result = 0;
  if (!pi.hProcess) {
    // OpenProcess reports failure with null, which is turned into the marker the rest of the class
    // uses.
    pi.hProcess = INVALID_HANDLE_VALUE;
    printerror(msg::kOpenProcessFailed);
    return 0;
  }
  if (!DebugActiveProcess(procID)) {
    printerror(msg::kDebugActiveProcessFailed);
  } else {
    // The game must outlive its debugger: ending the extender is no reason to end the game.
    if (!DebugSetProcessKillOnExit(FALSE)) printerror(msg::kKillOnExitFailed);
    result = eventloop(pi);
  }
  closethreadhandles();
  CloseProcessHandles();
  return result;
}

int DEBUGGER::debug(const char* commandLine) {
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  char line[512];
  // CreateProcessA takes a writable buffer, so the constant text is copied; a null command line
  // becomes an empty one.
  std::snprintf(line, sizeof(line), "%s", commandLine ? commandLine : "");
  int result = -1;
  if (!CreateProcessA(nullptr, line, nullptr, nullptr, TRUE,
                      DEBUG_PROCESS | DEBUG_ONLY_THIS_PROCESS | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &si, &pi)) {
    pi.hProcess = INVALID_HANDLE_VALUE;
    pi.hThread = INVALID_HANDLE_VALUE;
    printerror(msg::kCreateProcessFailed);
  } else {
    // An exception from a handler stops here, so the handles below are still closed.
    try {
      result = eventloop(pi);
    } catch (...) {
      print("%s", msg::kException);
      result = 0;
    }
  }
  closethreadhandles();
  CloseProcessHandles();
  return result;
}

void DEBUGGER::CloseProcessHandles() {
  if (pi.hThread != INVALID_HANDLE_VALUE && pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess != INVALID_HANDLE_VALUE && pi.hProcess) CloseHandle(pi.hProcess);
  pi.hThread = INVALID_HANDLE_VALUE;
  pi.hProcess = INVALID_HANDLE_VALUE;
}

void DEBUGGER::closethreadhandles() {
  for (auto& entry : threads) {
    if (entry.second != INVALID_HANDLE_VALUE && entry.second) CloseHandle(entry.second);
  }
  threads.clear();
}

bool DEBUGGER::setpageguard(uint32_t address) {
  DWORD old = 0, ignored = 0;
  // The first call is needed to learn the page's present protection, and the second puts that back
  // with the guard added: PAGE_EXECUTE_READ, 0x20, becomes 0x120. Protection applies to the whole
  // page holding the address, and the system removes the guard at the first access.
  if (!VirtualProtectEx(pi.hProcess, At(address), 1, PAGE_EXECUTE_READWRITE | PAGE_GUARD, &old)) {
    printerror(msg::kPageGuard1Failed);
    return false;
  }
  if (!VirtualProtectEx(pi.hProcess, At(address), 1, old | PAGE_GUARD, &ignored)) {
    printerror(msg::kPageGuard2Failed);
    return false;
  }
  return true;
}

bool DEBUGGER::WriteByte(uint32_t address, uint8_t byte) {
  SIZE_T done = 0;
  return WriteProcessMemory(pi.hProcess, At(address), &byte, 1, &done) != 0;
}

// Needed after a code byte changes, since the processor could otherwise go on running the old
// instruction from its cache.
bool DEBUGGER::FlushByte(uint32_t address) { return FlushInstructionCache(pi.hProcess, At(address), 1) != 0; }

// The original byte is read before the breakpoint is written and recorded only once that write has
// succeeded, so a failed first planting leaves no entry. A failed flush is reported but still
// counts as planted.
bool DEBUGGER::setbreakpoint(uint32_t address) {
  uint8_t original = 0;
  SIZE_T done = 0;
  if (!ReadProcessMemory(pi.hProcess, At(address), &original, 1, &done)) {
    printerror(msg::kSetBpReadFailed);
    return false;
  }
  if (!WriteByte(address, kBreakpointByte)) {
    printerror(msg::kSetBpWriteFailed);
    return false;
  }
  // Planting twice must not record our own breakpoint byte as the instruction.
  if (!(original == kBreakpointByte && breakpoints.count(address))) breakpoints[address] = original;
  if (!FlushByte(address)) printerror(msg::kSetBpFlushFailed);
  return true;
}

bool DEBUGGER::clearbreakpoint(uint32_t address) {
  auto found = breakpoints.find(address);
  if (found == breakpoints.end()) return false;
  // The entry is kept when the write fails, because it holds the only record of the original byte.
  if (!WriteByte(address, found->second)) {
    printerror(msg::kClearBpWriteFailed);
    return false;
  }
  breakpoints.erase(found);
  if (!FlushByte(address)) printerror(msg::kClearBpFlushFailed);
  return true;
}

bool DEBUGGER::clearallbreakpoints() {
  // Takes the first entry afresh each time, because clearing erases from the map being walked.
  while (!breakpoints.empty()) {
    uint32_t address = breakpoints.begin()->first;
    // An entry whose byte cannot be written back is dropped rather than retried forever.
    if (!clearbreakpoint(address)) breakpoints.erase(address);
  }
  return true;
}

// Prepares a step over the breakpoint just hit; Eip must still be one past it. The map entry
// stays, and stepAddress tells DoSingleStep which one to plant again. The caller has to write the
// changed context to the thread.
bool DEBUGGER::runbreakpoint(CONTEXT& context) {
  uint32_t address = context.Eip - 1;
  auto found = breakpoints.find(address);
  if (found == breakpoints.end()) return false;
  stepAddress = address;
  if (!WriteByte(address, found->second)) {
    printerror(msg::kRunBpWriteFailed);
    return false;
  }
  if (!FlushByte(address)) printerror(msg::kRunBpFlushFailed);
  context.Eip -= 1;
  context.EFlags |= kTrapFlag;
  return true;
}

namespace {
bool ChangeTrapFlag(DEBUGGER& d, HANDLE thread, bool set, const char* getFailed, const char* setFailed) {
  // The thread is held so its registers cannot change between the read and the write. ResumeThread
  // is reached on failure too, which keeps the suspend count balanced.
  SuspendThread(thread);
  CONTEXT context;
  context.ContextFlags = DEBUGGER::kContextFlags;
  bool ok = false;
  if (!GetThreadContext(thread, &context)) {
    d.printerror(getFailed);
  } else {
    if (set) {
      context.EFlags |= DEBUGGER::kTrapFlag;
    } else {
      context.EFlags &= ~DEBUGGER::kTrapFlag;
    }
    if (!SetThreadContext(thread, &context)) {
      d.printerror(setFailed);
    } else {
      ok = true;
    }
  }
  ResumeThread(thread);
  return ok;
}
}  // namespace

bool DEBUGGER::setsinglestep(HANDLE thread) {
  return ChangeTrapFlag(*this, thread, true, msg::kSetStepGetFailed, msg::kSetStepSetFailed);
}

bool DEBUGGER::clearsinglestep(HANDLE thread) {
  return ChangeTrapFlag(*this, thread, false, msg::kClearStepGetFailed, msg::kClearStepSetFailed);
}

// A nonzero stepAddress means a breakpoint is lifted and its single step has not been reported
// yet.
bool DEBUGGER::readytodetach() { return stepAddress == 0; }

bool DEBUGGER::detach() {
  // Copied before clearing empties the map, because the drain below must still recognise hits on
  // these addresses.
  std::map<uint32_t, uint8_t> planted = breakpoints;
  clearallbreakpoints();
  stepAddress = 0;
  // A trap flag left set would raise a single-step exception in the game with no debugger there to
  // take it.
  for (auto& entry : threads) clearsinglestep(entry.second);
  // A thread that met a breakpoint byte just before it went is still to be reported; it
  // goes back onto its instruction. Nothing else is ours to handle any more.
  bool exited = false;
  DEBUG_EVENT event;
  const DWORD drainStart = GetTickCount();
  while (!exited && GetTickCount() - drainStart < kDrainBoundMs && WaitForDebugEvent(&event, kDrainQuietMs)) {
    DWORD status = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case EXIT_PROCESS_DEBUG_EVENT: exited = true; break;
      case CREATE_PROCESS_DEBUG_EVENT:
        if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXCEPTION_DEBUG_EVENT: {
        const EXCEPTION_RECORD& record = event.u.Exception.ExceptionRecord;
        const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record.ExceptionAddress));
        HANDLE thread = FindThread(event.dwThreadId);
        CONTEXT context;
        context.ContextFlags = CONTEXT_CONTROL;
        if (record.ExceptionCode == EXCEPTION_BREAKPOINT && planted.count(address)) {
          if (thread && GetThreadContext(thread, &context)) {
            // The original byte is back by now, so the thread resumes at the instruction itself
            // rather than one byte into it.
            context.Eip = address;
            SetThreadContext(thread, &context);
          }
        } else if (record.ExceptionCode == EXCEPTION_SINGLE_STEP) {
          if (thread) clearsinglestep(thread);
        } else if (record.ExceptionCode != EXCEPTION_BREAKPOINT) {
          // Other exceptions belong to the game and go to its own handlers.
          status = DBG_EXCEPTION_NOT_HANDLED;
        }
        break;
      }
      default: break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
  }
  // The game ended during the drain, so there is no process left to detach from.
  if (exited) return false;
  if (!DebugActiveProcessStop(pi.dwProcessId)) {
    printerror(msg::kDetachFailed);
    return false;
  }
  print("%s", msg::kDetached);
  return true;
}
