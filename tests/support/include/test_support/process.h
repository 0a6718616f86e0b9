#pragma once
#include <string>

namespace dvtest {

struct ProgramRun {
  bool started = false;
  bool timedOut = false;
  unsigned long exitCode = 0;
  unsigned long elapsedMs = 0;
};

// Starts a program with the given command line (bytes as they are, 0x01 included) in folder
// and waits for it; a program still running after timeoutMs is ended and reported as such.
ProgramRun RunProgram(const std::string& commandLine, const std::string& folder, unsigned timeoutMs = 60000);

}  // namespace dvtest
