#pragma once
// Chief header of the Direct3D 9 back-end: the process-wide state of the translation layer.
// The device of the process, `realDevice`, is the graphics features' (graphics/graphics_state.h).
#include "d3d9/d3d8_interfaces.h"
#include "graphics/graphics_state.h"

struct Device8On9;

// The Direct3D 8 capabilities probed at start-up; every capability query the game makes is
// answered from this copy.
extern d3d8::D3DCAPS8 d3d8Caps;
// The wrapper of that device, which the resource wrappers' GetDevice hands out.
extern Device8On9* gameDevice;

// Ends the game with the message that the call has no Direct3D 9 form here.
[[noreturn]] void RaiseUnwrapped();
