#pragma once
// Scenario files: one command per line, words separated by spaces, '#' starts a comment.
// Each command file registers its commands with FAKEGAME_COMMAND; the log gets one line
// per event ("create8 wrapped", "pixel 10 10 0xff00ff00", "fatal <text>").
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/printf_format.h"

namespace fakegame {

struct Args {
  std::vector<std::string> words;  // words[0] is the command
  size_t size() const { return words.size(); }
  const std::string& operator[](size_t i) const { return words[i]; }
  // Positional or key=value arguments, with defaults.
  uint32_t U(size_t i, uint32_t fallback = 0) const;
  float F(size_t i, float fallback = 0) const;
  std::string S(size_t i, const std::string& fallback = "") const;
  uint32_t Key(const std::string& key, uint32_t fallback) const;
  float KeyF(const std::string& key, float fallback) const;
};

using CommandFn = void (*)(const Args&);
struct CommandRegistration {
  CommandRegistration(const char* name, CommandFn fn);
};
#define FAKEGAME_COMMAND(name, fn) static ::fakegame::CommandRegistration fn##_registration(name, fn)

void Log(const char* format, ...) DV_PRINTF_FORMAT(1, 2);
// Runs the scenario file; returns the exit code the scenario asked for (0 by default).
int RunScenario(const char* path);
void RequestExit(int code);
// Runs one registered command as if it were a scenario line; false for an unknown one.
bool RunCommand(const Args& args);

extern HWND gameWindow;
void PumpMessages();
}  // namespace fakegame
