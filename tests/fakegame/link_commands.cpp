// Scenario control for runs with a partner process (the script extender's pipe, a test
// client): repeating a command until the partner leaves a file, and leaving one for it.
//   until <file> <ms> <command...>   runs the command until the file exists or ms pass;
//                                    logs "until <file> ok|timeout"
//   touch <file>                     creates the file
#include <string>

#include "scenario.h"

namespace fakegame {
namespace {

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void Until(const Args& a) {
  const std::string file = a.S(1);
  const DWORD end = GetTickCount() + a.U(2, 10000);
  Args inner;
  inner.words.assign(a.words.begin() + (a.size() > 3 ? 3 : a.size()), a.words.end());
  bool ok = Exists(file);
  while (!ok && static_cast<int>(end - GetTickCount()) > 0) {
    if (inner.words.empty() || !RunCommand(inner)) {
      PumpMessages();
      Sleep(5);
    }
    ok = Exists(file);
  }
  Log("until %s %s", file.c_str(), ok ? "ok" : "timeout");
}
FAKEGAME_COMMAND("until", Until);

void Touch(const Args& a) {
  HANDLE f = CreateFileA(a.S(1).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
}
FAKEGAME_COMMAND("touch", Touch);

}  // namespace
}  // namespace fakegame
