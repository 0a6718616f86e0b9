/*
 * Runs the game and the extender as child processes in one game folder and gathers their exit
 * codes and logs. StartGame writes the scenario and launches the game, the Wait functions poll for
 * its window or a log line, and the extender is started after that. Finish waits for both
 * processes, closes their handles and only then reads the logs. The session owns the two process
 * handles until Finish or the destructor releases them, except for an extender started with
 * captured output, whose handles belong to the caller.
 */
#include "extender_session.h"

#include <algorithm>

#include "test_support/files.h"
#include "test_support/paths.h"

namespace scripthost_test {
namespace {

// Returns a process handle the caller must close, or null if the launch failed. Handles are
// inherited only when output is given, since the child needs that one.
HANDLE Launch(const std::string& commandLine, const std::string& folder, HANDLE output, DWORD flags = 0) {
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  if (output) {
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = output;
    si.hStdError = output;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  }
  PROCESS_INFORMATION pi{};
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, output != nullptr, flags, nullptr, folder.c_str(), &si,
                      &pi)) {
    return nullptr;
  }
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

// The test program shares the extender's console while it sends the event, so the event
// reaches it too: it is ignored here for the life of the program.
BOOL WINAPI IgnoreControl(DWORD) { return TRUE; }

}  // namespace

bool SendConsoleControl(DWORD processId, DWORD event) {
  static bool ignoring = SetConsoleCtrlHandler(IgnoreControl, TRUE) != 0;
  (void)ignoring;
  // A process can be attached to only one console, so this one leaves its own before joining the
  // target's. It ends up with none.
  FreeConsole();
  if (!AttachConsole(processId)) return false;
  bool sent = GenerateConsoleCtrlEvent(event, 0) != 0;
  FreeConsole();
  return sent;
}

// Returns -1000 for a null handle and -999 after a timeout, which keeps both apart from ordinary
// exit codes. The handle stays open.
int WaitExit(HANDLE process, unsigned ms) {
  if (!process) return -1000;
  if (WaitForSingleObject(process, ms) == WAIT_TIMEOUT) {
    TerminateProcess(process, 99);
    WaitForSingleObject(process, 5000);
    return -999;
  }
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return static_cast<int>(code);
}

// Blocks until every write end of the pipe is closed.
std::string ReadAll(HANDLE pipe) {
  std::string out;
  char buffer[512];
  DWORD n = 0;
  while (ReadFile(pipe, buffer, sizeof(buffer), &n, nullptr) && n > 0) out.append(buffer, n);
  return out;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

ExtenderSession::ExtenderSession(const std::string& name, const std::string& variant) : game_(name, variant) {
  dvtest::CopyTo(dvtest::BuildPath("dist\\scripthost\\scripthost.exe"), game_.File("scripthost.exe"));
  dvtest::CopyTo(dvtest::BuildPath("dist\\scripthost\\Skrel (Vyr).dll"), game_.File("Skrel (Vyr).dll"));
}

// Matters when a test stops before Finish: whatever is still running is ended here. After Finish
// both handles are null.
ExtenderSession::~ExtenderSession() {
  for (HANDLE h : {gameProcess_, extenderProcess_}) {
    if (h) {
      TerminateProcess(h, 98);
      CloseHandle(h);
    }
  }
}

void ExtenderSession::StartGame(const std::string& scenario) {
  game_.WriteText("scenario.txt", scenario);
  // A log left from an earlier run could satisfy WaitForGameLog at once.
  DeleteFileA(game_.File("fakegame.log").c_str());
  gameProcess_ = Launch("\"" + game_.File("Duskvale.exe") + "\" scenario.txt", game_.path(), nullptr);
}

bool ExtenderSession::WaitForGameWindow(unsigned ms) const {
  // The signed difference survives the wrap of GetTickCount: from 0xFFFFFF00, 20000 ms ends at
  // 0x4D20, and the difference is still 20000.
  for (DWORD end = GetTickCount() + ms; static_cast<int>(end - GetTickCount()) > 0; Sleep(20)) {
    if (FindWindowA("Duskvale", "Duskvale")) return true;
  }
  return false;
}

bool ExtenderSession::WaitForGameLog(const std::string& prefix, unsigned ms) const {
  for (DWORD end = GetTickCount() + ms; static_cast<int>(end - GetTickCount()) > 0; Sleep(20)) {
    for (const std::string& line : dvtest::ReadLines(game_.File("fakegame.log"))) {
      if (line.compare(0, prefix.size(), prefix) == 0) return true;
    }
  }
  return false;
}

Started ExtenderSession::StartExtender(const std::string& program, bool captureOutput) {
  Started started;
  HANDLE write = nullptr;
  if (captureOutput) {
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    CreatePipe(&started.output, &write, &sa, 0);
    // The child should inherit only the write end.
    SetHandleInformation(started.output, HANDLE_FLAG_INHERIT, 0);
  }
  started.process = Launch("\"" + game_.File(program) + "\"", game_.path(), write);
  // If this copy stayed open, ReadAll would never see the end of the pipe.
  if (write) CloseHandle(write);
  if (!captureOutput) extenderProcess_ = started.process;
  return started;
}

DWORD ExtenderSession::StartExtenderInItsConsole() {
  extenderProcess_ = Launch("\"" + game_.File("scripthost.exe") + "\"", game_.path(), nullptr, CREATE_NEW_CONSOLE);
  return extenderProcess_ ? GetProcessId(extenderProcess_) : 0;
}

// Each wait has its own limit of ms, so the call can take about twice that.
void ExtenderSession::Finish(unsigned ms) {
  gameExit = WaitExit(gameProcess_, ms);
  extenderExit = WaitExit(extenderProcess_, ms);
  for (HANDLE* h : {&gameProcess_, &extenderProcess_}) {
    if (*h) CloseHandle(*h);
    *h = nullptr;
  }
  gameLog.log = dvtest::ReadLines(game_.File("fakegame.log"));
  extenderLog = dvtest::ReadLines(game_.File("SkrelExtender.log"));
  dvtest::Bytes bytes;
  dvtest::ReadBytes(game_.File("SkrelExtender.log"), bytes);
  extenderText.assign(bytes.begin(), bytes.end());
}

}  // namespace scripthost_test
