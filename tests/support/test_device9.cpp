#include "test_support/test_device9.h"

#include <cstring>

#include "test_support/test_window.h"

namespace dvtest {

IDirect3DDevice9* ProgramTestDevice9() {
  static IDirect3DDevice9* device = [] {
    IDirect3DDevice9* made = nullptr;
    char path[MAX_PATH];
    UINT n = GetSystemDirectoryA(path, MAX_PATH);
    if (n == 0 || n + 10 >= MAX_PATH) return made;
    std::strcat(path, "\\d3d9.dll");
    auto create = reinterpret_cast<IDirect3D9*(WINAPI*)(UINT)>(GetProcAddress(LoadLibraryA(path), "Direct3DCreate9"));
    HWND window = OpenTestWindow("test device 9", 0, 0, 64, 64);
    IDirect3D9* d3d = create ? create(D3D_SDK_VERSION) : nullptr;
    if (!d3d || !window) return made;
    D3DPRESENT_PARAMETERS pp = {};
    pp.BackBufferWidth = 64;
    pp.BackBufferHeight = 64;
    pp.BackBufferFormat = D3DFMT_UNKNOWN;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = window;
    pp.Windowed = TRUE;
    if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                 &made)))
      made = nullptr;
    return made;
  }();
  return device;
}

}  // namespace dvtest
