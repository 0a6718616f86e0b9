/*
 * Only the methods overridden below leave a record; any other device call is left to the
 * DeviceForwarder base and does not show up in the list. To watch a further method, override it
 * here, push its line and forward to the real device as the others do.
 */
#pragma once
// A device that forwards every call to a real device and records the calls the interception
// tests look at ("LightEnable 5 1", "SetRenderState 28 0x1", ...).
#include <d3d8.h>

#include <string>
#include <vector>

#include "graphics/d3d8/device_forwarder.h"

struct RecordingDevice : DeviceForwarder {
  explicit RecordingDevice(IDirect3DDevice8* inner) : DeviceForwarder(inner) {}

  HRESULT STDMETHODCALLTYPE Present(const RECT* source, const RECT* dest, HWND window, const RGNDATA* dirty) override;
  HRESULT STDMETHODCALLTYPE SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth) override;
  HRESULT STDMETHODCALLTYPE BeginScene() override;
  HRESULT STDMETHODCALLTYPE EndScene() override;
  HRESULT STDMETHODCALLTYPE Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                                  DWORD stencil) override;
  HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) override;
  HRESULT STDMETHODCALLTYPE SetMaterial(const D3DMATERIAL8* material) override;
  HRESULT STDMETHODCALLTYPE SetLight(DWORD index, const D3DLIGHT8* light) override;
  HRESULT STDMETHODCALLTYPE LightEnable(DWORD index, WINBOOL enable) override;
  HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) override;
  HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices, UINT start,
                                                 UINT count) override;
  HRESULT STDMETHODCALLTYPE CreatePixelShader(const DWORD* code, DWORD* shader) override;

  // One entry per recorded call, oldest first, holding the method's name and sometimes some of its
  // arguments. Nothing in this struct empties it, so a test interested in one step clears it
  // beforehand or allows for the earlier entries.
  std::vector<std::string> calls;
  // The recorded calls that start with prefix.
  std::vector<std::string> Calls(const std::string& prefix) const;
};
