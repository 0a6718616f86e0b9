#include "win/proxy_link.h"

#include <cstdint>

#include "scripthost_messages.h"

namespace {

HANDLE linkHandle = INVALID_HANDLE_VALUE;
bool connectionStepRan = false;
LinkReport reportLink;

// The game is stopped whenever the extender uses the link, so the proxy cannot read or
// answer until the extender lets it go on: a read that waited for a reply, or a write that
// waited for room in the pipe, would wait for ever. On the extender's end the pipe never
// waits; a read returns what has arrived.
void NeverWait(HANDLE pipe) {
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
}

bool OpenNamedPipe() {
  HANDLE pipe = CreateFileA(msg::kProxyPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return false;
  NeverWait(pipe);
  linkHandle = pipe;
  if (reportLink) reportLink(msg::kConnectedNamedPipe);
  return true;
}

void OpenAnonymousPipe() {
  HANDLE file = CreateFileA(msg::kPipeHandleFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    reportLink(msg::kNoAnonymousPipe);
    return;
  }
  uint8_t bytes[4];
  DWORD got = 0;
  if (!ReadFile(file, bytes, sizeof(bytes), &got, nullptr) || got != sizeof(bytes)) {
    reportLink(msg::kNoAnonymousHandle);
    CloseHandle(file);
    return;
  }
  const uint32_t value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  HANDLE inherited = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(value));
  // The file only names a handle value; scripts' bytes go to it only if it is a pipe, not
  // whatever else (the log, the game process) the extender holds under that value.
  if (GetFileType(inherited) != FILE_TYPE_PIPE) {
    reportLink(msg::kNoAnonymousHandle);
    CloseHandle(file);
    return;
  }
  linkHandle = inherited;
  NeverWait(linkHandle);
  CloseHandle(file);
  DeleteFileA(msg::kPipeHandleFile);
  reportLink(msg::kConnectedAnonymousPipe);
}

}  // namespace

void ConnectToProxy(const LinkReport& report) {
  reportLink = report;
  if (OpenNamedPipe()) return;
  report(msg::kNoNamedPipe);
  connectionStepRan = true;
  OpenAnonymousPipe();
}

HANDLE ProxyLink() {
  if (linkHandle == INVALID_HANDLE_VALUE && connectionStepRan) OpenNamedPipe();
  return linkHandle;
}

void ForgetProxyLink() {
  linkHandle = INVALID_HANDLE_VALUE;
  connectionStepRan = false;
  reportLink = nullptr;
}
