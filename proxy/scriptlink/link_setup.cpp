// The pipe to the script extender, made once per game process.
#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "scriptlink/link_messages.h"
#include "scriptlink/script_link.h"

namespace {

HANDLE CreateLinkNamedPipe() {
  // Byte stream, never blocking the game's frame. The link serves a program on this machine
  // only, so clients arriving over the network are refused.
  HANDLE pipe = CreateNamedPipeA(msg::kPipeName, PIPE_ACCESS_DUPLEX,
                                 PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                 PIPE_UNLIMITED_INSTANCES, kLinkBufferSize, kLinkBufferSize, 20000, nullptr);
  if (pipe == INVALID_HANDLE_VALUE || !pipe) ShowFatalError(msg::kNoNamedPipe);
  return pipe;
}

// The extender learns the write end's value from the handle file and inherits the handle.
void WriteHandleFile(HANDLE writeEnd) {
  HANDLE file =
      CreateFileA(msg::kPipeHandleFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE || !file) ShowFatalError(msg::kNoHandleFile);
  const uint32_t value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(writeEnd));
  DWORD written = 0;
  WriteFile(file, &value, sizeof(value), &written, nullptr);
  CloseHandle(file);
}

HANDLE CreateLinkAnonymousPipe() {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, kLinkBufferSize)) ShowFatalError(msg::kNoAnonymousPipe);
  WriteHandleFile(writeEnd);
  return readEnd;
}

// The player starts the extender once the game's window is up, and it attaches while the
// game waits here; the game goes on as soon as it is there.
void WaitForExtender() {
  const DWORD start = GetTickCount();
  while (!IsDebuggerPresent()) {
    if (GetTickCount() - start >= kDebuggerWaitMs) ShowFatalError(msg::kExtenderNotDetected);
    Sleep(kDebuggerPollMs);
  }
}

// Returns the extender's process, or null when it could not be started.
HANDLE StartExtender() {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  char commandLine[1] = "";
  // A missing program is not reported: the link then never connects.
  if (!CreateProcessA(msg::kExtenderProgram, commandLine, nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr,
                      nullptr, &startup, &process)) {
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

// The extender attaches at once, and while it attaches the system runs a short piece of
// work of its own on this thread (the debugger's break-in thread is made there). Under Wine
// that work runs wherever the thread was interrupted: inside the real runtime's start-up,
// amid a memory allocation, it waits for the very lock the thread holds, and the game and
// the extender hang for good. So the game waits here, in a plain wait, until the extender
// is attached or has given up (it ends when it finds no game); the bound only keeps a
// wedged extender from holding the game.
void WaitForAttach(HANDLE extender) {
  const DWORD start = GetTickCount();
  while (!IsDebuggerPresent() && GetTickCount() - start < kDebuggerWaitMs) {
    if (WaitForSingleObject(extender, kDebuggerPollMs) != WAIT_TIMEOUT) break;
  }
  CloseHandle(extender);
}

}  // namespace

void SetUpScriptLink() {
  scriptLink.linkPipe = nullptr;
  scriptLink.linkConnected = false;
  const uint8_t type = settings.scriptConnection;
  if (type == kDefaultConnection || type == kCustomNamedPipe) {
    scriptLink.linkPipe = CreateLinkNamedPipe();
  } else if (type == kCustomAnonymousPipe) {
    scriptLink.linkPipe = CreateLinkAnonymousPipe();
  }

  if (type == kDefaultConnection) {
    WaitForExtender();
    return;
  }
  Sleep(kCustomStartWaitMs);
  if (type == kCustomNamedPipe || type == kCustomAnonymousPipe) {
    if (IsDebuggerPresent()) ShowFatalError(msg::kDebuggerAlreadyAttached);
    if (HANDLE extender = StartExtender()) WaitForAttach(extender);
  }
}
