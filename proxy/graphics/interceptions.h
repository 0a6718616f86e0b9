#pragma once
// Where the graphics features (camera, owned states, lighting fix, script overrides, marker
// textures, the frame hook, the device-lifetime resources) join the game's device calls. The
// device the game holds - the DeviceProxy of the Direct3D 8 builds, the Device8On9 of the
// Direct3D 9 builds - calls each of these in place of the real call while it wraps the device
// of the process (`realDevice`); each one makes the real call itself, on `realDevice`. The
// reduced builds leave the features out inside these calls, so a caller calls them alike in
// every build.
#include "graphics/device_calls.h"

// Device lifetime.
// The settings' formats, multisampling, flags and (full screen) interval and refresh rate, in
// the game's own parameters.
void RewritePresentationParameters(d3d8::D3DPRESENT_PARAMETERS* pp);
// A device the game made through a wrapper becomes the device of the process: the proxy's
// states and everything it makes for the device's life. What was made for a device before
// it is released first.
void CreateDeviceResources(D3DDevice* device, const D3DPRESENT_PARAMETERS& pp, HWND focus);
// Everything made for the device of the process, the device itself excepted.
void ReleaseDeviceResources();
// Around a Reset of the device of the process: what lives in the default pool is given up
// first (the runtime refuses the Reset otherwise) and made again after a Reset that succeeded.
void BeforeDeviceReset();
void AfterDeviceReset(const D3DPRESENT_PARAMETERS& pp);
// What the trace says of a Reset the runtime refused.
void DeviceResetRefused(HRESULT hr);
// What the trace says of a CreateDevice the runtime refused, and of a device left unhooked.
void DeviceCreationRefused(HRESULT hr);
void DeviceNotHooked();

// The frame.
HRESULT InterceptPresent(const RECT* source, const RECT* dest, HWND window, const RGNDATA* dirty);
HRESULT InterceptBeginScene();
HRESULT InterceptEndScene();
HRESULT InterceptClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil);
// The bookkeeping of a switch to `target` (not null), before the caller switches.
void InterceptSetRenderTarget(D3DSurface* target);

// States.
HRESULT InterceptSetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix);
HRESULT InterceptSetMaterial(const D3DMaterial* material);
HRESULT InterceptSetLight(DWORD index, const D3DLight* light);
HRESULT InterceptLightEnable(DWORD index, BOOL enable);
// The game's state blocks, around the real calls: while it records one its light switches
// reach the block, and an applied block sets the lights behind the lighting fix.
void InterceptStateBlockRecording(bool recording);
void InterceptStateBlockApplied();
HRESULT InterceptSetRenderState(D3DRENDERSTATETYPE state, DWORD value);
// The value a Direct3D 8 texture-stage state of the game is set with (stage-0 filters and LOD
// bias); the caller sets it.
DWORD InterceptStageStateValue(DWORD stage, DWORD type8, DWORD value);

// Textures and shaders.
// True when the texture the game asks for is a marker: `out` then holds it and nothing is made
// on the device.
bool InterceptCreateTexture(UINT width, UINT height, d3d8::IDirect3DTexture8** out);
HRESULT InterceptSetTexture(DWORD stage, d3d8::IDirect3DBaseTexture8* texture);
// Before the game's pixel shader is made.
void InterceptCreatePixelShader();

// Drawing. The indexed draw takes the base vertex the game gave with its indices.
HRESULT InterceptDrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count);
HRESULT InterceptDrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                                      UINT startIndex, UINT count);
HRESULT InterceptDrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data, UINT stride);
HRESULT InterceptDrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT count,
                                        const void* indices, D3DFORMAT indexFormat, const void* data, UINT stride);
