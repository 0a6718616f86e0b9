#pragma once
// The device handed to the game in the Direct3D 9 builds: every Direct3D 8 device operation
// carried out on the Direct3D 9 device `real`. Forwarders are in device8on9_forwarders.cpp; the
// operations that translate more than their arguments live in the files named after what they
// translate (resources, targets, states, drawing, shaders, lifetime).
#include "d3d9/d3d8_interfaces.h"
#include "d3d9/translation_rules.h"
#include "graphics/graphics_state.h"

struct Direct3D8On9;

struct Device8On9 final : d3d8::IDirect3DDevice8 {
  Device8On9(Direct3D8On9* owner, IDirect3DDevice9* real, bool hooked)
      : owner(owner), real(real), hooked(hooked) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;  // 0
  ULONG STDMETHODCALLTYPE AddRef() override;  // 1
  ULONG STDMETHODCALLTYPE Release() override;  // 2
  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;  // 3
  UINT STDMETHODCALLTYPE GetAvailableTextureMem() override;  // 4
  HRESULT STDMETHODCALLTYPE ResourceManagerDiscardBytes(DWORD Bytes) override;  // 5
  HRESULT STDMETHODCALLTYPE GetDirect3D(d3d8::IDirect3D8 ** ppD3D8) override;  // 6
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(d3d8::D3DCAPS8 * pCaps) override;  // 7
  HRESULT STDMETHODCALLTYPE GetDisplayMode(d3d8::D3DDISPLAYMODE * pMode) override;  // 8
  HRESULT STDMETHODCALLTYPE GetCreationParameters(d3d8::D3DDEVICE_CREATION_PARAMETERS * pParameters) override;  // 9
  HRESULT STDMETHODCALLTYPE SetCursorProperties(UINT XHotSpot, UINT YHotSpot, d3d8::IDirect3DSurface8 * pCursorBitmap) override;  // 10
  void STDMETHODCALLTYPE SetCursorPosition(UINT XScreenSpace, UINT YScreenSpace,DWORD Flags) override;  // 11
  WINBOOL STDMETHODCALLTYPE ShowCursor(WINBOOL bShow) override;  // 12
  HRESULT STDMETHODCALLTYPE CreateAdditionalSwapChain(d3d8::D3DPRESENT_PARAMETERS * pPresentationParameters, d3d8::IDirect3DSwapChain8 ** pSwapChain) override;  // 13
  HRESULT STDMETHODCALLTYPE Reset(d3d8::D3DPRESENT_PARAMETERS * pPresentationParameters) override;  // 14
  HRESULT STDMETHODCALLTYPE Present(const RECT *src_rect, const RECT *dst_rect, HWND dst_window_override, const RGNDATA *dirty_region) override;  // 15
  HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT BackBuffer,d3d8::D3DBACKBUFFER_TYPE Type,d3d8::IDirect3DSurface8 ** ppBackBuffer) override;  // 16
  HRESULT STDMETHODCALLTYPE GetRasterStatus(d3d8::D3DRASTER_STATUS * pRasterStatus) override;  // 17
  void STDMETHODCALLTYPE SetGammaRamp(DWORD flags, const d3d8::D3DGAMMARAMP *ramp) override;  // 18
  void STDMETHODCALLTYPE GetGammaRamp(d3d8::D3DGAMMARAMP * pRamp) override;  // 19
  HRESULT STDMETHODCALLTYPE CreateTexture(UINT Width,UINT Height,UINT Levels,DWORD Usage,d3d8::D3DFORMAT Format,d3d8::D3DPOOL Pool,d3d8::IDirect3DTexture8 ** ppTexture) override;  // 20
  HRESULT STDMETHODCALLTYPE CreateVolumeTexture(UINT Width,UINT Height,UINT Depth,UINT Levels,DWORD Usage,d3d8::D3DFORMAT Format,d3d8::D3DPOOL Pool,d3d8::IDirect3DVolumeTexture8 ** ppVolumeTexture) override;  // 21
  HRESULT STDMETHODCALLTYPE CreateCubeTexture(UINT EdgeLength,UINT Levels,DWORD Usage,d3d8::D3DFORMAT Format,d3d8::D3DPOOL Pool,d3d8::IDirect3DCubeTexture8 ** ppCubeTexture) override;  // 22
  HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT Length,DWORD Usage,DWORD FVF,d3d8::D3DPOOL Pool,d3d8::IDirect3DVertexBuffer8 ** ppVertexBuffer) override;  // 23
  HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT Length,DWORD Usage,d3d8::D3DFORMAT Format,d3d8::D3DPOOL Pool,d3d8::IDirect3DIndexBuffer8 ** ppIndexBuffer) override;  // 24
  HRESULT STDMETHODCALLTYPE CreateRenderTarget(UINT Width,UINT Height,d3d8::D3DFORMAT Format,d3d8::D3DMULTISAMPLE_TYPE MultiSample,WINBOOL Lockable,d3d8::IDirect3DSurface8 ** ppSurface) override;  // 25
  HRESULT STDMETHODCALLTYPE CreateDepthStencilSurface(UINT Width,UINT Height,d3d8::D3DFORMAT Format,d3d8::D3DMULTISAMPLE_TYPE MultiSample,d3d8::IDirect3DSurface8 ** ppSurface) override;  // 26
  HRESULT STDMETHODCALLTYPE CreateImageSurface(UINT Width,UINT Height,d3d8::D3DFORMAT Format,d3d8::IDirect3DSurface8 ** ppSurface) override;  // 27
  HRESULT STDMETHODCALLTYPE CopyRects(d3d8::IDirect3DSurface8 *src_surface, const RECT *src_rects, UINT rect_count, d3d8::IDirect3DSurface8 *dst_surface, const POINT *dst_points) override;  // 28
  HRESULT STDMETHODCALLTYPE UpdateTexture(d3d8::IDirect3DBaseTexture8 * pSourceTexture,d3d8::IDirect3DBaseTexture8 * pDestinationTexture) override;  // 29
  HRESULT STDMETHODCALLTYPE GetFrontBuffer(d3d8::IDirect3DSurface8 * pDestSurface) override;  // 30
  HRESULT STDMETHODCALLTYPE SetRenderTarget(d3d8::IDirect3DSurface8 * pRenderTarget,d3d8::IDirect3DSurface8 * pNewZStencil) override;  // 31
  HRESULT STDMETHODCALLTYPE GetRenderTarget(d3d8::IDirect3DSurface8 ** ppRenderTarget) override;  // 32
  HRESULT STDMETHODCALLTYPE GetDepthStencilSurface(d3d8::IDirect3DSurface8 ** ppZStencilSurface) override;  // 33
  HRESULT STDMETHODCALLTYPE BeginScene() override;  // 34
  HRESULT STDMETHODCALLTYPE EndScene() override;  // 35
  HRESULT STDMETHODCALLTYPE Clear(DWORD rect_count, const d3d8::D3DRECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;  // 36
  HRESULT STDMETHODCALLTYPE SetTransform(d3d8::D3DTRANSFORMSTATETYPE state, const d3d8::D3DMATRIX *matrix) override;  // 37
  HRESULT STDMETHODCALLTYPE GetTransform(d3d8::D3DTRANSFORMSTATETYPE State,d3d8::D3DMATRIX * pMatrix) override;  // 38
  HRESULT STDMETHODCALLTYPE MultiplyTransform(d3d8::D3DTRANSFORMSTATETYPE state, const d3d8::D3DMATRIX *matrix) override;  // 39
  HRESULT STDMETHODCALLTYPE SetViewport(const d3d8::D3DVIEWPORT8 *viewport) override;  // 40
  HRESULT STDMETHODCALLTYPE GetViewport(d3d8::D3DVIEWPORT8 * pViewport) override;  // 41
  HRESULT STDMETHODCALLTYPE SetMaterial(const d3d8::D3DMATERIAL8 *material) override;  // 42
  HRESULT STDMETHODCALLTYPE GetMaterial(d3d8::D3DMATERIAL8 *pMaterial) override;  // 43
  HRESULT STDMETHODCALLTYPE SetLight(DWORD index, const d3d8::D3DLIGHT8 *light) override;  // 44
  HRESULT STDMETHODCALLTYPE GetLight(DWORD Index,d3d8::D3DLIGHT8 * pLight) override;  // 45
  HRESULT STDMETHODCALLTYPE LightEnable(DWORD Index,WINBOOL Enable) override;  // 46
  HRESULT STDMETHODCALLTYPE GetLightEnable(DWORD Index,WINBOOL * pEnable) override;  // 47
  HRESULT STDMETHODCALLTYPE SetClipPlane(DWORD index, const float *plane) override;  // 48
  HRESULT STDMETHODCALLTYPE GetClipPlane(DWORD Index,float * pPlane) override;  // 49
  HRESULT STDMETHODCALLTYPE SetRenderState(d3d8::D3DRENDERSTATETYPE State,DWORD Value) override;  // 50
  HRESULT STDMETHODCALLTYPE GetRenderState(d3d8::D3DRENDERSTATETYPE State,DWORD * pValue) override;  // 51
  HRESULT STDMETHODCALLTYPE BeginStateBlock() override;  // 52
  HRESULT STDMETHODCALLTYPE EndStateBlock(DWORD * pToken) override;  // 53
  HRESULT STDMETHODCALLTYPE ApplyStateBlock(DWORD Token) override;  // 54
  HRESULT STDMETHODCALLTYPE CaptureStateBlock(DWORD Token) override;  // 55
  HRESULT STDMETHODCALLTYPE DeleteStateBlock(DWORD Token) override;  // 56
  HRESULT STDMETHODCALLTYPE CreateStateBlock(d3d8::D3DSTATEBLOCKTYPE Type,DWORD * pToken) override;  // 57
  HRESULT STDMETHODCALLTYPE SetClipStatus(const d3d8::D3DCLIPSTATUS8 *clip_status) override;  // 58
  HRESULT STDMETHODCALLTYPE GetClipStatus(d3d8::D3DCLIPSTATUS8 * pClipStatus) override;  // 59
  HRESULT STDMETHODCALLTYPE GetTexture(DWORD Stage,d3d8::IDirect3DBaseTexture8 ** ppTexture) override;  // 60
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD Stage,d3d8::IDirect3DBaseTexture8 * pTexture) override;  // 61
  HRESULT STDMETHODCALLTYPE GetTextureStageState(DWORD Stage,d3d8::D3DTEXTURESTAGESTATETYPE Type,DWORD * pValue) override;  // 62
  HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage,d3d8::D3DTEXTURESTAGESTATETYPE Type,DWORD Value) override;  // 63
  HRESULT STDMETHODCALLTYPE ValidateDevice(DWORD * pNumPasses) override;  // 64
  HRESULT STDMETHODCALLTYPE GetInfo(DWORD DevInfoID,void * pDevInfoStruct,DWORD DevInfoStructSize) override;  // 65
  HRESULT STDMETHODCALLTYPE SetPaletteEntries(UINT palette_idx, const PALETTEENTRY *entries) override;  // 66
  HRESULT STDMETHODCALLTYPE GetPaletteEntries(UINT PaletteNumber,PALETTEENTRY * pEntries) override;  // 67
  HRESULT STDMETHODCALLTYPE SetCurrentTexturePalette(UINT PaletteNumber) override;  // 68
  HRESULT STDMETHODCALLTYPE GetCurrentTexturePalette(UINT * PaletteNumber) override;  // 69
  HRESULT STDMETHODCALLTYPE DrawPrimitive(d3d8::D3DPRIMITIVETYPE PrimitiveType,UINT StartVertex,UINT PrimitiveCount) override;  // 70
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(d3d8::D3DPRIMITIVETYPE PrimitiveType,UINT minIndex,UINT NumVertices,UINT startIndex,UINT primCount) override;  // 71
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(d3d8::D3DPRIMITIVETYPE primitive_type, UINT primitive_count, const void *data, UINT stride) override;  // 72
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(d3d8::D3DPRIMITIVETYPE primitive_type, UINT min_vertex_idx, UINT vertex_count, UINT primitive_count, const void *index_data, d3d8::D3DFORMAT index_format, const void *data, UINT stride) override;  // 73
  HRESULT STDMETHODCALLTYPE ProcessVertices(UINT SrcStartIndex,UINT DestIndex,UINT VertexCount,d3d8::IDirect3DVertexBuffer8 * pDestBuffer,DWORD Flags) override;  // 74
  HRESULT STDMETHODCALLTYPE CreateVertexShader(const DWORD *declaration, const DWORD *byte_code, DWORD *shader, DWORD usage) override;  // 75
  HRESULT STDMETHODCALLTYPE SetVertexShader(DWORD Handle) override;  // 76
  HRESULT STDMETHODCALLTYPE GetVertexShader(DWORD * pHandle) override;  // 77
  HRESULT STDMETHODCALLTYPE DeleteVertexShader(DWORD Handle) override;  // 78
  HRESULT STDMETHODCALLTYPE SetVertexShaderConstant(DWORD reg_idx, const void *data, DWORD count) override;  // 79
  HRESULT STDMETHODCALLTYPE GetVertexShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) override;  // 80
  HRESULT STDMETHODCALLTYPE GetVertexShaderDeclaration(DWORD Handle,void * pData,DWORD * pSizeOfData) override;  // 81
  HRESULT STDMETHODCALLTYPE GetVertexShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) override;  // 82
  HRESULT STDMETHODCALLTYPE SetStreamSource(UINT StreamNumber,d3d8::IDirect3DVertexBuffer8 * pStreamData,UINT Stride) override;  // 83
  HRESULT STDMETHODCALLTYPE GetStreamSource(UINT StreamNumber,d3d8::IDirect3DVertexBuffer8 ** ppStreamData,UINT * pStride) override;  // 84
  HRESULT STDMETHODCALLTYPE SetIndices(d3d8::IDirect3DIndexBuffer8 * pIndexData,UINT BaseVertexIndex) override;  // 85
  HRESULT STDMETHODCALLTYPE GetIndices(d3d8::IDirect3DIndexBuffer8 ** ppIndexData,UINT * pBaseVertexIndex) override;  // 86
  HRESULT STDMETHODCALLTYPE CreatePixelShader(const DWORD *byte_code, DWORD *shader) override;  // 87
  HRESULT STDMETHODCALLTYPE SetPixelShader(DWORD Handle) override;  // 88
  HRESULT STDMETHODCALLTYPE GetPixelShader(DWORD * pHandle) override;  // 89
  HRESULT STDMETHODCALLTYPE DeletePixelShader(DWORD Handle) override;  // 90
  HRESULT STDMETHODCALLTYPE SetPixelShaderConstant(DWORD reg_idx, const void *data, DWORD count) override;  // 91
  HRESULT STDMETHODCALLTYPE GetPixelShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) override;  // 92
  HRESULT STDMETHODCALLTYPE GetPixelShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) override;  // 93
  HRESULT STDMETHODCALLTYPE DrawRectPatch(UINT handle, const float *segment_count, const d3d8::D3DRECTPATCH_INFO *patch_info) override;  // 94
  HRESULT STDMETHODCALLTYPE DrawTriPatch(UINT handle, const float *segment_count, const d3d8::D3DTRIPATCH_INFO *patch_info) override;  // 95
  HRESULT STDMETHODCALLTYPE DeletePatch(UINT Handle) override;  // 96

  // Makes the two vertex declarations the game's water shaders are drawn with.
  void CreateDeclarations();
  void ReleaseOwnObjects();
  // Whether the features join the device's operations (graphics/interceptions.h): hookDevice
  // was on, and this is the device of the process (an older one the game still holds only
  // translates). Asked at every call, so inline.
  bool Hooks() const { return hooked && real == realDevice; }

  Direct3D8On9* owner;     // counted: a device keeps its Direct3D object alive
  IDirect3DDevice9* real;  // one reference, the wrapper's own
  const bool hooked;        // hookDevice was on when the device was made
  ULONG refCount = 1;
  UINT baseVertexIndex = 0;     // of the last SetIndices
  DWORD pixelShaderHandle = 0;  // of the last SetPixelShader (0: none)
  DWORD vertexShaderHandle = 0; // of the last SetVertexShader if it was a shader, else 0
  IDirect3DVertexShader9* vertexShaders[d3d9rules::kVertexShaderSlots] = {};  // handles 3, 5, 7, 9
  IDirect3DPixelShader9* pixelShaders[d3d9rules::kPixelShaderSlots] = {};     // handles 1 to 9
  DWORD pixelShaderCount = 0;
  DWORD nextVertexShader = d3d9rules::kFirstVertexShaderCounter;
  IDirect3DVertexDeclaration9* declPositionTexture = nullptr;
  IDirect3DVertexDeclaration9* declPositionColour = nullptr;
};
