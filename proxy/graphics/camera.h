#pragma once
// The camera: zoom, screen rotation and sway applied to the game's view and projection, and
// the capture of the first world scene's camera for shaders and distant land.
#include "graphics/device_calls.h"

// The game's non-world view (menus, the map): axis-aligned, _42 either 0 or -600.
bool IsSpecialView(const D3DMATRIX& m);
// eyePos as the last captured view puts it; a view the game set since it was last read is
// worked out now. Read eyePos through this.
const D3DXVECTOR4& CurrentEyePos();
// Works out a view still waiting (see CurrentEyePos).
void SettleEyePosition();
// Wraps screenAngle into 0..2pi and rebuilds rotationMatrix from it.
void UpdateRotation();
