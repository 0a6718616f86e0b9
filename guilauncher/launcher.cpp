// Runs the program named in the command block to its end, then starts the settings program
// "Dadeda.exe" again with the command line "w w". There is no runtime library: this is the
// process's entry, and its return value is the exit code (1: the settings program started).
#include <windows.h>

#include "command_block.h"

// The compiler may turn the record clearing below into a call of memset, which no runtime
// library provides here.
extern "C" void* memset(void* dest, int value, size_t count) {
  auto* p = static_cast<volatile unsigned char*>(dest);
  while (count--) *p++ = static_cast<unsigned char>(value);
  return dest;
}

namespace {

const DWORD kPollMs = 5000;

void WaitForEnd(HANDLE process) {
  DWORD code = STILL_ACTIVE;
  do {
    Sleep(kPollMs);
    if (!GetExitCodeProcess(process, &code)) break;
  } while (code == STILL_ACTIVE);
}

}  // namespace

extern "C" DWORD WINAPI LauncherEntry(void*) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};

  CommandBlock block;
  if (SplitCommandBlock(GetCommandLineA(), block) &&
      CreateProcessA(block.program, block.commandLine, nullptr, nullptr, FALSE, 0, nullptr, block.folder,
                     &startup, &info)) {
    CloseHandle(info.hThread);
    WaitForEnd(info.hProcess);
    CloseHandle(info.hProcess);
  }

  static char settingsCommandLine[] = "w w";
  PROCESS_INFORMATION settings = {};
  if (!CreateProcessA("Dadeda.exe", settingsCommandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &settings)) {
    return 0;
  }
  CloseHandle(settings.hThread);
  CloseHandle(settings.hProcess);
  return 1;
}
