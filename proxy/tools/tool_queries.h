#pragma once
// What the settings program's queries ask of the open tool device's Direct3D object; each
// back-end answers them with its own runtime.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "tools/display_modes.h"

// The adapter's modes of the selected format (X8R8G8B8 when thirtyTwoBit, else R5G6B5) in
// the adapter's listing order; modes that fail to enumerate are left out.
std::vector<DisplayMode> ToolDisplayModes(UINT adapter, bool thirtyTwoBit);
// The device's maximum anisotropy; false when the capabilities cannot be read.
bool ToolMaxAnisotropy(uint32_t* out);
// Whether adapter 0 (HAL, X8R8G8B8, full-screen) supports multisample type n.
bool ToolSupportsMultisample(unsigned samples);
