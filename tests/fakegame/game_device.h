#pragma once
// The device and Direct3D object the scenario's "create8" and "device" commands made, for
// command files that act on them.
#include <d3d8.h>

namespace fakegame {
IDirect3D8* GameDirect3D();
IDirect3DDevice8* GameDevice();
}  // namespace fakegame
