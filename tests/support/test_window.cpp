/*
 * Opens visible test windows and makes a Direct3D 8 object from the system directory's own
 * runtime.
 */
#include "test_support/test_window.h"

#include <d3d8.h>

#include <cstring>

namespace dvtest {

HWND OpenTestWindow(const char* title, int x, int y, int width, int height, DWORD style) {
  static const char* kClass = "DuskvaleTestWindow";
  // The class is registered once, at the first window; a second registration of the name would
  // fail.
  static bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowA(kClass, title, style | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                       GetModuleHandleA(nullptr), nullptr);
}

IDirect3D8* SystemDirect3D8() {
  char path[MAX_PATH];
  UINT n = GetSystemDirectoryA(path, MAX_PATH);
  // "\d3d8.dll" and its terminator take 10 characters, which must still fit in path.
  if (n == 0 || n + 10 >= MAX_PATH) return nullptr;
  std::strcat(path, "\\d3d8.dll");
  HMODULE system = LoadLibraryA(path);
  auto create = reinterpret_cast<IDirect3D8*(WINAPI*)(UINT)>(GetProcAddress(system, "Direct3DCreate8"));
  return create ? create(D3D_SDK_VERSION) : nullptr;
}

}  // namespace dvtest
