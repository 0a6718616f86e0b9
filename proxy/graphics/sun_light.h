#pragma once
// The game's sun (light 6) as shaders and distant land see it.
#include "graphics/device_calls.h"

// sunVec as the last captured sun puts it: a sun the game set since it was last read is
// normalised now. Read sunVec through this.
const D3DXVECTOR4& CurrentSunVec();
