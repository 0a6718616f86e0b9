/*
 * Runs a program to its end or its time limit and reports how it went.
 */
#include "test_support/process.h"

#include <windows.h>

namespace dvtest {

ProgramRun RunProgram(const std::string& commandLine, const std::string& folder, unsigned timeoutMs) {
  ProgramRun run;
  // CreateProcessA takes a writable buffer, hence the copy.
  std::string line = commandLine;
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  DWORD start = GetTickCount();
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
    return run;
  }
  run.started = true;
  CloseHandle(pi.hThread);
  if (WaitForSingleObject(pi.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    run.timedOut = true;
    TerminateProcess(pi.hProcess, 255);
    // TerminateProcess returns before the process is gone; its exit code, 255 here, holds once the
    // process has ended.
    WaitForSingleObject(pi.hProcess, 5000);
  }
  run.elapsedMs = GetTickCount() - start;
  GetExitCodeProcess(pi.hProcess, &run.exitCode);
  CloseHandle(pi.hProcess);
  return run;
}

}  // namespace dvtest
