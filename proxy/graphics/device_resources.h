#pragma once
// The resources the proxy makes for the device of the process: created with it, dropped and
// made again around a Reset, released with it. The device's life as the game's calls reach it
// is in graphics/interceptions.h.
#include "graphics/device_calls.h"

// The back-buffer size and `rcpres` as the parameters give them, and the window presented into.
void RecordPresentation(const D3DPRESENT_PARAMETERS& pp, HWND focus);
// The render and stage-0 states the proxy owns, from the settings.
void ApplyOwnedStates();

// The back buffer and depth surface, and with useVideoMemory the frame textures, the
// fullscreen quad and the software-shader surface, all of the back buffer's size.
void CreateFrameResources();
// Their counterpart; also the references held on the back buffer and the depth surface.
void ReleaseFrameResources();
