// The test's stand-in for the script extender's side of the pipe: it opens the pipe as the
// extender would and plays a script of command bytes and reply reads. Started by a test
// (the default connection) or by the proxy itself under the extender's program name (the
// custom connections), so it takes its script from "pipe_client.txt" in its working
// directory and logs to "pipe_client.log" there.
//   attach                 attach to the game as its debugger (what the extender does)
//   open [ms]              CreateFile on the pipe name until it opens
//   inherit                the inherited write end named in "Vyr pipe handle"; deletes the file
//   send <command text>    the rest of the line as command bytes (command_text.h)
//   reply <n> [ms]         reads n reply bytes, or what came in ms; logs "reply <hex>"
//   waitfile <name> [ms]   until the file exists
//   touch <name>           creates the file
//   started <name>         appends a line to the file: one line per start of the client
//   sleep <ms>
//   soak <ms> <seed> [stopfile] [shotfile]  random bytes mixed with valid commands until ms
//                          have passed or the stop file exists; whenever the shot file
//                          appears, it is deleted and a screenshot asked for
//   drain <ms>             reads and drops whatever arrives for ms
//   handles                logs "handles <n>", the game process's handle count
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_text.h"
#include "common/printf_format.h"
#include "scriptlink/link_messages.h"

namespace {

FILE* logFile;
HANDLE pipe = INVALID_HANDLE_VALUE;
DWORD gameProcessId;
HANDLE debugThread;
volatile LONG debuggerAttached;  // 1 attached, -1 failed
volatile LONG stopDebugging;

DV_PRINTF_FORMAT(1, 2) void Log(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vfprintf(logFile, format, ap);
  va_end(ap);
  std::fputc('\n', logFile);
  std::fflush(logFile);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

DWORD FindGame(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  do {
    HWND window = FindWindowA("Duskvale", "Duskvale");
    DWORD pid = 0;
    if (window) GetWindowThreadProcessId(window, &pid);
    if (pid) return pid;
    Sleep(20);
  } while (static_cast<int>(end - GetTickCount()) > 0);
  return 0;
}

// Debug events go to the thread that attached, so it attaches and runs the loop itself.
DWORD WINAPI DebugLoop(void*) {
  if (!DebugActiveProcess(gameProcessId)) {
    InterlockedExchange(&debuggerAttached, -1);
    return 0;
  }
  DebugSetProcessKillOnExit(FALSE);
  InterlockedExchange(&debuggerAttached, 1);
  DEBUG_EVENT event;
  for (;;) {
    if (!WaitForDebugEvent(&event, 50)) {
      if (stopDebugging) break;
      continue;
    }
    DWORD status = DBG_CONTINUE;
    if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
        event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
      status = DBG_EXCEPTION_NOT_HANDLED;
    }
    if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile) {
      CloseHandle(event.u.CreateProcessInfo.hFile);
    }
    if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) return 0;
  }
  DebugActiveProcessStop(gameProcessId);
  return 0;
}

void Attach() {
  gameProcessId = FindGame(20000);
  if (!gameProcessId) {
    Log("attach no-game");
    return;
  }
  debugThread = CreateThread(nullptr, 0, DebugLoop, nullptr, 0, nullptr);
  while (debuggerAttached == 0) Sleep(5);
  Log("attach %s", debuggerAttached == 1 ? "ok" : "failed");
}

void Open(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  do {
    pipe = CreateFileA(msg::kPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) break;
    Sleep(20);
  } while (static_cast<int>(end - GetTickCount()) > 0);
  Log("open %s", pipe != INVALID_HANDLE_VALUE ? "ok" : "failed");
}

