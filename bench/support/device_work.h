#pragma once
// Waiting for the device: the runtime records calls and executes them on a worker, so a timing
// that does not wait for them measures the queue.
#include <d3d8.h>

namespace bench {

// Waits until the device has carried out everything queued so far.
void FinishDeviceWork(IDirect3DDevice8* device);

}  // namespace bench
