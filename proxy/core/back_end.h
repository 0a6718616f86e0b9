#pragma once
// What differs between the Direct3D 8 and Direct3D 9 back-ends at the entry point. Each
// back-end's folder defines these (graphics/ for Direct3D 8, d3d9/ for Direct3D 9).
#include "core/core_state.h"

// Creates the object handed to the game once the settings accept the caller; null when the
// wrapper cannot be made.
IDirect3D8* WrapDirect3D(Direct3DCreate8Fn realCreate, UINT sdkVersion);
// Zeroes the back-end's state (part of ResetProxyState).
void ResetBackEndState();
// With markerTextures on, once per game process: the game's file-open hook.
void InstallMarkerFileHook();
