#pragma once
// Waiting for the device: the runtime records calls and executes them on a worker, so a timing
// that does not wait for them measures the queue.
#include <windows.h>

#include <d3d8.h>

namespace bench {

// The game's kind of presentation: a windowed back buffer of the given size with a depth buffer.
D3DPRESENT_PARAMETERS WindowedGameParameters(HWND window, UINT width, UINT height);
// Waits until the device has carried out everything queued so far.
void FinishDeviceWork(IDirect3DDevice8* device);
void PumpMessages();

}  // namespace bench
