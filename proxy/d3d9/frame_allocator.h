#pragma once
// The video renderer's surfaces and presenter, for a video played into a texture: the renderer
// decodes each frame into a system-memory texture surface of ours and tells us to present it.
// It does so on its own thread while the game renders on another, and the game's device is
// multithreaded only on request, so the frame reaches the texture the game draws on the
// game's own thread, at its next Present (CopyPresentedFrame). That texture is a managed one:
// it lives through the device's Resets as the game's own textures do.
#include <windows.h>

#include <d3d9.h>
#include <dshow.h>
#include <vmr9.h>

class FrameAllocator final : public IVMRSurfaceAllocator9, public IVMRImagePresenter9 {
 public:
  FrameAllocator();
  ~FrameAllocator();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE InitializeDevice(DWORD_PTR id, VMR9AllocationInfo* info, DWORD* buffers) override;
  HRESULT STDMETHODCALLTYPE TerminateDevice(DWORD_PTR id) override;
  HRESULT STDMETHODCALLTYPE GetSurface(DWORD_PTR id, DWORD index, DWORD flags, IDirect3DSurface9** surface) override;
  HRESULT STDMETHODCALLTYPE AdviseNotify(IVMRSurfaceAllocatorNotify9* notify) override;

  HRESULT STDMETHODCALLTYPE StartPresenting(DWORD_PTR id) override;
  HRESULT STDMETHODCALLTYPE StopPresenting(DWORD_PTR id) override;
  HRESULT STDMETHODCALLTYPE PresentImage(DWORD_PTR id, VMR9PresentationInfo* info) override;

  // The texture the game draws, with a reference for the caller; null before the renderer
  // has asked for its surfaces.
  IDirect3DTexture9* DrawnTexture();
  // On the game's thread: the last presented frame into the drawn texture, if one is new.
  void CopyPresentedFrame();
  // Lets go of the renderer and the surfaces. The renderer holds this allocator and this
  // allocator the renderer's notify interface: the graph is freed only once that ring is cut.
  void Detach();

 private:
  void ReleaseSurfaces();

  LONG refCount = 1;
  CRITICAL_SECTION lock;  // the surfaces, between the renderer's thread and the game's
  IVMRSurfaceAllocatorNotify9* notify = nullptr;
  IDirect3DSurface9* videoSurface = nullptr;
  IDirect3DTexture9* container = nullptr;  // the video surface's texture
  IDirect3DTexture9* drawn = nullptr;
  UINT height = 0;
  volatile LONG framePresented = 0;
};
