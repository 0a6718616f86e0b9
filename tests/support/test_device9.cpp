#include "test_support/test_device9.h"

#include <gtest/gtest.h>

#include <cstring>

#include "test_support/test_window.h"

namespace dvtest {

namespace {

struct ProgramDevice9 {
  HWND window = nullptr;
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  bool tried = false;
};
ProgramDevice9 program;

// The device goes before the program ends: left to the process's exit, its runtime's own
// thread may still be at work when the exit kills it, and the exit's clean-up then waits for
// a lock that thread held.
class ProgramDevice9Environment : public ::testing::Environment {
 public:
  void TearDown() override {
    if (program.device) program.device->Release();
    if (program.d3d) program.d3d->Release();
    if (program.window) DestroyWindow(program.window);
    program = ProgramDevice9{};
    program.tried = true;  // a late caller gets no device rather than a new one
  }
};
::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ProgramDevice9Environment);

}  // namespace

IDirect3DDevice9* ProgramTestDevice9() {
  if (program.tried) return program.device;
  program.tried = true;
  char path[MAX_PATH];
  UINT n = GetSystemDirectoryA(path, MAX_PATH);
  if (n == 0 || n + 10 >= MAX_PATH) return nullptr;
  std::strcat(path, "\\d3d9.dll");
  auto create = reinterpret_cast<IDirect3D9*(WINAPI*)(UINT)>(GetProcAddress(LoadLibraryA(path), "Direct3DCreate9"));
  program.window = OpenTestWindow("test device 9", 0, 0, 64, 64);
  program.d3d = create ? create(D3D_SDK_VERSION) : nullptr;
  if (!program.d3d || !program.window) return nullptr;
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 64;
  pp.BackBufferHeight = 64;
  pp.BackBufferFormat = D3DFMT_UNKNOWN;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = program.window;
  pp.Windowed = TRUE;
  if (FAILED(program.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, program.window,
                                       D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &program.device)))
    program.device = nullptr;
  return program.device;
}

}  // namespace dvtest
