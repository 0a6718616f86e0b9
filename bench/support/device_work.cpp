/*
 * Sets up presentation for a windowed device and drains the two queues a benchmark meets, the
 * device's and the window's.
 */
#include "support/device_work.h"

namespace bench {

D3DPRESENT_PARAMETERS WindowedGameParameters(HWND window, UINT width, UINT height) {
  // Fields not set below stay zero, which means no multisampling and the default presentation
  // interval.
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = width;
  pp.BackBufferHeight = height;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D24X8;
  return pp;
}

// Reading back one pixel of the back buffer cannot finish before every draw into it has.
void FinishDeviceWork(IDirect3DDevice8* device) {
  IDirect3DSurface8* back = nullptr;
  if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) || !back) return;
  RECT one{0, 0, 1, 1};
  D3DLOCKED_RECT lr{};
  if (SUCCEEDED(back->LockRect(&lr, &one, D3DLOCK_READONLY))) back->UnlockRect();
  // GetBackBuffer added a reference; keeping it would make a later device Reset fail.
  back->Release();
}

void PumpMessages() {
  // The null window takes in all windows of the calling thread; an empty queue ends the loop
  // without blocking.
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

}  // namespace bench
