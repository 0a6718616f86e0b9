// The settings program's capability queries, asked of d3d8.dll. Every call loads the library,
// calls its DadEDA_ export with the caller's arguments and unloads it again, so nothing of the
// proxy stays in the settings program between calls.
#include <windows.h>

#include <cstdint>

namespace {

using VersionFn = uint32_t*(WINAPI*)(uint32_t*);
using ResolutionsFn = void(WINAPI*)(HWND, uint32_t, uint32_t);
using RefreshRatesFn = void(WINAPI*)(HWND, uint32_t, uint32_t, uint32_t, uint32_t);
using MaximumFn = BYTE(WINAPI*)(HWND);

const char kProxyLibrary[] = "d3d8.dll";

// A load that answers all ones is a failure as much as a null one.
HMODULE Load(const char* name) {
  HMODULE module = LoadLibraryA(name);
  if (module == reinterpret_cast<HMODULE>(~uintptr_t{0})) return nullptr;
  return module;
}

template <typename Fn>
Fn Find(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

BYTE AskMaximum(const char* exportName, HWND window) {
  HMODULE module = Load(kProxyLibrary);
  if (!module) return 0;
  BYTE answer = 0;
  if (auto fn = Find<MaximumFn>(module, exportName)) answer = fn(window);
  FreeLibrary(module);
  return answer;
}

}  // namespace

extern "C" {

uint32_t* WINAPI GetDLLVersion(uint32_t* out, const char* library) {
  if (!out) return out;
  for (int i = 0; i < 5; ++i) out[i] = 0;
  HMODULE module = Load(library);
  if (!module) return out;
  if (auto fn = Find<VersionFn>(module, "DadEDA_GetDLLVersion")) {
    uint32_t record[5] = {};
    // The export hands back the record it filled; a library that answers null leaves zeros.
    if (const uint32_t* filled = fn(record)) {
      for (int i = 0; i < 5; ++i) out[i] = filled[i];
    }
  }
  FreeLibrary(module);
  return out;
}

void WINAPI GetResolutions(HWND window, uint32_t adapter, uint32_t thirtyTwoBit) {
  HMODULE module = Load(kProxyLibrary);
  if (!module) return;
  if (auto fn = Find<ResolutionsFn>(module, "DadEDA_GetResolutions")) fn(window, adapter, thirtyTwoBit);
  FreeLibrary(module);
}

void WINAPI GetRefreshRates(HWND window, uint32_t adapter, uint32_t width, uint32_t height, uint32_t thirtyTwoBit) {
  HMODULE module = Load(kProxyLibrary);
  if (!module) return;
  if (auto fn = Find<RefreshRatesFn>(module, "DadEDA_GetRefreshRates")) fn(window, adapter, width, height, thirtyTwoBit);
  FreeLibrary(module);
}

BYTE WINAPI GetMaxAF(HWND window) { return AskMaximum("DadEDA_GetMaxAF", window); }

BYTE WINAPI GetMaxAA(HWND window) { return AskMaximum("DadEDA_GetMaxAA", window); }

}  // extern "C"
