#pragma once
// One game folder with the game test double, a proxy build and the test pipe client: the
// game runs a scenario while the client plays its script on the pipe; both logs are kept.
#include <windows.h>

#include <string>
#include <vector>

#include "test_support/game_folder.h"

namespace linktest {

class LinkSession {
 public:
  explicit LinkSession(const std::string& name, const std::string& variant = "dx8-full");
  ~LinkSession();
  const dvtest::GameFolder& game() const { return game_; }

  // The settings of a full build with this connection type; other fields as given.
  void WriteSettings(GraphicsSettings s, uint8_t connection);
  void WriteClientScript(const std::string& script) const;
  // The client under the extender's program name, for the proxy to start.
  void InstallClientAsExtender() const;
  void InstallScriptHost() const;

  void StartGame(const std::string& scenario);
  // The client started by the test in the game folder (the player's start order).
  void StartClient();
  void StartProgram(const std::string& file);
  bool WaitForGameWindow(unsigned ms = 20000) const;

  // Waits for the game, then for the client's "done" line (it may have been started by the
  // proxy); reads both logs.
  void Finish(unsigned ms = 120000);
  int gameExit = -1000;
  bool gameTimedOut = false;
  dvtest::GameRun run;                 // the game's exit code and log
  std::vector<std::string> clientLog;  // pipe_client.log
  std::string Client(const std::string& prefix) const;  // first client line with prefix, without it
  std::vector<std::string> ClientAll(const std::string& prefix) const;

 private:
  dvtest::GameFolder game_;
  HANDLE gameProcess_ = nullptr;
  std::vector<HANDLE> programs_;
};

// The default settings of a full build: proxy on, no status line, 640 x 480 window.
GraphicsSettings LinkSettings();

// A run in phases with the client started by the proxy (custom named pipe). The game draws
// its world with `draw` (a frame command) and runs `before`; in each phase the client sends
// its commands and a dV, whose answer shows the game has run them, and the game then draws
// two more frames and runs the phase's checks.
struct Phase {
  std::string commands;
  std::string checks;
};
void RunPhases(LinkSession& session, const GraphicsSettings& settings, const std::string& before,
               const std::string& draw, const std::vector<Phase>& phases);

}  // namespace linktest
