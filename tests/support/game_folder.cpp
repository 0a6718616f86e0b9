#include "test_support/game_folder.h"

#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "test_support/files.h"
#include "test_support/paths.h"

namespace dvtest {

std::string GameRun::Find(const std::string& prefix) const {
  for (const auto& l : log) {
    if (l.compare(0, prefix.size(), prefix) == 0) return l.substr(prefix.size());
  }
  return "";
}

std::vector<std::string> GameRun::FindAll(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& l : log) {
    if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l.substr(prefix.size()));
  }
  return out;
}

std::string GameRun::FatalText() const {
  std::string t = Find("fatal ");
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    // The log keeps a message on one line by writing a newline as a backslash and an "n"; this
    // turns the pair back into one character.
    if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += t[i];
    }
  }
  return out;
}

GraphicsSettings EnabledSettings() {
  GraphicsSettings s = DefaultGraphicsSettings();
  s.version = kSettingsVersion;
  s.enabled = 1;
  return s;
}

// Copies the structure's leading bytes as they lie in memory. The length must not exceed its size;
// a smaller one yields a truncated file.
Bytes SettingsFileBytes(const GraphicsSettings& s, size_t length) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&s);
  return Bytes(p, p + length);
}

GameFolder::GameFolder(const std::string& name, const std::string& variant, const std::string& game) {
  path_ = FreshTempDir(name);
  MakeDirs(path_ + "\\Vyr");
  CopyTo(BuildPath("tests\\fakegame\\" + game + ".exe"), File("Duskvale.exe"));
  if (!variant.empty()) CopyTo(BuildPath("dist\\" + variant + "\\d3d8.dll"), File("d3d8.dll"));
}

GameFolder::~GameFolder() {
  if (path_.empty()) return;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  // The folder is removed only while a test is current and has not failed, so a failed run leaves
  // its files behind.
  if (test != nullptr && !test->result()->Failed()) RemoveTree(path_);
}

void GameFolder::Write(const std::string& relative, const Bytes& data) const { WriteBytes(File(relative), data); }

void GameFolder::WriteText(const std::string& relative, const std::string& text) const {
  dvtest::WriteText(File(relative), text);
}

GameRun GameFolder::Run(const std::string& scenario, unsigned timeoutMs) const {
  WriteText("scenario.txt", scenario);
  // Without this, a run that dies before logging would be judged by the previous run's log.
  DeleteFileA(File("fakegame.log").c_str());
  std::string cmd = "\"" + File("Duskvale.exe") + "\" scenario.txt";
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  GameRun run;
  // CreateProcess takes a writable command line, hence the terminated copy.
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back('\0');
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, path_.c_str(), &si, &pi)) {
    // Marks a program that never started; its log stays empty.
    run.exitCode = -1000;
    return run;
  }
  if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_TIMEOUT) {
    run.timedOut = true;
    TerminateProcess(pi.hProcess, 99);
    // Termination is asynchronous, so wait before reading the exit code and the log.
    WaitForSingleObject(pi.hProcess, 5000);
  }
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  // The cast turns 0xFFFFFFFF into -1, the value tests compare with.
  run.exitCode = static_cast<int>(code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  run.log = ReadLines(File("fakegame.log"));
  return run;
}

}  // namespace dvtest
