#include "support/device_work.h"

namespace bench {

// Reading back one pixel of the back buffer cannot finish before every draw into it has.
void FinishDeviceWork(IDirect3DDevice8* device) {
  IDirect3DSurface8* back = nullptr;
  if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) || !back) return;
  RECT one{0, 0, 1, 1};
  D3DLOCKED_RECT lr{};
  if (SUCCEEDED(back->LockRect(&lr, &one, D3DLOCK_READONLY))) back->UnlockRect();
  back->Release();
}

}  // namespace bench
