#pragma once
// The device handed to the game in the Direct3D 8 builds. Every operation calls the same
// operation of the device it wraps (DeviceForwarder) unless it is intercepted. The intercepted
// slots are in device_interceptions8.cpp (AddRef, Release and GetDirect3D in
// device_lifetime.cpp); each goes into a feature of graphics/interceptions.h, whose file is
// named beside the slot below. The device of the process (`realDevice`) is the one wrapped
// last; a wrapper whose device is no longer that one (the game made another while it still
// held this one) only forwards.
#include <d3d8.h>

#include "graphics/d3d8/device_forwarder.h"
#include "graphics/graphics_state.h"

struct D3D8Proxy;

struct DeviceProxy final : DeviceForwarder {
  DeviceProxy(D3D8Proxy* owner, IDirect3DDevice8* real) : DeviceForwarder(real), owner(owner) {}
  // The interceptions act for the device of the process only. Asked at every call, so inline.
  bool Current() const { return real && real == realDevice; }

  // slot, and the file that carries it (d3d8/ for the lifetime, graphics/ for the features)
  ULONG STDMETHODCALLTYPE AddRef() override;                                         // 1 device_lifetime.cpp
  ULONG STDMETHODCALLTYPE Release() override;                                        // 2 device_lifetime.cpp
  HRESULT STDMETHODCALLTYPE GetDirect3D(IDirect3D8** direct3D) override;             // 6 device_lifetime.cpp
  HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* parameters) override;       // 14 device_reset.cpp, device_resources.cpp
  HRESULT STDMETHODCALLTYPE Present(const RECT* source, const RECT* dest, HWND window,
                                    const RGNDATA* dirty) override;                  // 15 present.cpp
  HRESULT STDMETHODCALLTYPE CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                          D3DPOOL pool, IDirect3DTexture8** texture) override;  // 20 marker_interceptions.cpp
  HRESULT STDMETHODCALLTYPE SetRenderTarget(IDirect3DSurface8* target,
                                            IDirect3DSurface8* depth) override;      // 31 render_states.cpp
  HRESULT STDMETHODCALLTYPE BeginScene() override;                                   // 34 scenes.cpp
  HRESULT STDMETHODCALLTYPE EndScene() override;                                     // 35 scenes.cpp
  HRESULT STDMETHODCALLTYPE Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                                  DWORD stencil) override;                           // 36 scenes.cpp
  HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) override;  // 37 camera.cpp
  HRESULT STDMETHODCALLTYPE SetMaterial(const D3DMATERIAL8* material) override;      // 42 render_states.cpp
  HRESULT STDMETHODCALLTYPE SetLight(DWORD index, const D3DLIGHT8* light) override;  // 44 lights.cpp
  HRESULT STDMETHODCALLTYPE LightEnable(DWORD index, WINBOOL enable) override;       // 46 lights.cpp
  HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;  // 50 render_states.cpp
  HRESULT STDMETHODCALLTYPE BeginStateBlock() override;                              // 52 lights.cpp
  HRESULT STDMETHODCALLTYPE EndStateBlock(DWORD* token) override;                    // 53 lights.cpp
  HRESULT STDMETHODCALLTYPE ApplyStateBlock(DWORD token) override;                   // 54 lights.cpp
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) override;  // 61 scenes.cpp
  HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                                 DWORD value) override;              // 63 render_states.cpp
  HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override;  // 70 marker_interceptions.cpp
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices, UINT start,
                                                 UINT count) override;               // 71 marker_interceptions.cpp
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data,
                                            UINT stride) override;                   // 72 marker_interceptions.cpp
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices, UINT count,
                                                   const void* indices, D3DFORMAT indexFormat, const void* data,
                                                   UINT stride) override;            // 73 marker_interceptions.cpp
  HRESULT STDMETHODCALLTYPE CreatePixelShader(const DWORD* code, DWORD* shader) override;  // 87 scenes.cpp

  // `real` holds one reference of the wrapped device, given back by the final Release.
  D3D8Proxy* owner;  // returned by GetDirect3D; counted, as a device counts its Direct3D object
  ULONG refCount = 1;
};
