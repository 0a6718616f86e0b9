#pragma once
// The resources the proxy makes for the device of the process: created with it, dropped and
// made again around a Reset, released with it.
#include <d3d8.h>

// The settings' formats, multisampling, flags and (full screen) interval and refresh rate, in
// the caller's own parameters.
void RewritePresentationParameters(D3DPRESENT_PARAMETERS* pp);
// The back-buffer size and `rcpres` as the parameters give them, and the window presented into.
void RecordPresentation(const D3DPRESENT_PARAMETERS& pp, HWND focus);
// The render and stage-0 states the proxy owns, from the settings.
void ApplyOwnedStates(IDirect3DDevice8* device);

// The back buffer and depth surface, and with useVideoMemory the frame textures, the
// fullscreen quad and the software-shader surface, all of the back buffer's size.
void CreateFrameResources();
// Their counterpart; also the references held on the back buffer and the depth surface.
void ReleaseFrameResources();

// Everything the proxy made for the device, the device itself excepted.
void ReleaseDeviceResources();
