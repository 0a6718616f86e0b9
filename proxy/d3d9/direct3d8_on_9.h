#pragma once
// The Direct3D object handed to the game in the Direct3D 9 builds: the Direct3D 8 interface on
// top of a Direct3D 9 object. Its own count; adapter queries forwarded with the Direct3D 9
// arguments they need; capabilities from the probed copy; CreateDevice makes a Device8On9.
#include "d3d9/d3d8_interfaces.h"

struct Direct3D8On9 final : d3d8::IDirect3D8 {
  explicit Direct3D8On9(IDirect3D9* real) : real(real) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE RegisterSoftwareDevice(void* initialize) override;
  UINT STDMETHODCALLTYPE GetAdapterCount() override;
  HRESULT STDMETHODCALLTYPE GetAdapterIdentifier(UINT adapter, DWORD flags, d3d8::D3DADAPTER_IDENTIFIER8* id) override;
  UINT STDMETHODCALLTYPE GetAdapterModeCount(UINT adapter) override;
  HRESULT STDMETHODCALLTYPE EnumAdapterModes(UINT adapter, UINT mode, d3d8::D3DDISPLAYMODE* out) override;
  HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT adapter, d3d8::D3DDISPLAYMODE* out) override;
  HRESULT STDMETHODCALLTYPE CheckDeviceType(UINT adapter, d3d8::D3DDEVTYPE type, d3d8::D3DFORMAT displayFormat,
                                            d3d8::D3DFORMAT backBufferFormat, WINBOOL windowed) override;
  HRESULT STDMETHODCALLTYPE CheckDeviceFormat(UINT adapter, d3d8::D3DDEVTYPE type, d3d8::D3DFORMAT adapterFormat,
                                              DWORD usage, d3d8::D3DRESOURCETYPE resourceType,
                                              d3d8::D3DFORMAT checkFormat) override;
  HRESULT STDMETHODCALLTYPE CheckDeviceMultiSampleType(UINT adapter, d3d8::D3DDEVTYPE type, d3d8::D3DFORMAT format,
                                                       WINBOOL windowed, d3d8::D3DMULTISAMPLE_TYPE samples) override;
  HRESULT STDMETHODCALLTYPE CheckDepthStencilMatch(UINT adapter, d3d8::D3DDEVTYPE type, d3d8::D3DFORMAT adapterFormat,
                                                   d3d8::D3DFORMAT targetFormat, d3d8::D3DFORMAT depthFormat) override;
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(UINT adapter, d3d8::D3DDEVTYPE type, d3d8::D3DCAPS8* caps) override;
  HMONITOR STDMETHODCALLTYPE GetAdapterMonitor(UINT adapter) override;
  HRESULT STDMETHODCALLTYPE CreateDevice(UINT adapter, d3d8::D3DDEVTYPE type, HWND focus, DWORD behaviour,
                                         d3d8::D3DPRESENT_PARAMETERS* params,
                                         d3d8::IDirect3DDevice8** out) override;

  IDirect3D9* real;  // owned; released when the wrapper's count reaches 0
  ULONG refCount = 1;
};
