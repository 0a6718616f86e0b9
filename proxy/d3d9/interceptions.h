#pragma once
// Where the graphics features of the Direct3D 8 builds (camera, owned states, lighting fix,
// script overrides, marker textures, frame hook, device-lifetime resources) join the Direct3D 9
// device. Device8On9 calls each of these at the point where the Direct3D 8 device proxy runs
// the same interception; each one does the plain Direct3D 9 call until the features run on this
// back-end. The reduced build skips the ones its Direct3D 8 counterpart does not intercept.
#include "d3d9/d3d8_interfaces.h"

// Device lifetime.
void RewritePresentationParameters(d3d8::D3DPRESENT_PARAMETERS* params);
void CreateDeviceResources(IDirect3DDevice9* device, const D3DPRESENT_PARAMETERS& params);
void ReleaseDeviceResources(IDirect3DDevice9* device);
void BeforeDeviceReset(IDirect3DDevice9* device);
void AfterDeviceReset(IDirect3DDevice9* device, const D3DPRESENT_PARAMETERS& params);

// The frame.
HRESULT InterceptPresent(IDirect3DDevice9* device, const RECT* source, const RECT* dest, HWND window,
                         const RGNDATA* dirty);
HRESULT InterceptBeginScene(IDirect3DDevice9* device);
HRESULT InterceptEndScene(IDirect3DDevice9* device);
HRESULT InterceptClear(IDirect3DDevice9* device, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour,
                       float z, DWORD stencil);
// Bookkeeping before the switch to `target` (null: the target stays).
void InterceptSetRenderTarget(IDirect3DDevice9* device, IDirect3DSurface9* target);

// States.
HRESULT InterceptSetTransform(IDirect3DDevice9* device, D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix);
HRESULT InterceptSetMaterial(IDirect3DDevice9* device, const D3DMATERIAL9* material);
HRESULT InterceptSetLight(IDirect3DDevice9* device, DWORD index, const D3DLIGHT9* light);
HRESULT InterceptLightEnable(IDirect3DDevice9* device, DWORD index, WINBOOL enable);
HRESULT InterceptSetRenderState(IDirect3DDevice9* device, D3DRENDERSTATETYPE state, DWORD value);
// The value a Direct3D 8 texture-stage state request is set with (stage-0 filters, LOD bias).
DWORD InterceptStageStateValue(DWORD stage, DWORD type8, DWORD value);

// Textures and shaders.
// True when the texture the game asks for is a marker: `out` then holds it and nothing is made
// on the device.
bool InterceptCreateTexture(UINT width, UINT height, d3d8::IDirect3DTexture8** out);
HRESULT InterceptSetTexture(IDirect3DDevice9* device, DWORD stage, d3d8::IDirect3DBaseTexture8* texture);
void InterceptCreatePixelShader();

// Drawing.
HRESULT InterceptDrawPrimitive(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, UINT start, UINT count);
HRESULT InterceptDrawIndexedPrimitive(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, INT baseVertex,
                                      UINT minIndex, UINT vertexCount, UINT startIndex, UINT count);
HRESULT InterceptDrawPrimitiveUP(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, UINT count, const void* data,
                                 UINT stride);
HRESULT InterceptDrawIndexedPrimitiveUP(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, UINT minIndex,
                                        UINT vertexCount, UINT count, const void* indices, D3DFORMAT indexFormat,
                                        const void* data, UINT stride);
