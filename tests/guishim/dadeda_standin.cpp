// Stands in for d3d8.dll's query exports: answers fixed values and appends each call with its
// arguments to "standin.log" in the current folder.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "common/printf_format.h"

namespace {
// Opens the log for appending and closes it on every call. The shim unloads this library after
// each query, so nothing held in memory would last from one call to the next, and opening with "w"
// would keep only the last line.
DV_PRINTF_FORMAT(1, 2) void Record(const char* format, ...) {
  FILE* f = std::fopen("standin.log", "a");
  if (!f) return;
  va_list ap;
  va_start(ap, format);
  std::vfprintf(f, format, ap);
  va_end(ap);
  std::fputc('\n', f);
  std::fclose(f);
}
}  // namespace

extern "C" {
// Returning out itself matters: the caller logs "same" only when the pointer it gets back is the
// buffer it passed.
uint32_t* WINAPI DadEDA_GetDLLVersion(uint32_t* out) {
  const uint32_t record[5] = {7, 38, 3, 0, 3};
  for (int i = 0; i < 5; ++i) out[i] = record[i];
  Record("GetDLLVersion");
  return out;
}
void WINAPI DadEDA_GetResolutions(HWND window, uint32_t adapter, uint32_t thirtyTwoBit) {
  Record("GetResolutions %08lx %u %u", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)), adapter, thirtyTwoBit);
}
void WINAPI DadEDA_GetRefreshRates(HWND window, uint32_t adapter, uint32_t width, uint32_t height, uint32_t thirtyTwoBit) {
  Record("GetRefreshRates %08lx %u %u %u %u", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)), adapter, width, height, thirtyTwoBit);
}
// The 16 here and the 6 from GetMaxAA differ, so two mixed-up exports would show in the caller's
// log.
BYTE WINAPI DadEDA_GetMaxAF(HWND window) {
  Record("GetMaxAF %08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
  return 16;
}
BYTE WINAPI DadEDA_GetMaxAA(HWND window) {
  Record("GetMaxAA %08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
  return 6;
}
}
