#pragma once
// The scene brightness the effects receive as "HDR": measured at the centre of the finished
// frame and followed by an adapted value, in the Direct3D 9 builds. The Direct3D 8 builds
// measure nothing, and the vector stays all zero there.
#include <windows.h>

// Present, first of all, while hdrVariable is on; `now` is the tick count in milliseconds.
void RunHdrStep(DWORD now);
// The measuring surfaces belong to the device: given up with it and around a Reset.
void ReleaseHdrSurfaces();
