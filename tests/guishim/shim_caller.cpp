// Plays the settings program: loads guishim.dll from its own folder, calls each of its five
// exports with fixed arguments and writes what came back to "caller.log", one line per call,
// with whether d3d8.dll was still loaded afterwards. Its command line names the library
// GetDLLVersion is asked about.
#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace {
using GetDLLVersionFn = uint32_t*(WINAPI*)(uint32_t*, const char*);
using GetResolutionsFn = void(WINAPI*)(HWND, uint32_t, uint32_t);
using GetRefreshRatesFn = void(WINAPI*)(HWND, uint32_t, uint32_t, uint32_t, uint32_t);
using GetMaxFn = BYTE(WINAPI*)(HWND);

template <typename Fn>
Fn Find(HMODULE m, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}
const char* Loaded() { return GetModuleHandleA("d3d8.dll") ? "loaded" : "unloaded"; }
}  // namespace

int main(int argc, char** argv) {
  FILE* log = std::fopen("caller.log", "w");
  if (!log) return 3;
  HMODULE shim = LoadLibraryA("guishim.dll");
  if (!shim) {
    std::fprintf(log, "no shim\n");
    return 2;
  }
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));

  uint32_t version[5] = {9, 9, 9, 9, 9};
  uint32_t* back = Find<GetDLLVersionFn>(shim, "GetDLLVersion")(version, argc > 1 ? argv[1] : "d3d8.dll");
  std::fprintf(log, "version %u %u %u %u %u %s %s\n", version[0], version[1], version[2], version[3], version[4],
               back == version ? "same" : "other", Loaded());
  Find<GetResolutionsFn>(shim, "GetResolutions")(window, 1, 1);
  std::fprintf(log, "resolutions %s\n", Loaded());
  Find<GetRefreshRatesFn>(shim, "GetRefreshRates")(window, 2, 1024, 768, 0);
  std::fprintf(log, "refreshrates %s\n", Loaded());
  std::fprintf(log, "maxaf %u %s\n", Find<GetMaxFn>(shim, "GetMaxAF")(window), Loaded());
  std::fprintf(log, "maxaa %u %s\n", Find<GetMaxFn>(shim, "GetMaxAA")(window), Loaded());
  std::fclose(log);
  return 0;
}
