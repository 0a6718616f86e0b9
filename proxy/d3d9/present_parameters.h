#pragma once
// The game's Direct3D 8 presentation parameters as Direct3D 9 takes them, and back: the runtime
// fills in what the game left to it (a windowed back buffer's size and format, the count).
#include "d3d9/d3d8_interfaces.h"

D3DPRESENT_PARAMETERS PresentParameters9(const d3d8::D3DPRESENT_PARAMETERS& params);
void CopyBackPresentParameters(const D3DPRESENT_PARAMETERS& from, d3d8::D3DPRESENT_PARAMETERS* to);
