// Scenario control for runs with a partner process (the script extender's pipe, a test
// client): repeating a command until the partner leaves a file, and leaving one for it.
//   until <file> <ms> <command...>   runs the command until the file exists or ms pass;
//                                    logs "until <file> ok|timeout"
//   touch <file>                     creates the file
//   handles                          logs "handles <n>", this process's open handles
#include <string>
#include <vector>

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

// The system's handle table, as the kernel lists it: this process's entries are its handles
// (GetProcessHandleCount answers 0 under Wine).
struct HandleEntry {
  ULONG ownerPid;
  BYTE objectType, flags;
  USHORT handle;
  void* object;
  ACCESS_MASK access;
};
struct HandleTable {
  ULONG count;
  HandleEntry entries[1];
};
typedef LONG(WINAPI* QuerySystemFn)(ULONG, void*, ULONG, ULONG*);

long CountOwnHandles() {
  auto query = reinterpret_cast<QuerySystemFn>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation"));
  if (!query) return -1;
  std::vector<BYTE> buffer(1 << 16);
  for (int attempt = 0; attempt < 8; ++attempt) {
    ULONG needed = 0;
    const LONG status = query(16 /* SystemHandleInformation */, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) {
      const HandleTable* table = reinterpret_cast<const HandleTable*>(buffer.data());
      long n = 0;
      for (ULONG i = 0; i < table->count; ++i) n += table->entries[i].ownerPid == GetCurrentProcessId() ? 1 : 0;
      return n;
    }
    buffer.resize(buffer.size() * 4);
  }
  return -1;
}

void Handles(const Args&) { Log("handles %ld", CountOwnHandles()); }
FAKEGAME_COMMAND("handles", Handles);

}  // namespace
}  // namespace fakegame
