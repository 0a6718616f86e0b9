#pragma once
// The device handed to the game in the Direct3D 8 builds. Every operation calls the same
// operation of the device it wraps unless it is intercepted (device_interceptions8.cpp, into
// the features of graphics/interceptions.h). The device of the process (`realDevice`) is the one wrapped last; a
// wrapper whose device is no longer that one (the game made another while it still held this
// one) only forwards.
#include <d3d8.h>

#include "graphics/graphics_state.h"

struct D3D8Proxy;

struct DeviceProxy : IDirect3DDevice8 {
  DeviceProxy(D3D8Proxy* owner, IDirect3DDevice8* real) : owner(owner), real(real) {}
  // The interceptions act for the device of the process only. Asked at every call, so inline.
  bool Current() const { return real && real == realDevice; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;  // 0
  ULONG STDMETHODCALLTYPE AddRef() override;  // 1
  ULONG STDMETHODCALLTYPE Release() override;  // 2
  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;  // 3
  UINT STDMETHODCALLTYPE GetAvailableTextureMem() override;  // 4
  HRESULT STDMETHODCALLTYPE ResourceManagerDiscardBytes(DWORD Bytes) override;  // 5
  HRESULT STDMETHODCALLTYPE GetDirect3D(IDirect3D8 ** ppD3D8) override;  // 6
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS8 * pCaps) override;  // 7
  HRESULT STDMETHODCALLTYPE GetDisplayMode(D3DDISPLAYMODE * pMode) override;  // 8
  HRESULT STDMETHODCALLTYPE GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS * pParameters) override;  // 9
  HRESULT STDMETHODCALLTYPE SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface8 * pCursorBitmap) override;  // 10
  void STDMETHODCALLTYPE SetCursorPosition(UINT XScreenSpace, UINT YScreenSpace,DWORD Flags) override;  // 11
  WINBOOL STDMETHODCALLTYPE ShowCursor(WINBOOL bShow) override;  // 12
  HRESULT STDMETHODCALLTYPE CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS * pPresentationParameters, IDirect3DSwapChain8 ** pSwapChain) override;  // 13
  HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS * pPresentationParameters) override;  // 14
  HRESULT STDMETHODCALLTYPE Present(const RECT *src_rect, const RECT *dst_rect, HWND dst_window_override, const RGNDATA *dirty_region) override;  // 15
  HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT BackBuffer,D3DBACKBUFFER_TYPE Type,IDirect3DSurface8 ** ppBackBuffer) override;  // 16
  HRESULT STDMETHODCALLTYPE GetRasterStatus(D3DRASTER_STATUS * pRasterStatus) override;  // 17
  void STDMETHODCALLTYPE SetGammaRamp(DWORD flags, const D3DGAMMARAMP *ramp) override;  // 18
  void STDMETHODCALLTYPE GetGammaRamp(D3DGAMMARAMP * pRamp) override;  // 19
  HRESULT STDMETHODCALLTYPE CreateTexture(UINT Width,UINT Height,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DTexture8 ** ppTexture) override;  // 20
  HRESULT STDMETHODCALLTYPE CreateVolumeTexture(UINT Width,UINT Height,UINT Depth,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DVolumeTexture8 ** ppVolumeTexture) override;  // 21
  HRESULT STDMETHODCALLTYPE CreateCubeTexture(UINT EdgeLength,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DCubeTexture8 ** ppCubeTexture) override;  // 22
  HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT Length,DWORD Usage,DWORD FVF,D3DPOOL Pool,IDirect3DVertexBuffer8 ** ppVertexBuffer) override;  // 23
  HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT Length,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DIndexBuffer8 ** ppIndexBuffer) override;  // 24
  HRESULT STDMETHODCALLTYPE CreateRenderTarget(UINT Width,UINT Height,D3DFORMAT Format,D3DMULTISAMPLE_TYPE MultiSample,WINBOOL Lockable,IDirect3DSurface8 ** ppSurface) override;  // 25
  HRESULT STDMETHODCALLTYPE CreateDepthStencilSurface(UINT Width,UINT Height,D3DFORMAT Format,D3DMULTISAMPLE_TYPE MultiSample,IDirect3DSurface8 ** ppSurface) override;  // 26
  HRESULT STDMETHODCALLTYPE CreateImageSurface(UINT Width,UINT Height,D3DFORMAT Format,IDirect3DSurface8 ** ppSurface) override;  // 27
  HRESULT STDMETHODCALLTYPE CopyRects(IDirect3DSurface8 *src_surface, const RECT *src_rects, UINT rect_count, IDirect3DSurface8 *dst_surface, const POINT *dst_points) override;  // 28
  HRESULT STDMETHODCALLTYPE UpdateTexture(IDirect3DBaseTexture8 * pSourceTexture,IDirect3DBaseTexture8 * pDestinationTexture) override;  // 29
  HRESULT STDMETHODCALLTYPE GetFrontBuffer(IDirect3DSurface8 * pDestSurface) override;  // 30
  HRESULT STDMETHODCALLTYPE SetRenderTarget(IDirect3DSurface8 * pRenderTarget,IDirect3DSurface8 * pNewZStencil) override;  // 31
  HRESULT STDMETHODCALLTYPE GetRenderTarget(IDirect3DSurface8 ** ppRenderTarget) override;  // 32
  HRESULT STDMETHODCALLTYPE GetDepthStencilSurface(IDirect3DSurface8 ** ppZStencilSurface) override;  // 33
  HRESULT STDMETHODCALLTYPE BeginScene() override;  // 34
  HRESULT STDMETHODCALLTYPE EndScene() override;  // 35
  HRESULT STDMETHODCALLTYPE Clear(DWORD rect_count, const D3DRECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;  // 36
  HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override;  // 37
  HRESULT STDMETHODCALLTYPE GetTransform(D3DTRANSFORMSTATETYPE State,D3DMATRIX * pMatrix) override;  // 38
  HRESULT STDMETHODCALLTYPE MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override;  // 39
  HRESULT STDMETHODCALLTYPE SetViewport(const D3DVIEWPORT8 *viewport) override;  // 40
  HRESULT STDMETHODCALLTYPE GetViewport(D3DVIEWPORT8 * pViewport) override;  // 41
  HRESULT STDMETHODCALLTYPE SetMaterial(const D3DMATERIAL8 *material) override;  // 42
  HRESULT STDMETHODCALLTYPE GetMaterial(D3DMATERIAL8 *pMaterial) override;  // 43
  HRESULT STDMETHODCALLTYPE SetLight(DWORD index, const D3DLIGHT8 *light) override;  // 44
  HRESULT STDMETHODCALLTYPE GetLight(DWORD Index,D3DLIGHT8 * pLight) override;  // 45
  HRESULT STDMETHODCALLTYPE LightEnable(DWORD Index,WINBOOL Enable) override;  // 46
  HRESULT STDMETHODCALLTYPE GetLightEnable(DWORD Index,WINBOOL * pEnable) override;  // 47
  HRESULT STDMETHODCALLTYPE SetClipPlane(DWORD index, const float *plane) override;  // 48
  HRESULT STDMETHODCALLTYPE GetClipPlane(DWORD Index,float * pPlane) override;  // 49
  HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE State,DWORD Value) override;  // 50
  HRESULT STDMETHODCALLTYPE GetRenderState(D3DRENDERSTATETYPE State,DWORD * pValue) override;  // 51
  HRESULT STDMETHODCALLTYPE BeginStateBlock() override;  // 52
  HRESULT STDMETHODCALLTYPE EndStateBlock(DWORD * pToken) override;  // 53
  HRESULT STDMETHODCALLTYPE ApplyStateBlock(DWORD Token) override;  // 54
  HRESULT STDMETHODCALLTYPE CaptureStateBlock(DWORD Token) override;  // 55
  HRESULT STDMETHODCALLTYPE DeleteStateBlock(DWORD Token) override;  // 56
  HRESULT STDMETHODCALLTYPE CreateStateBlock(D3DSTATEBLOCKTYPE Type,DWORD * pToken) override;  // 57
  HRESULT STDMETHODCALLTYPE SetClipStatus(const D3DCLIPSTATUS8 *clip_status) override;  // 58
  HRESULT STDMETHODCALLTYPE GetClipStatus(D3DCLIPSTATUS8 * pClipStatus) override;  // 59
  HRESULT STDMETHODCALLTYPE GetTexture(DWORD Stage,IDirect3DBaseTexture8 ** ppTexture) override;  // 60
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD Stage,IDirect3DBaseTexture8 * pTexture) override;  // 61
  HRESULT STDMETHODCALLTYPE GetTextureStageState(DWORD Stage,D3DTEXTURESTAGESTATETYPE Type,DWORD * pValue) override;  // 62
  HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage,D3DTEXTURESTAGESTATETYPE Type,DWORD Value) override;  // 63
  HRESULT STDMETHODCALLTYPE ValidateDevice(DWORD * pNumPasses) override;  // 64
  HRESULT STDMETHODCALLTYPE GetInfo(DWORD DevInfoID,void * pDevInfoStruct,DWORD DevInfoStructSize) override;  // 65
  HRESULT STDMETHODCALLTYPE SetPaletteEntries(UINT palette_idx, const PALETTEENTRY *entries) override;  // 66
  HRESULT STDMETHODCALLTYPE GetPaletteEntries(UINT PaletteNumber,PALETTEENTRY * pEntries) override;  // 67
  HRESULT STDMETHODCALLTYPE SetCurrentTexturePalette(UINT PaletteNumber) override;  // 68
  HRESULT STDMETHODCALLTYPE GetCurrentTexturePalette(UINT * PaletteNumber) override;  // 69
  HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType,UINT StartVertex,UINT PrimitiveCount) override;  // 70
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType,UINT minIndex,UINT NumVertices,UINT startIndex,UINT primCount) override;  // 71
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT primitive_count, const void *data, UINT stride) override;  // 72
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT min_vertex_idx, UINT vertex_count, UINT primitive_count, const void *index_data, D3DFORMAT index_format, const void *data, UINT stride) override;  // 73
  HRESULT STDMETHODCALLTYPE ProcessVertices(UINT SrcStartIndex,UINT DestIndex,UINT VertexCount,IDirect3DVertexBuffer8 * pDestBuffer,DWORD Flags) override;  // 74
  HRESULT STDMETHODCALLTYPE CreateVertexShader(const DWORD *declaration, const DWORD *byte_code, DWORD *shader, DWORD usage) override;  // 75
  HRESULT STDMETHODCALLTYPE SetVertexShader(DWORD Handle) override;  // 76
  HRESULT STDMETHODCALLTYPE GetVertexShader(DWORD * pHandle) override;  // 77
  HRESULT STDMETHODCALLTYPE DeleteVertexShader(DWORD Handle) override;  // 78
  HRESULT STDMETHODCALLTYPE SetVertexShaderConstant(DWORD reg_idx, const void *data, DWORD count) override;  // 79
  HRESULT STDMETHODCALLTYPE GetVertexShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) override;  // 80
  HRESULT STDMETHODCALLTYPE GetVertexShaderDeclaration(DWORD Handle,void * pData,DWORD * pSizeOfData) override;  // 81
  HRESULT STDMETHODCALLTYPE GetVertexShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) override;  // 82
  HRESULT STDMETHODCALLTYPE SetStreamSource(UINT StreamNumber,IDirect3DVertexBuffer8 * pStreamData,UINT Stride) override;  // 83
  HRESULT STDMETHODCALLTYPE GetStreamSource(UINT StreamNumber,IDirect3DVertexBuffer8 ** ppStreamData,UINT * pStride) override;  // 84
  HRESULT STDMETHODCALLTYPE SetIndices(IDirect3DIndexBuffer8 * pIndexData,UINT BaseVertexIndex) override;  // 85
  HRESULT STDMETHODCALLTYPE GetIndices(IDirect3DIndexBuffer8 ** ppIndexData,UINT * pBaseVertexIndex) override;  // 86
  HRESULT STDMETHODCALLTYPE CreatePixelShader(const DWORD *byte_code, DWORD *shader) override;  // 87
  HRESULT STDMETHODCALLTYPE SetPixelShader(DWORD Handle) override;  // 88
  HRESULT STDMETHODCALLTYPE GetPixelShader(DWORD * pHandle) override;  // 89
  HRESULT STDMETHODCALLTYPE DeletePixelShader(DWORD Handle) override;  // 90
  HRESULT STDMETHODCALLTYPE SetPixelShaderConstant(DWORD reg_idx, const void *data, DWORD count) override;  // 91
  HRESULT STDMETHODCALLTYPE GetPixelShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) override;  // 92
  HRESULT STDMETHODCALLTYPE GetPixelShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) override;  // 93
  HRESULT STDMETHODCALLTYPE DrawRectPatch(UINT handle, const float *segment_count, const D3DRECTPATCH_INFO *patch_info) override;  // 94
  HRESULT STDMETHODCALLTYPE DrawTriPatch(UINT handle, const float *segment_count, const D3DTRIPATCH_INFO *patch_info) override;  // 95
  HRESULT STDMETHODCALLTYPE DeletePatch(UINT Handle) override;  // 96

  D3D8Proxy* owner;         // returned by GetDirect3D; counted, as a device counts its Direct3D object
  IDirect3DDevice8* real;   // the wrapped device; one reference, given back by the final Release
  ULONG refCount = 1;
};