void Inherit() {
  HANDLE file = CreateFileA(msg::kPipeHandleFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  uint32_t value = 0;
  DWORD read = 0;
  if (file != INVALID_HANDLE_VALUE) {
    ReadFile(file, &value, sizeof(value), &read, nullptr);
    CloseHandle(file);
    DeleteFileA(msg::kPipeHandleFile);
  }
  pipe = read == sizeof(value) ? reinterpret_cast<HANDLE>(static_cast<uintptr_t>(value)) : INVALID_HANDLE_VALUE;
  Log("inherit %s %u", pipe != INVALID_HANDLE_VALUE ? "ok" : "failed", static_cast<unsigned>(read));
}

bool Send(const std::vector<uint8_t>& bytes) {
  DWORD written = 0;
  return pipe != INVALID_HANDLE_VALUE &&
         WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

void Reply(size_t n, DWORD ms) {
  std::vector<uint8_t> got;
  const DWORD end = GetTickCount() + ms;
  while (got.size() < n && static_cast<int>(end - GetTickCount()) > 0) {
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) break;
    if (available == 0) {
      Sleep(5);
      continue;
    }
    uint8_t buffer[4096];
    DWORD read = 0;
    DWORD want = static_cast<DWORD>(std::min<size_t>(sizeof(buffer), n - got.size()));
    if (!ReadFile(pipe, buffer, std::min(want, available), &read, nullptr)) break;
    got.insert(got.end(), buffer, buffer + read);
  }
  Log("reply %s", linktest::Hex(got.data(), got.size()).c_str());
}

// Random bytes with valid commands between them, in writes of random size, as fast as the
// pipe takes them; replies are drained so the game's writes never fill the pipe.
void Soak(DWORD ms, uint32_t seed, const std::string& stopFile, const std::string& shotFile) {
  const char* valid[] = {"zi", "zo", "fs f:0.5", "dV", "dP", "kt w:30", "tl s:missing.dds", "tl s:#missing.avi",
                         "wm", "wM", "rR f:0",
                         "Hl s:soak s:green.bmp He s:soak Hp s:soak f:10 f:10", "Hf s:soak",
                         "ml s:box s:square.x me s:box mv s:box f:0.1 f:0 f:0", "mf s:box",
                         "SE s:tint.fx SV s:tint.fx s:tint f:0 f:0 f:1 f:1", "Sf s:tint.fx",
                         "tb s:green.bmp tt s:green.bmp te", "tl s:green.bmp", "tf s:green.bmp", "dw"};
  const DWORD end = GetTickCount() + ms;
  uint32_t state = seed ? seed : 1;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  unsigned writes = 0, shots = 0;
  while (static_cast<int>(end - GetTickCount()) > 0 && (stopFile.empty() || !Exists(stopFile))) {
    if (!shotFile.empty() && Exists(shotFile)) {
      // Alone in the pipe, so no half command of the random bytes before it swallows it.
      DeleteFileA(shotFile.c_str());
      Sleep(100);
      if (Send(linktest::Encode("s x:00"))) ++shots;
      Sleep(100);
    }
    std::vector<uint8_t> bytes;
    const uint32_t pieces = 1 + next() % 8;
    for (uint32_t p = 0; p < pieces; ++p) {
      if (next() % 2) {
        std::vector<uint8_t> v = linktest::Encode(valid[next() % (sizeof(valid) / sizeof(valid[0]))]);
        bytes.insert(bytes.end(), v.begin(), v.end());
      } else {
        const uint32_t n = next() % 64;
        for (uint32_t i = 0; i < n; ++i) {
          const uint8_t b = static_cast<uint8_t>(next());
          // With a shot file the screenshots come on request only, not from random bytes.
          bytes.push_back(!shotFile.empty() && b == 's' ? 0 : b);
        }
      }
    }
    if (Send(bytes)) ++writes;
    DWORD available = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available) {
      uint8_t sink[4096];
      DWORD read = 0;
      if (!ReadFile(pipe, sink, std::min<DWORD>(available, sizeof(sink)), &read, nullptr)) break;
      available = 0;
    }
    Sleep(next() % 4);
  }
  Log("soak writes=%u shots=%u", writes, shots);
}

void Drain(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  size_t dropped = 0;
  while (static_cast<int>(end - GetTickCount()) > 0) {
    DWORD available = 0;
    uint8_t sink[4096];
    DWORD read = 0;
    if (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available &&
        ReadFile(pipe, sink, std::min<DWORD>(available, sizeof(sink)), &read, nullptr)) {
      dropped += read;
    } else {
      Sleep(5);
    }
  }
  Log("drain %u", static_cast<unsigned>(dropped));
}

void Handles() {
  HANDLE game = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, gameProcessId ? gameProcessId : FindGame(5000));
  DWORD count = 0;
  if (game) {
    GetProcessHandleCount(game, &count);
    CloseHandle(game);
  }
  Log("handles %lu", count);
}

void RunLine(const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  std::string rest;
  std::getline(in, rest);
  std::istringstream args(rest);
  if (command == "attach") {
    Attach();
  } else if (command == "open") {
    DWORD ms = 10000;
    args >> ms;
    Open(ms);
  } else if (command == "inherit") {
    Inherit();
  } else if (command == "send") {
    std::vector<uint8_t> bytes;
    const bool ok = linktest::EncodeCommandText(rest, bytes) && Send(bytes);
    Log("send %s %u", ok ? "ok" : "failed", static_cast<unsigned>(bytes.size()));
  } else if (command == "reply") {
    size_t n = 0;
    DWORD ms = 5000;
    args >> n >> ms;
    Reply(n, ms);
  } else if (command == "waitfile") {
    std::string name;
    DWORD ms = 20000;
    args >> name >> ms;
    const DWORD end = GetTickCount() + ms;
    while (!Exists(name) && static_cast<int>(end - GetTickCount()) > 0) Sleep(10);
    Log("waitfile %s %s", name.c_str(), Exists(name) ? "ok" : "timeout");
  } else if (command == "touch") {
    std::string name;
    args >> name;
    HANDLE f = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  } else if (command == "started") {
    std::string name;
    args >> name;
    if (FILE* f = std::fopen(name.c_str(), "a")) {
      std::fputs("started\n", f);
      std::fclose(f);
    }
  } else if (command == "sleep") {
    DWORD ms = 0;
    args >> ms;
    Sleep(ms);
  } else if (command == "soak") {
    DWORD ms = 1000;
    uint32_t seed = 1;
    std::string stopFile, shotFile;
    args >> ms >> seed >> stopFile >> shotFile;
    Soak(ms, seed, stopFile, shotFile);
  } else if (command == "drain") {
    DWORD ms = 500;
    args >> ms;
    Drain(ms);
  } else if (command == "handles") {
    Handles();
  } else if (!command.empty() && command[0] != '#') {
    Log("unknown %s", command.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  logFile = std::fopen("pipe_client.log", "w");
  if (!logFile) return 2;
  std::ifstream script(argc > 1 ? argv[1] : "pipe_client.txt");
  std::string line;
  while (std::getline(script, line)) RunLine(line);
  if (debugThread) {
    InterlockedExchange(&stopDebugging, 1);
    WaitForSingleObject(debugThread, 5000);
  }
  Log("done");
  return 0;
}
