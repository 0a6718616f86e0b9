#pragma once
// The tool device: a short-lived 512 x 512 windowed device, without a depth buffer, on a
// window of the settings program, made with the system runtime of the build's back-end. The
// query exports open and close it within one call; a distant-land generation run or a
// shader preview keeps it open across calls.
//
// In the Direct3D 8 builds the open device is `realDevice` and its back buffer
// `deviceResources.backBuffer` (graphics/graphics_state.h), as the game's device is in the
// game; the two never meet, since the exports run in the settings program's process.
#include <windows.h>

// 0 when the device is open; 1 when the system runtime or its entry point is missing; 2
// when the runtime made no Direct3D object; otherwise the failing CreateDevice result.
// Nothing stays open after a failure.
HRESULT CreateToolDevice(HWND window);
// Releases the back buffer, the device and the Direct3D object, and in the Direct3D 8 builds
// unloads the system runtime unless KeepToolRuntimeLoaded was called; safe when nothing is
// open.
void ReleaseToolDevice();
bool ToolDeviceOpen();
// Direct3D 8 builds: the settings program holds something made on the tool device (a
// texture, and the device it keeps alive), whose code lives in the runtime; the runtime
// then stays loaded for the life of the process.
void KeepToolRuntimeLoaded();

constexpr HRESULT kToolRuntimeMissing = 1;
constexpr HRESULT kToolNoDirect3D = 2;
constexpr UINT kToolDeviceSize = 512;
