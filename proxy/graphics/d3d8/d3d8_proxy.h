#pragma once
// The Direct3D object handed to the game: forwards to the system runtime's object
// (Direct3DForwarder) except for the slots below.
#include <d3d8.h>

#include "graphics/d3d8/direct3d_forwarder.h"

struct D3D8Proxy final : Direct3DForwarder {
  explicit D3D8Proxy(IDirect3D8* real) : Direct3DForwarder(real) {}

  // slot, and the file that carries it
  ULONG STDMETHODCALLTYPE AddRef() override;   // 1 d3d8_proxy.cpp: its own reference count
  ULONG STDMETHODCALLTYPE Release() override;  // 2 d3d8_proxy.cpp: the real object goes with the last
  HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;  // 8 d3d8_proxy.cpp
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) override;  // 13 d3d8_proxy.cpp
  HRESULT STDMETHODCALLTYPE CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags,
                                         D3DPRESENT_PARAMETERS* parameters,
                                         IDirect3DDevice8** device) override;  // 15 create_device8.cpp

  // `real` is owned: released when the wrapper dies.
  ULONG refCount = 1;
};
