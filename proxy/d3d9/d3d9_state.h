#pragma once
// Chief header of the Direct3D 9 back-end: the process-wide state the translation layer and,
// above it, the graphics features share.
#include "d3d9/d3d8_interfaces.h"

struct Device8On9;

// The Direct3D 8 capabilities probed at start-up; every capability query the game makes is
// answered from this copy.
extern d3d8::D3DCAPS8 d3d8Caps;
// The device of the last successful CreateDevice; null once its wrapper is gone. The features
// work on it; each wrapper forwards to its own device.
extern IDirect3DDevice9* realDevice;
// The wrapper of that device, which the resource wrappers' GetDevice hands out.
extern Device8On9* gameDevice;

// Ends the game with the message that the call has no Direct3D 9 form here.
[[noreturn]] void RaiseUnwrapped();
