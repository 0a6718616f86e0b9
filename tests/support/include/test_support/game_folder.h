#pragma once
// A temporary game folder: the game test double as Duskvale.exe, one build of d3d8.dll, the
// settings files a test writes, and a scenario. Run() starts the game there and collects its
// exit code and log.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/graphics_settings.h"
#include "test_support/files.h"

namespace dvtest {

struct GameRun {
  int exitCode = 0;
  bool timedOut = false;
  std::vector<std::string> log;  // fakegame.log, one event per line
  // The first log line starting with prefix (without the prefix), or "" when none.
  std::string Find(const std::string& prefix) const;
  std::vector<std::string> FindAll(const std::string& prefix) const;
  // The text of the "Vyr Error" box the game saw, with line breaks restored; "" when none.
  std::string FatalText() const;
};

// The 53 bytes of a settings file: the defaults of the record, version 0x26, proxy enabled.
GraphicsSettings EnabledSettings();
Bytes SettingsFileBytes(const GraphicsSettings& s, size_t length = kGraphicsSettingsFileSize);

class GameFolder {
 public:
  // variant: "dx8-full", "dx8-reduced", "dx9-full", "dx9-reduced", or "" for no d3d8.dll.
  // game: "fakegame" (version 1875) or "fakegame1876".
  explicit GameFolder(const std::string& name, const std::string& variant = "dx8-full",
                      const std::string& game = "fakegame");
  // The folder of a test that passed goes with it (each holds the game and the DLL, and a
  // whole run makes nearly two hundred); a failed test's folder stays to be looked at.
  ~GameFolder();
  GameFolder(GameFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& relative) const { return path_ + "\\" + relative; }
  void Write(const std::string& relative, const Bytes& data) const;
  void WriteText(const std::string& relative, const std::string& text) const;
  void WriteSettings(const GraphicsSettings& s) const { Write("Vyr\\DX8.data", SettingsFileBytes(s)); }
  GameRun Run(const std::string& scenario, unsigned timeoutMs = 60000) const;

 private:
  std::string path_;
};

}  // namespace dvtest
