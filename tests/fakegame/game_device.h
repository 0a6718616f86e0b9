#pragma once
// The device the scenario created (null before "device"), for command files that draw.
#include <d3d8.h>

namespace fakegame {
IDirect3DDevice8* GameDevice();
}  // namespace fakegame
