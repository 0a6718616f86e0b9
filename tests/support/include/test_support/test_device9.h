#pragma once
// A windowed HAL Direct3D 9 device on a small window of its own, for the tests that ask the
// platform's D3DX 9 for a second opinion. Only a file that includes the Direct3D 9 headers
// (and not our D3DX 8) can use it.
#include <d3d9.h>

namespace dvtest {
// One 64 x 64 device for the whole program, made at the first call and released when the
// tests end; null when the system runtime or the device is missing.
IDirect3DDevice9* ProgramTestDevice9();
}  // namespace dvtest
