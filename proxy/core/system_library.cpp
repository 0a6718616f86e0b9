/*
 * Loads libraries from the system directory by full path, so a file of the same name in the game's
 * folder is not picked up.
 */
#include <cstdio>
#include <cstring>

#include "core_state.h"

HMODULE ThisModule() {
  HMODULE self = nullptr;
  // The function's own address identifies the module; its reference count is untouched, so callers
  // must not free the handle.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &self);
  return self;
}

HMODULE LoadSystemLibrary(const char* name) {
  char path[MAX_PATH];
  UINT n = GetSystemDirectoryA(path, MAX_PATH);
  // Counts the backslash and leaves room for the terminator.
  if (n == 0 || n + 1 + std::strlen(name) >= MAX_PATH) return nullptr;
  std::snprintf(path + n, MAX_PATH - n, "\\%s", name);
  HMODULE module = LoadLibraryA(path);
  if (module && module == ThisModule()) {
    // Loading ourselves as the system runtime would make every call recurse.
    FreeLibrary(module);
    return nullptr;
  }
  return module;
}

FARPROC FindSystemExport(HMODULE module, const char* name) {
  return module ? GetProcAddress(module, name) : nullptr;
}
