/*
 * Runs a scenario file line by line: each line is split into words, the first finds a function in
 * a shared map, and that function gets the words as its Args. Static CommandRegistration objects
 * fill the map before WinMain starts. InitLog has to run before the first Log call, which takes
 * the lock it sets up.
 */
#include "scenario.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace fakegame {
namespace {

// A function-local static, so the map exists whichever file's registration runs first.
std::map<std::string, CommandFn>& Commands() {
  static std::map<std::string, CommandFn> commands;
  return commands;
}

FILE* logFile;
CRITICAL_SECTION logLock;
bool exitRequested;
int exitCode;

}  // namespace

CommandRegistration::CommandRegistration(const char* name, CommandFn fn) { Commands()[name] = fn; }

uint32_t Args::U(size_t i, uint32_t fallback) const {
  // Base 0 reads 0x10 as 16 and 010 as 8; a word that is no number gives 0, not the fallback.
  return i < words.size() ? static_cast<uint32_t>(std::strtoul(words[i].c_str(), nullptr, 0)) : fallback;
}
float Args::F(size_t i, float fallback) const {
  return i < words.size() ? std::strtof(words[i].c_str(), nullptr) : fallback;
}
std::string Args::S(size_t i, const std::string& fallback) const { return i < words.size() ? words[i] : fallback; }
uint32_t Args::Key(const std::string& key, uint32_t fallback) const {
  for (const auto& w : words) {
    // The '=' must follow the key directly, so key "s" passes over "shot=5".
    if (w.size() > key.size() && w.compare(0, key.size(), key) == 0 && w[key.size()] == '=') {
      return static_cast<uint32_t>(std::strtoul(w.c_str() + key.size() + 1, nullptr, 0));
    }
  }
  return fallback;
}
float Args::KeyF(const std::string& key, float fallback) const {
  for (const auto& w : words) {
    if (w.size() > key.size() && w.compare(0, key.size(), key) == 0 && w[key.size()] == '=') {
      return std::strtof(w.c_str() + key.size() + 1, nullptr);
    }
  }
  return fallback;
}

void Log(const char* format, ...) {
  char text[2048];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof(text), format, ap);
  va_end(ap);
  // The error-box watcher logs from its own thread, so opening and writing stay under the lock.
  EnterCriticalSection(&logLock);
  if (!logFile) logFile = std::fopen("fakegame.log", "w");
  if (logFile) {
    std::fputs(text, logFile);
    std::fputc('\n', logFile);
    std::fflush(logFile);
  }
  LeaveCriticalSection(&logLock);
}

// Stops RunScenario before its next line; the command now running still finishes.
void RequestExit(int code) {
  exitRequested = true;
  exitCode = code;
}

bool RunCommand(const Args& args) {
  // Needs at least one word, so callers check for an empty list first.
  auto it = Commands().find(args.words[0]);
  if (it == Commands().end()) return false;
  it->second(args);
  return true;
}

int RunScenario(const char* path) {
  std::ifstream in(path);
  if (!in) {
    Log("scenario missing %s", path);
    return 2;
  }
  std::string line;
  while (!exitRequested && std::getline(in, line)) {
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    Args args;
    std::istringstream words(line);
    std::string w;
    while (words >> w) args.words.push_back(w);
    if (args.words.empty()) continue;
    auto it = Commands().find(args.words[0]);
    if (it == Commands().end()) {
      Log("unknown-command %s", args.words[0].c_str());
      continue;
    }
    it->second(args);
    PumpMessages();
  }
  return exitCode;
}

void InitLog() { InitializeCriticalSection(&logLock); }

}  // namespace fakegame
