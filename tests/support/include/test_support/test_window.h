#pragma once
// What the in-process device tests and benchmarks need before they can make a device: a
// visible top-level window, and the system's Direct3D 8 object. Programs that link the proxy
// cannot call Direct3DCreate8 by name (the proxy defines it), so it comes from the system
// runtime by lookup; no d3d8.dll of ours lies beside the test programs.
#include <windows.h>

struct IDirect3D8;

namespace dvtest {
// A new window of the given client position and size, with the default window procedure.
HWND OpenTestWindow(const char* title, int x, int y, int width, int height, DWORD style = WS_OVERLAPPEDWINDOW);
// Direct3DCreate8 of <system directory>\d3d8.dll; null when the runtime is missing.
IDirect3D8* SystemDirect3D8();
}  // namespace dvtest
