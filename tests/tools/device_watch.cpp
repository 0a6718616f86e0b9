/*
 * Counts the devices the Direct3D 8 runtime makes and destroys, and keeps the pixels of the last
 * presented frame. Install swaps CreateDevice in the runtime's interface table; the first device
 * made through it then has its Release and Present swapped too. The replacements do their
 * bookkeeping and pass the call on to the saved originals. The counters and the frame are shared
 * with the Direct3D 9 half, so Install has to run before the devices that are to be counted.
 */
#include "device_watch.h"

#include "device_watch_state.h"
#include "test_support/test_window.h"

namespace devicewatch {

int created, destroyed, presents;
bool refusing;
std::vector<uint32_t> frame;
uint32_t frameWidth;

namespace {

// Slots of the interface tables, in declaration order.
constexpr int kCreateDeviceSlot = 15;  // IDirect3D8
// Release is the third IUnknown method, after QueryInterface and AddRef.
constexpr int kReleaseSlot = 2;
constexpr int kPresentSlot = 15;  // IDirect3DDevice8

using CreateDeviceFn = HRESULT(WINAPI*)(IDirect3D8*, UINT, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*,
                                        IDirect3DDevice8**);
using ReleaseFn = ULONG(WINAPI*)(IDirect3DDevice8*);
using PresentFn = HRESULT(WINAPI*)(IDirect3DDevice8*, const RECT*, const RECT*, HWND, const RGNDATA*);

// The originals. Null means not patched yet, which both patching places test.
CreateDeviceFn realCreateDevice;
ReleaseFn realRelease;
PresentFn realPresent;

void** Table(void* object) { return *static_cast<void***>(object); }

// Swaps one table entry and returns the old one. The table's page may be read-only, so it is made
// writable for the swap and then given its former protection back.
template <class Fn>
Fn Patch(void* object, int slot, Fn replacement) {
  void** entry = Table(object) + slot;
  DWORD old = 0;
  VirtualProtect(entry, sizeof(void*), PAGE_EXECUTE_READWRITE, &old);
  Fn original = reinterpret_cast<Fn>(*entry);
  *entry = reinterpret_cast<void*>(replacement);
  VirtualProtect(entry, sizeof(void*), old, &old);
  return original;
}

ULONG WINAPI WatchedRelease(IDirect3DDevice8* self) {
  const ULONG left = realRelease(self);
  // A count of 0 is the last reference going, the one moment the device is destroyed.
  if (left == 0) ++destroyed;
  return left;
}

void Capture(IDirect3DDevice8* self) {
  // Emptied first, so a capture that fails leaves no frame rather than the previous one.
  frame.clear();
  frameWidth = 0;
  IDirect3DSurface8* back = nullptr;
  if (FAILED(self->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) || !back) return;
  D3DSURFACE_DESC desc{};
  back->GetDesc(&desc);
  IDirect3DSurface8* copy = nullptr;
  // An image surface can be locked even where the back buffer was not made lockable. CopyRects
  // converts no formats, so both must be X8R8G8B8.
  if (SUCCEEDED(self->CreateImageSurface(desc.Width, desc.Height, D3DFMT_X8R8G8B8, &copy)) && copy) {
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(self->CopyRects(back, nullptr, 0, copy, nullptr)) &&
        SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
      frameWidth = desc.Width;
      frame.resize(size_t(desc.Width) * desc.Height);
      for (UINT y = 0; y < desc.Height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
        for (UINT x = 0; x < desc.Width; ++x) frame[size_t(y) * desc.Width + x] = row[x] & 0xFFFFFF;
      }
      copy->UnlockRect();
    }
    copy->Release();
  }
  back->Release();
}

HRESULT WINAPI WatchedPresent(IDirect3DDevice8* self, const RECT* source, const RECT* dest, HWND window,
                              const RGNDATA* dirty) {
  ++presents;
  // Before the real call, because a discarding swap leaves the back buffer undefined after it.
  Capture(self);
  return realPresent(self, source, dest, window, dirty);
}

HRESULT WINAPI WatchedCreateDevice(IDirect3D8* self, UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags,
                                   D3DPRESENT_PARAMETERS* pp, IDirect3DDevice8** out) {
  if (refusing) {
    if (out) *out = nullptr;
    return D3DERR_NOTAVAILABLE;
  }
  const HRESULT hr = realCreateDevice(self, adapter, type, focus, flags, pp, out);
  if (SUCCEEDED(hr) && out && *out) {
    ++created;
    // Patching twice would save WatchedRelease as its own original, and it would call itself
    // without end.
    if (!realRelease) {
      realRelease = Patch(*out, kReleaseSlot, &WatchedRelease);
      realPresent = Patch(*out, kPresentSlot, &WatchedPresent);
    }
  }
  return hr;
}

}  // namespace

bool Install() {
  if (realCreateDevice) return true;
  IDirect3D8* d3d = dvtest::SystemDirect3D8();
  if (!d3d) return false;
  realCreateDevice = Patch(d3d, kCreateDeviceSlot, &WatchedCreateDevice);
  // The patch outlives this object, since the table belongs to the runtime.
  d3d->Release();
  return true;
}

void RefuseDevices(bool refuse) { refusing = refuse; }
int OpenDevices() { return created - destroyed; }
int Presents() { return presents; }
const std::vector<uint32_t>& LastFrame() { return frame; }
uint32_t LastFrameWidth() { return frameWidth; }
uint32_t Pixel(uint32_t x, uint32_t y) {
  const size_t i = size_t(y) * frameWidth + x;
  // The column is checked by itself, as x past the width would land in the next row.
  return frameWidth && x < frameWidth && i < frame.size() ? frame[i] : 0xDEADBEEF;
}

}  // namespace devicewatch
