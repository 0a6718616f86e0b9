/*
 * Gives the video renderer one system-memory surface and copies presented frames from it into a
 * managed texture. AdviseNotify has to come first, since InitializeDevice fails without a notify
 * interface; InitializeDevice then makes both textures. PresentImage merely raises a flag, and the
 * next CopyPresentedFrame lowers it and does the copying. The surface pointers change only under
 * `lock`, while the flag and the reference count use interlocked operations.
 */
#include "d3d9/frame_allocator.h"

#include <cstring>

#include "graphics/graphics_state.h"

namespace {

// Takes the pointer by reference and nulls it, so a repeated cleanup does nothing.
template <class T>
void ReleaseOnce(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// Holds the section for a scope, so each early return leaves it too.
class Locked {
 public:
  explicit Locked(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
  ~Locked() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION& section_;
};

}  // namespace

FrameAllocator::FrameAllocator() { InitializeCriticalSection(&lock); }
FrameAllocator::~FrameAllocator() { DeleteCriticalSection(&lock); }

HRESULT STDMETHODCALLTYPE FrameAllocator::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IVMRSurfaceAllocator9) {
    *out = static_cast<IVMRSurfaceAllocator9*>(this);
  } else if (riid == IID_IVMRImagePresenter9) {
    *out = static_cast<IVMRImagePresenter9*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE FrameAllocator::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refCount)); }

ULONG STDMETHODCALLTYPE FrameAllocator::Release() {
  // The result is kept in `left` because refCount may change on another thread once this one has
  // given up its reference.
  const LONG left = InterlockedDecrement(&refCount);
  if (left != 0) return static_cast<ULONG>(left);
  // Needs the critical section, which the destructor deletes, so it must run before the delete.
  TerminateDevice(0);
  ReleaseOnce(notify);
  delete this;
  return 0;
}

HRESULT STDMETHODCALLTYPE FrameAllocator::InitializeDevice(DWORD_PTR, VMR9AllocationInfo* info, DWORD* buffers) {
  if (!info || !buffers || !notify || !realDevice) return E_POINTER;
  IDirect3D9* d3d = nullptr;
  HMONITOR monitor = nullptr;
  if (SUCCEEDED(realDevice->GetDirect3D(&d3d)) && d3d) {
    monitor = d3d->GetAdapterMonitor(D3DADAPTER_DEFAULT);
    d3d->Release();
  }
  HRESULT hr = notify->SetD3DDevice(realDevice, monitor);
  if (FAILED(hr)) return hr;
  Locked guard(lock);
  // A repeated InitializeDevice would otherwise overwrite the old pointers and leak their
  // references.
  ReleaseSurfaces();
  // The surface must belong to a texture, or the GetContainer call below could not find one;
  // system memory lets CopyPresentedFrame lock it for reading.
  info->dwFlags |= VMR9AllocFlag_TextureSurface;
  info->Pool = D3DPOOL_SYSTEMMEM;
  // One surface is all this allocator holds.
  *buffers = 1;
  hr = notify->AllocateSurfaceHelper(info, buffers, &videoSurface);
  if (FAILED(hr)) return hr;
  hr = videoSurface ? videoSurface->GetContainer(IID_IDirect3DTexture9, reinterpret_cast<void**>(&container))
                    : E_FAIL;
  if (SUCCEEDED(hr)) {
    hr = realDevice->CreateTexture(info->dwWidth, info->dwHeight, 1, 0, info->Format, D3DPOOL_MANAGED, &drawn,
                                   nullptr);
  }
  if (FAILED(hr)) {
    // Undoes a half-made set, so `container` and `drawn` are either both present or both null.
    ReleaseSurfaces();
    return hr;
  }
  height = info->dwHeight;
  return S_OK;
}

// The caller must hold `lock`.
void FrameAllocator::ReleaseSurfaces() {
  ReleaseOnce(container);
  ReleaseOnce(videoSurface);
  ReleaseOnce(drawn);
}

HRESULT STDMETHODCALLTYPE FrameAllocator::TerminateDevice(DWORD_PTR) {
  Locked guard(lock);
  ReleaseSurfaces();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FrameAllocator::GetSurface(DWORD_PTR, DWORD index, DWORD, IDirect3DSurface9** surface) {
  if (!surface) return E_POINTER;
  Locked guard(lock);
  if (index != 0 || !videoSurface) return E_FAIL;
  videoSurface->AddRef();
  *surface = videoSurface;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FrameAllocator::AdviseNotify(IVMRSurfaceAllocatorNotify9* allocatorNotify) {
  if (!allocatorNotify) return E_POINTER;
  // Add before release: if the same interface is advised twice, releasing first could destroy it.
  allocatorNotify->AddRef();
  ReleaseOnce(notify);
  notify = allocatorNotify;
  return S_OK;
}

void FrameAllocator::Detach() {
  IVMRSurfaceAllocatorNotify9* was = nullptr;
  {
    Locked guard(lock);
    ReleaseSurfaces();
    was = notify;
    notify = nullptr;
  }
  // Released after the lock is left, so no renderer code run by this release executes while this
  // thread holds the section.
  if (was) was->Release();
}

HRESULT STDMETHODCALLTYPE FrameAllocator::StartPresenting(DWORD_PTR) { return S_OK; }
HRESULT STDMETHODCALLTYPE FrameAllocator::StopPresenting(DWORD_PTR) { return S_OK; }

HRESULT STDMETHODCALLTYPE FrameAllocator::PresentImage(DWORD_PTR, VMR9PresentationInfo*) {
  InterlockedExchange(&framePresented, 1);
  return S_OK;
}

IDirect3DTexture9* FrameAllocator::DrawnTexture() {
  Locked guard(lock);
  // The reference is taken under the lock, so the renderer's thread cannot free the texture
  // between the read and the AddRef.
  if (drawn) drawn->AddRef();
  return drawn;
}

void FrameAllocator::CopyPresentedFrame() {
  // Reads and clears the flag in one step. Two presents before this call give one copy; a present
  // during the copy raises the flag again for the next call. If a lock below fails, the frame is
  // skipped, as the flag is already down.
  if (InterlockedExchange(&framePresented, 0) == 0) return;
  Locked guard(lock);
  if (!container || !drawn) return;
  D3DLOCKED_RECT from{}, to{};
  if (FAILED(container->LockRect(0, &from, nullptr, D3DLOCK_READONLY))) return;
  if (SUCCEEDED(drawn->LockRect(0, &to, nullptr, 0))) {
    // The two textures may pad their rows differently. With pitches of 2560 and 2624, each row
    // copies 2560 bytes while source and destination advance by their own pitch.
    const UINT row = static_cast<UINT>(from.Pitch < to.Pitch ? from.Pitch : to.Pitch);
    for (UINT y = 0; y < height; ++y) {
      std::memcpy(static_cast<BYTE*>(to.pBits) + y * to.Pitch, static_cast<const BYTE*>(from.pBits) + y * from.Pitch,
                  row);
    }
    drawn->UnlockRect(0);
  }
  container->UnlockRect(0);
}
