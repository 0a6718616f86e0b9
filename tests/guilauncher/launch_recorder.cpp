// Stands in for the programs the launcher starts (the program of the block, and Dadeda.exe):
// writes <its name>.log beside itself with its command line, working folder, the tick count
// at start and end, and the time its process was made (in ms), which is when the launcher
// started it. A "sleep=N" in its command line makes it run N ms first.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main() {
  DWORD started = GetTickCount();
  char module[MAX_PATH];
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string log = module;
  log = log.substr(0, log.size() - 4) + ".log";
  const char* line = GetCommandLineA();
  char folder[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, folder);
  if (const char* sleep = std::strstr(line, "sleep=")) Sleep(std::strtoul(sleep + 6, nullptr, 10));
  FILE* f = std::fopen(log.c_str(), "wb");
  if (!f) return 2;
  // A process reaches its first line a while after it was made, longer under load, so only
  // the making tells when the launcher started it.
  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const unsigned long long createdMs =
      ((static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime) / 10000;
  std::fprintf(f, "cmdline %s\ncwd %s\nstart %lu\nend %lu\ncreated %llu\n", line, folder,
               static_cast<unsigned long>(started), static_cast<unsigned long>(GetTickCount()), createdMs);
  std::fclose(f);
  return 0;
}
