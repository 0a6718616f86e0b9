/*
 * Runs a game process and helper programs in one game folder and gathers what they logged.
 * Settings, client script and programs must be in that folder before StartGame, because the
 * processes pick them up by file name from their working directory. Finish then waits for the
 * processes, fills the public result fields and lets go of the handles; the client lookups search
 * the log it read. RunPhases goes through this whole sequence and keeps game and client in step
 * with marker files.
 */
#include "link_session.h"

#include "scriptlink/link_messages.h"
#include "test_support/files.h"
#include "test_support/paths.h"

namespace linktest {
namespace {

// Returns a process handle the caller must close, or null if the start failed. The thread handle
// is closed here because nothing waits on it.
HANDLE Launch(const std::string& commandLine, const std::string& folder) {
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  // CreateProcessA takes a non-const command line, so it gets a writable, null-terminated copy.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
    return nullptr;
  }
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

// An empty result means either no such line or a line equal to the prefix; `found` tells the two
// apart.
std::string After(const std::vector<std::string>& lines, const std::string& prefix, bool* found = nullptr) {
  for (const std::string& l : lines) {
    if (l.compare(0, prefix.size(), prefix) == 0) {
      if (found) *found = true;
      return l.substr(prefix.size());
    }
  }
  return "";
}

}  // namespace

GraphicsSettings LinkSettings() {
  GraphicsSettings s = dvtest::EnabledSettings();
  s.showMessages = 0;
  s.showFps = 0;
  return s;
}

void RunPhases(LinkSession& s, const GraphicsSettings& settings, const std::string& before, const std::string& draw,
               const std::vector<Phase>& phases) {
  std::string scenario = "window\ncreate8\ndevice swap=3\ndrawworld\n" + draw + "\n" + draw + "\n" + before;
  std::string client = "open\nattach\n";
  for (size_t i = 0; i < phases.size(); ++i) {
    const std::string n = std::to_string(i);
    // For phase 0 the game creates game.ready0 and waits for client.phase0, while the client waits
    // for game.ready0, sends, reads the 4-byte answer and creates client.phase0. The number in the
    // names keeps a marker of one phase from releasing the next.
    scenario += "touch game.ready" + n + "\nuntil client.phase" + n + " 30000 " + draw + "\n" + draw + "\n" + draw +
                "\n" + phases[i].checks;
    client += "waitfile game.ready" + n + "\nsend " + phases[i].commands + " dV\nreply 4\ntouch client.phase" + n + "\n";
  }
  s.WriteSettings(settings, 2);
  s.InstallClientAsExtender();
  s.WriteClientScript(client);
  s.StartGame(scenario);
  s.Finish();
}

LinkSession::LinkSession(const std::string& name, const std::string& variant) : game_(name, variant) {}

// After Finish there is nothing left to do here; this ends what still runs when a test stops
// before calling it.
LinkSession::~LinkSession() {
  if (gameProcess_) {
    TerminateProcess(gameProcess_, 98);
    CloseHandle(gameProcess_);
  }
  for (HANDLE h : programs_) {
    TerminateProcess(h, 98);
    CloseHandle(h);
  }
}

void LinkSession::WriteSettings(GraphicsSettings s, uint8_t connection) {
  s.scriptConnection = connection;
  game_.WriteSettings(s);
}

void LinkSession::WriteClientScript(const std::string& script) const { game_.WriteText("pipe_client.txt", script); }

void LinkSession::InstallClientAsExtender() const {
  dvtest::CopyTo(dvtest::BuildPath("tests\\bin\\script_pipe_client.exe"), game_.File(msg::kExtenderProgram));
}

void LinkSession::InstallScriptHost() const {
  dvtest::CopyTo(dvtest::BuildPath("dist\\scripthost\\scripthost.exe"), game_.File("scripthost.exe"));
}

void LinkSession::StartGame(const std::string& scenario) {
  game_.WriteText("scenario.txt", scenario);
  // Finish takes a last line "done" as the end of the client, so a log from an earlier run must
  // not remain.
  DeleteFileA(game_.File("fakegame.log").c_str());
  DeleteFileA(game_.File("pipe_client.log").c_str());
  gameProcess_ = Launch("\"" + game_.File("Duskvale.exe") + "\" scenario.txt", game_.path());
}

void LinkSession::StartClient() {
  dvtest::CopyTo(dvtest::BuildPath("tests\\bin\\script_pipe_client.exe"), game_.File("pipe_client.exe"));
  StartProgram("pipe_client.exe");
}

void LinkSession::StartProgram(const std::string& file) {
  HANDLE h = Launch("\"" + game_.File(file) + "\"", game_.path());
  if (h) programs_.push_back(h);
}

bool LinkSession::WaitForGameWindow(unsigned ms) const {
  // The signed difference stays right when the tick count wraps: with end at 5 and the clock at
  // 0xFFFFFFFB, 10 ms remain.
  for (DWORD end = GetTickCount() + ms; static_cast<int>(end - GetTickCount()) > 0; Sleep(20)) {
    if (FindWindowA("Duskvale", "Duskvale")) return true;
  }
  return false;
}

void LinkSession::Finish(unsigned ms) {
  if (gameProcess_) {
    if (WaitForSingleObject(gameProcess_, ms) == WAIT_TIMEOUT) {
      gameTimedOut = true;
      TerminateProcess(gameProcess_, 99);
      // TerminateProcess returns before the process is gone; without this wait the exit code could
      // still read as STILL_ACTIVE instead of 99.
      WaitForSingleObject(gameProcess_, 5000);
    }
    DWORD code = 0;
    GetExitCodeProcess(gameProcess_, &code);
    gameExit = static_cast<int>(code);
    CloseHandle(gameProcess_);
    gameProcess_ = nullptr;
  }
  run.exitCode = gameExit;
  run.timedOut = gameTimedOut;
  run.log = dvtest::ReadLines(game_.File("fakegame.log"));
  // A client the proxy started is no child of ours: its last line says it is done.
  const std::string clientLogPath = game_.File("pipe_client.log");
  // With no log file there is no client to wait for, and the loop ends at once.
  for (DWORD end = GetTickCount() + 15000; static_cast<int>(end - GetTickCount()) > 0; Sleep(20)) {
    if (!dvtest::FileExists(clientLogPath)) break;
    std::vector<std::string> lines = dvtest::ReadLines(clientLogPath);
    if (!lines.empty() && lines.back() == "done") break;
  }
  for (HANDLE h : programs_) {
    WaitForSingleObject(h, 15000);
    CloseHandle(h);
  }
  programs_.clear();
  clientLog = dvtest::ReadLines(clientLogPath);
}

std::string LinkSession::Client(const std::string& prefix) const { return After(clientLog, prefix); }

std::vector<std::string> LinkSession::ClientAll(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& l : clientLog) {
    if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l.substr(prefix.size()));
  }
  return out;
}

}  // namespace linktest
