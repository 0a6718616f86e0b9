#pragma once
// The game's Direct3D objects, shared by the command files that drive them.
#include <d3d8.h>

namespace fakegame {
extern IDirect3D8* d3d;
extern IDirect3DDevice8* device;
extern UINT width, height;                // of the back buffer the game asked for
extern IDirect3DSurface8* offscreenTarget;  // the game's 64 x 64 render target, once used
extern IDirect3DSurface8* backBufferTarget; // the game's reference to the back buffer, once used
}  // namespace fakegame
