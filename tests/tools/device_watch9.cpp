// The device watch on the system's Direct3D 9 runtime, whose devices the Direct3D 9 builds'
// tool device is one of.
#include <windows.h>

#include <d3d9.h>

#include <cstring>

#include "device_watch_state.h"

namespace devicewatch {
namespace {

// One above the Direct3D 8 slot, as IDirect3D9 adds CheckDeviceFormatConversion before it.
constexpr int kCreateDeviceSlot = 16;  // IDirect3D9
constexpr int kReleaseSlot = 2;
// Two above the Direct3D 8 slot, as GetSwapChain and GetNumberOfSwapChains come before it.
constexpr int kPresentSlot = 17;  // IDirect3DDevice9

using CreateDeviceFn = HRESULT(WINAPI*)(IDirect3D9*, UINT, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*,
                                        IDirect3DDevice9**);
using ReleaseFn = ULONG(WINAPI*)(IDirect3DDevice9*);
using PresentFn = HRESULT(WINAPI*)(IDirect3DDevice9*, const RECT*, const RECT*, HWND, const RGNDATA*);

// This half's own originals, apart from those of the Direct3D 8 half with the same names: the two
// runtimes have separate tables and are patched independently. Null means not patched yet.
CreateDeviceFn realCreateDevice;
ReleaseFn realRelease;
PresentFn realPresent;

// Returns the entry that was there, which the replacement needs to pass calls on. The page is made
// writable just for the swap.
template <class Fn>
Fn Patch(void* object, int slot, Fn replacement) {
  void** entry = *static_cast<void***>(object) + slot;
  DWORD old = 0;
  VirtualProtect(entry, sizeof(void*), PAGE_EXECUTE_READWRITE, &old);
  Fn original = reinterpret_cast<Fn>(*entry);
  *entry = reinterpret_cast<void*>(replacement);
  VirtualProtect(entry, sizeof(void*), old, &old);
  return original;
}

ULONG WINAPI WatchedRelease(IDirect3DDevice9* self) {
  const ULONG left = realRelease(self);
  // Goes into the same count as the Direct3D 8 devices, so OpenDevices covers both runtimes.
  if (left == 0) ++destroyed;
  return left;
}

void Capture(IDirect3DDevice9* self) {
  // The frame is shared as well: a Present on either runtime replaces it, and a failed capture
  // leaves it empty.
  frame.clear();
  frameWidth = 0;
  IDirect3DSurface9* back = nullptr;
  if (FAILED(self->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back)) || !back) return;
  D3DSURFACE_DESC desc{};
  back->GetDesc(&desc);
  IDirect3DSurface9* copy = nullptr;
  // GetRenderTargetData copies from video to system memory without conversion, so the copy takes
  // the back buffer's own size and format and lies in the system memory pool.
  if (SUCCEEDED(self->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                  nullptr)) &&
      copy) {
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(self->GetRenderTargetData(back, copy)) && SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
      frameWidth = desc.Width;
      frame.resize(size_t(desc.Width) * desc.Height);
      for (UINT y = 0; y < desc.Height; ++y) {
        // Rows are Pitch bytes apart, which can be more than the pixels need; the frame itself is
        // packed without gaps.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
        for (UINT x = 0; x < desc.Width; ++x) frame[size_t(y) * desc.Width + x] = row[x] & 0xFFFFFF;
      }
      copy->UnlockRect();
    }
    copy->Release();
  }
  back->Release();
}

HRESULT WINAPI WatchedPresent(IDirect3DDevice9* self, const RECT* source, const RECT* dest, HWND window,
                              const RGNDATA* dirty) {
  ++presents;
  // Taken before the real Present, after which a discarded back buffer has no defined content.
  Capture(self);
  return realPresent(self, source, dest, window, dirty);
}

HRESULT WINAPI WatchedCreateDevice(IDirect3D9* self, UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags,
                                   D3DPRESENT_PARAMETERS* pp, IDirect3DDevice9** out) {
  // The flag is shared, so one RefuseDevices call holds for both runtimes. The out pointer is
  // cleared as well, so the caller is not left with a stale device.
  if (refusing) {
    if (out) *out = nullptr;
    return D3DERR_NOTAVAILABLE;
  }
  const HRESULT hr = realCreateDevice(self, adapter, type, focus, flags, pp, out);
  if (SUCCEEDED(hr) && out && *out) {
    ++created;
    // Done at the first device alone. A second pass would read WatchedRelease back as the original
    // and make it call itself.
    if (!realRelease) {
      realRelease = Patch(*out, kReleaseSlot, &WatchedRelease);
      realPresent = Patch(*out, kPresentSlot, &WatchedPresent);
    }
  }
  return hr;
}

}  // namespace

// Declared in device_watch.h, whose runtime headers this file may not see.
bool Install9() {
  // A repeated call changes nothing; patching again would save the replacement as the original.
  if (realCreateDevice) return true;
  char path[MAX_PATH];
  UINT n = GetSystemDirectoryA(path, MAX_PATH);
  // The file name adds 9 characters and a terminator to the n already there.
  if (n == 0 || n + 10 >= MAX_PATH) return false;
  std::strcat(path, "\\d3d9.dll");
  auto create = reinterpret_cast<IDirect3D9*(WINAPI*)(UINT)>(GetProcAddress(LoadLibraryA(path), "Direct3DCreate9"));
  IDirect3D9* d3d = create ? create(D3D_SDK_VERSION) : nullptr;
  if (!d3d) return false;
  realCreateDevice = Patch(d3d, kCreateDeviceSlot, &WatchedCreateDevice);
  // The object served to reach the table; the patch stays in the runtime's table after it is gone.
  d3d->Release();
  return true;
}

}  // namespace devicewatch
