#pragma once
// What the system runtime's devices do while a d3d8.dll of ours works in this process: the
// tool device is the library's own, so the test watches it from the runtime's side. The
// runtime's interface tables are shared by all its objects; patching them once shows every
// device made after, however it was made.
#include <d3d8.h>

#include <cstdint>
#include <vector>

namespace devicewatch {

// Patches the Direct3D 8 runtime's CreateDevice, Release and Present. False without it.
bool Install();
// The same on the Direct3D 9 runtime (device_watch9.cpp), for the builds whose tool device is
// a Direct3D 9 one; both count into one record.
bool Install9();
// While set, the runtime refuses to make devices, as it does on a machine without one.
void RefuseDevices(bool refuse);
// Devices made and not yet destroyed.
int OpenDevices();
int Presents();
// The back buffer as it was handed to the last Present, 0x00RRGGBB, and its size.
const std::vector<uint32_t>& LastFrame();
uint32_t LastFrameWidth();
uint32_t Pixel(uint32_t x, uint32_t y);

}  // namespace devicewatch
