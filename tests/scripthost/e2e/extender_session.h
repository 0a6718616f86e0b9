#pragma once
// One game folder with the game test double and the script extender: starts the game on a
// scenario, then the extender once the game's window is up, and collects both logs.
#include <windows.h>

#include <string>
#include <vector>

#include "test_support/game_folder.h"

namespace scripthost_test {

struct Started {
  HANDLE process = nullptr;
  HANDLE output = nullptr;  // read end of its standard output, when captured
};

class ExtenderSession {
 public:
  // variant: the d3d8.dll build in the game folder, "" for none (the game then runs on the
  // system's runtime).
  explicit ExtenderSession(const std::string& name, const std::string& variant = "");
  ~ExtenderSession();
  const dvtest::GameFolder& game() const { return game_; }

  void StartGame(const std::string& scenario);
  bool WaitForGameWindow(unsigned ms = 20000) const;
  // program: "scripthost.exe" or "Skrel (Vyr).dll".
  Started StartExtender(const std::string& program = "scripthost.exe", bool captureOutput = false);
  // The extender in a console of its own, as a player starts it; returns its process id.
  DWORD StartExtenderInItsConsole();
  // Waits for the game's log to hold a line starting with prefix.
  bool WaitForGameLog(const std::string& prefix, unsigned ms = 20000) const;

  // Waits for the game and then the extender to end; fills the fields below.
  void Finish(unsigned ms = 60000);
  int gameExit = -1000, extenderExit = -1000;
  dvtest::GameRun gameLog;                   // the game's log lines
  std::vector<std::string> extenderLog;      // SkrelExtender.log, by lines
  std::string extenderText;                  // SkrelExtender.log as written

 private:
  dvtest::GameFolder game_;
  HANDLE gameProcess_ = nullptr;
  HANDLE extenderProcess_ = nullptr;
};

// Sends Ctrl+C or Ctrl+Break to the console of process id, as the player pressing them there.
bool SendConsoleControl(DWORD processId, DWORD event);
// Waits for a process to end (terminating it after ms) and returns its exit code.
int WaitExit(HANDLE process, unsigned ms);
std::string ReadAll(HANDLE pipe);
bool Contains(const std::vector<std::string>& lines, const std::string& line);

}  // namespace scripthost_test
