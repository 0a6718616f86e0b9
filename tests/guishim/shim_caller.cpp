// Plays the settings program: loads guishim.dll from its own folder, calls each of its five
// exports with fixed arguments and writes what came back to "caller.log", one line per call,
// with whether d3d8.dll was still loaded afterwards. Its command line names the library
// GetDLLVersion is asked about, and then, with "real", asks as the settings program does:
// on a window of its own, about adapter 0 and the desktop's size.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
using GetDLLVersionFn = uint32_t*(WINAPI*)(uint32_t*, const char*);
using GetResolutionsFn = void(WINAPI*)(HWND, uint32_t, uint32_t);
using GetRefreshRatesFn = void(WINAPI*)(HWND, uint32_t, uint32_t, uint32_t, uint32_t);
using GetMaxFn = BYTE(WINAPI*)(HWND);

template <typename Fn>
Fn Find(HMODULE m, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}
// The library the plain name "d3d8.dll" finds from here, by its full path: the system
// runtime that a proxy loads shares the base name but is not the library the shim loads.
char proxyPath[MAX_PATH];
void FindProxy() {
  HMODULE m = LoadLibraryA("d3d8.dll");
  if (!m) return;
  GetModuleFileNameA(m, proxyPath, MAX_PATH);
  FreeLibrary(m);
}
const char* Loaded() { return proxyPath[0] && GetModuleHandleA(proxyPath) ? "loaded" : "unloaded"; }

HWND RealWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ShimCaller";
  RegisterClassA(&wc);
  return CreateWindowA("ShimCaller", "shim caller", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 512, 512, nullptr,
                       nullptr, wc.hInstance, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
  FILE* log = std::fopen("caller.log", "w");
  if (!log) return 3;
  FindProxy();
  HMODULE shim = LoadLibraryA("guishim.dll");
  if (!shim) {
    std::fprintf(log, "no shim\n");
    return 2;
  }
  // Fixed arguments a stand-in records, or the ones the settings program would pass.
  struct {
    HWND window;
    uint32_t sizesAdapter, ratesAdapter, width, height, ratesThirtyTwoBit;
  } ask = {reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234)), 1, 2, 1024, 768, 0};
  if (argc > 2 && std::strcmp(argv[2], "real") == 0) {
    DEVMODEA desktop{};
    desktop.dmSize = sizeof(desktop);
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &desktop);
    ask = {RealWindow(), 0, 0, desktop.dmPelsWidth, desktop.dmPelsHeight, 1};
  }
  HWND window = ask.window;

  uint32_t version[5] = {9, 9, 9, 9, 9};
  uint32_t* back = Find<GetDLLVersionFn>(shim, "GetDLLVersion")(version, argc > 1 ? argv[1] : "d3d8.dll");
  std::fprintf(log, "version %u %u %u %u %u %s %s\n", version[0], version[1], version[2], version[3], version[4],
               back == version ? "same" : "other", Loaded());
  Find<GetResolutionsFn>(shim, "GetResolutions")(window, ask.sizesAdapter, 1);
  std::fprintf(log, "resolutions %s\n", Loaded());
  Find<GetRefreshRatesFn>(shim, "GetRefreshRates")(window, ask.ratesAdapter, ask.width, ask.height,
                                                    ask.ratesThirtyTwoBit);
  std::fprintf(log, "refreshrates %s\n", Loaded());
  std::fprintf(log, "maxaf %u %s\n", Find<GetMaxFn>(shim, "GetMaxAF")(window), Loaded());
  std::fprintf(log, "maxaa %u %s\n", Find<GetMaxFn>(shim, "GetMaxAA")(window), Loaded());
  std::fclose(log);
  return 0;
}
