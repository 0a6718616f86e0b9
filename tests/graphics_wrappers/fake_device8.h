#pragma once
// A recording stand-in for the real device: every slot logs its slot number and the bit
// patterns of its arguments and returns a per-slot sentinel, so a test sees exactly what a
// wrapper passed on. AddRef and Release also keep a count, for teardown tests.
#include <d3d8.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace wrappertest {

using ArgBits = std::vector<uint64_t>;

// Values are compared by bit pattern; a REFIID by the address of the GUID it refers to,
// since the wrapper must pass the caller's reference on.
template <class T>
uint64_t BitsOf(const T& value) {
  if constexpr (std::is_same_v<T, GUID>) {
    return reinterpret_cast<uintptr_t>(&value);
  } else if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<uintptr_t>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
  } else {
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "argument type without a bit pattern");
    return static_cast<uint64_t>(static_cast<uint32_t>(value));
  }
}

struct RecordedCall {
  unsigned slot;
  ArgBits args;
};

class FakeDevice8 : public IDirect3DDevice8 {
 public:
  static uint32_t ResultFor(unsigned slot) { return 0x7E500000u + slot; }

  std::vector<RecordedCall> calls;
  ULONG refs = 1;

  template <class... A>
  uint32_t Record(unsigned slot, const A&... args) {
    calls.push_back({slot, ArgBits{BitsOf(args)...}});
    return ResultFor(slot);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override { return (HRESULT)Record(0, riid, ppvObject); }
  ULONG STDMETHODCALLTYPE AddRef() override {
    Record(1);
    return ++refs;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    Record(2);
    return refs ? --refs : 0;
  }
  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override { return (HRESULT)Record(3); }
  UINT STDMETHODCALLTYPE GetAvailableTextureMem() override { return (UINT)Record(4); }
  HRESULT STDMETHODCALLTYPE ResourceManagerDiscardBytes(DWORD Bytes) override { return (HRESULT)Record(5, Bytes); }
  HRESULT STDMETHODCALLTYPE GetDirect3D(IDirect3D8 ** ppD3D8) override { return (HRESULT)Record(6, ppD3D8); }
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS8 * pCaps) override { return (HRESULT)Record(7, pCaps); }
  HRESULT STDMETHODCALLTYPE GetDisplayMode(D3DDISPLAYMODE * pMode) override { return (HRESULT)Record(8, pMode); }
  HRESULT STDMETHODCALLTYPE GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS * pParameters) override { return (HRESULT)Record(9, pParameters); }
  HRESULT STDMETHODCALLTYPE SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface8 * pCursorBitmap) override { return (HRESULT)Record(10, XHotSpot, YHotSpot, pCursorBitmap); }
  void STDMETHODCALLTYPE SetCursorPosition(UINT XScreenSpace, UINT YScreenSpace,DWORD Flags) override { Record(11, XScreenSpace, YScreenSpace, Flags); }
  WINBOOL STDMETHODCALLTYPE ShowCursor(WINBOOL bShow) override { return (WINBOOL)Record(12, bShow); }
  HRESULT STDMETHODCALLTYPE CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS * pPresentationParameters, IDirect3DSwapChain8 ** pSwapChain) override { return (HRESULT)Record(13, pPresentationParameters, pSwapChain); }
  HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS * pPresentationParameters) override { return (HRESULT)Record(14, pPresentationParameters); }
  HRESULT STDMETHODCALLTYPE Present(const RECT *src_rect, const RECT *dst_rect, HWND dst_window_override, const RGNDATA *dirty_region) override { return (HRESULT)Record(15, src_rect, dst_rect, dst_window_override, dirty_region); }
  HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT BackBuffer,D3DBACKBUFFER_TYPE Type,IDirect3DSurface8 ** ppBackBuffer) override { return (HRESULT)Record(16, BackBuffer, Type, ppBackBuffer); }
  HRESULT STDMETHODCALLTYPE GetRasterStatus(D3DRASTER_STATUS * pRasterStatus) override { return (HRESULT)Record(17, pRasterStatus); }
  void STDMETHODCALLTYPE SetGammaRamp(DWORD flags, const D3DGAMMARAMP *ramp) override { Record(18, flags, ramp); }
  void STDMETHODCALLTYPE GetGammaRamp(D3DGAMMARAMP * pRamp) override { Record(19, pRamp); }
  HRESULT STDMETHODCALLTYPE CreateTexture(UINT Width,UINT Height,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DTexture8 ** ppTexture) override { return (HRESULT)Record(20, Width, Height, Levels, Usage, Format, Pool, ppTexture); }
  HRESULT STDMETHODCALLTYPE CreateVolumeTexture(UINT Width,UINT Height,UINT Depth,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DVolumeTexture8 ** ppVolumeTexture) override { return (HRESULT)Record(21, Width, Height, Depth, Levels, Usage, Format, Pool, ppVolumeTexture); }
  HRESULT STDMETHODCALLTYPE CreateCubeTexture(UINT EdgeLength,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DCubeTexture8 ** ppCubeTexture) override { return (HRESULT)Record(22, EdgeLength, Levels, Usage, Format, Pool, ppCubeTexture); }
  HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT Length,DWORD Usage,DWORD FVF,D3DPOOL Pool,IDirect3DVertexBuffer8 ** ppVertexBuffer) override { return (HRESULT)Record(23, Length, Usage, FVF, Pool, ppVertexBuffer); }
  HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT Length,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DIndexBuffer8 ** ppIndexBuffer) override { return (HRESULT)Record(24, Length, Usage, Format, Pool, ppIndexBuffer); }
  HRESULT STDMETHODCALLTYPE CreateRenderTarget(UINT Width,UINT Height,D3DFORMAT Format,D3DMULTISAMPLE_TYPE MultiSample,WINBOOL Lockable,IDirect3DSurface8 ** ppSurface) override { return (HRESULT)Record(25, Width, Height, Format, MultiSample, Lockable, ppSurface); }
  HRESULT STDMETHODCALLTYPE CreateDepthStencilSurface(UINT Width,UINT Height,D3DFORMAT Format,D3DMULTISAMPLE_TYPE MultiSample,IDirect3DSurface8 ** ppSurface) override { return (HRESULT)Record(26, Width, Height, Format, MultiSample, ppSurface); }
  HRESULT STDMETHODCALLTYPE CreateImageSurface(UINT Width,UINT Height,D3DFORMAT Format,IDirect3DSurface8 ** ppSurface) override { return (HRESULT)Record(27, Width, Height, Format, ppSurface); }
  HRESULT STDMETHODCALLTYPE CopyRects(IDirect3DSurface8 *src_surface, const RECT *src_rects, UINT rect_count, IDirect3DSurface8 *dst_surface, const POINT *dst_points) override { return (HRESULT)Record(28, src_surface, src_rects, rect_count, dst_surface, dst_points); }
  HRESULT STDMETHODCALLTYPE UpdateTexture(IDirect3DBaseTexture8 * pSourceTexture,IDirect3DBaseTexture8 * pDestinationTexture) override { return (HRESULT)Record(29, pSourceTexture, pDestinationTexture); }
  HRESULT STDMETHODCALLTYPE GetFrontBuffer(IDirect3DSurface8 * pDestSurface) override { return (HRESULT)Record(30, pDestSurface); }
  HRESULT STDMETHODCALLTYPE SetRenderTarget(IDirect3DSurface8 * pRenderTarget,IDirect3DSurface8 * pNewZStencil) override { return (HRESULT)Record(31, pRenderTarget, pNewZStencil); }
  HRESULT STDMETHODCALLTYPE GetRenderTarget(IDirect3DSurface8 ** ppRenderTarget) override { return (HRESULT)Record(32, ppRenderTarget); }
  HRESULT STDMETHODCALLTYPE GetDepthStencilSurface(IDirect3DSurface8 ** ppZStencilSurface) override { return (HRESULT)Record(33, ppZStencilSurface); }
  HRESULT STDMETHODCALLTYPE BeginScene() override { return (HRESULT)Record(34); }
  HRESULT STDMETHODCALLTYPE EndScene() override { return (HRESULT)Record(35); }
  HRESULT STDMETHODCALLTYPE Clear(DWORD rect_count, const D3DRECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override { return (HRESULT)Record(36, rect_count, rects, flags, color, z, stencil); }
  HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override { return (HRESULT)Record(37, state, matrix); }
  HRESULT STDMETHODCALLTYPE GetTransform(D3DTRANSFORMSTATETYPE State,D3DMATRIX * pMatrix) override { return (HRESULT)Record(38, State, pMatrix); }
  HRESULT STDMETHODCALLTYPE MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override { return (HRESULT)Record(39, state, matrix); }
  HRESULT STDMETHODCALLTYPE SetViewport(const D3DVIEWPORT8 *viewport) override { return (HRESULT)Record(40, viewport); }
  HRESULT STDMETHODCALLTYPE GetViewport(D3DVIEWPORT8 * pViewport) override { return (HRESULT)Record(41, pViewport); }
  HRESULT STDMETHODCALLTYPE SetMaterial(const D3DMATERIAL8 *material) override { return (HRESULT)Record(42, material); }
  HRESULT STDMETHODCALLTYPE GetMaterial(D3DMATERIAL8 *pMaterial) override { return (HRESULT)Record(43, pMaterial); }
  HRESULT STDMETHODCALLTYPE SetLight(DWORD index, const D3DLIGHT8 *light) override { return (HRESULT)Record(44, index, light); }
  HRESULT STDMETHODCALLTYPE GetLight(DWORD Index,D3DLIGHT8 * pLight) override { return (HRESULT)Record(45, Index, pLight); }
  HRESULT STDMETHODCALLTYPE LightEnable(DWORD Index,WINBOOL Enable) override { return (HRESULT)Record(46, Index, Enable); }
  HRESULT STDMETHODCALLTYPE GetLightEnable(DWORD Index,WINBOOL * pEnable) override { return (HRESULT)Record(47, Index, pEnable); }
  HRESULT STDMETHODCALLTYPE SetClipPlane(DWORD index, const float *plane) override { return (HRESULT)Record(48, index, plane); }
  HRESULT STDMETHODCALLTYPE GetClipPlane(DWORD Index,float * pPlane) override { return (HRESULT)Record(49, Index, pPlane); }
  HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE State,DWORD Value) override { return (HRESULT)Record(50, State, Value); }
  HRESULT STDMETHODCALLTYPE GetRenderState(D3DRENDERSTATETYPE State,DWORD * pValue) override { return (HRESULT)Record(51, State, pValue); }
  HRESULT STDMETHODCALLTYPE BeginStateBlock() override { return (HRESULT)Record(52); }
  HRESULT STDMETHODCALLTYPE EndStateBlock(DWORD * pToken) override { return (HRESULT)Record(53, pToken); }
  HRESULT STDMETHODCALLTYPE ApplyStateBlock(DWORD Token) override { return (HRESULT)Record(54, Token); }
  HRESULT STDMETHODCALLTYPE CaptureStateBlock(DWORD Token) override { return (HRESULT)Record(55, Token); }
  HRESULT STDMETHODCALLTYPE DeleteStateBlock(DWORD Token) override { return (HRESULT)Record(56, Token); }
  HRESULT STDMETHODCALLTYPE CreateStateBlock(D3DSTATEBLOCKTYPE Type,DWORD * pToken) override { return (HRESULT)Record(57, Type, pToken); }
  HRESULT STDMETHODCALLTYPE SetClipStatus(const D3DCLIPSTATUS8 *clip_status) override { return (HRESULT)Record(58, clip_status); }
  HRESULT STDMETHODCALLTYPE GetClipStatus(D3DCLIPSTATUS8 * pClipStatus) override { return (HRESULT)Record(59, pClipStatus); }
  HRESULT STDMETHODCALLTYPE GetTexture(DWORD Stage,IDirect3DBaseTexture8 ** ppTexture) override { return (HRESULT)Record(60, Stage, ppTexture); }
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD Stage,IDirect3DBaseTexture8 * pTexture) override { return (HRESULT)Record(61, Stage, pTexture); }
  HRESULT STDMETHODCALLTYPE GetTextureStageState(DWORD Stage,D3DTEXTURESTAGESTATETYPE Type,DWORD * pValue) override { return (HRESULT)Record(62, Stage, Type, pValue); }
  HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage,D3DTEXTURESTAGESTATETYPE Type,DWORD Value) override { return (HRESULT)Record(63, Stage, Type, Value); }
  HRESULT STDMETHODCALLTYPE ValidateDevice(DWORD * pNumPasses) override { return (HRESULT)Record(64, pNumPasses); }
  HRESULT STDMETHODCALLTYPE GetInfo(DWORD DevInfoID,void * pDevInfoStruct,DWORD DevInfoStructSize) override { return (HRESULT)Record(65, DevInfoID, pDevInfoStruct, DevInfoStructSize); }
  HRESULT STDMETHODCALLTYPE SetPaletteEntries(UINT palette_idx, const PALETTEENTRY *entries) override { return (HRESULT)Record(66, palette_idx, entries); }
  HRESULT STDMETHODCALLTYPE GetPaletteEntries(UINT PaletteNumber,PALETTEENTRY * pEntries) override { return (HRESULT)Record(67, PaletteNumber, pEntries); }
  HRESULT STDMETHODCALLTYPE SetCurrentTexturePalette(UINT PaletteNumber) override { return (HRESULT)Record(68, PaletteNumber); }
  HRESULT STDMETHODCALLTYPE GetCurrentTexturePalette(UINT * PaletteNumber) override { return (HRESULT)Record(69, PaletteNumber); }
  HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType,UINT StartVertex,UINT PrimitiveCount) override { return (HRESULT)Record(70, PrimitiveType, StartVertex, PrimitiveCount); }
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType,UINT minIndex,UINT NumVertices,UINT startIndex,UINT primCount) override { return (HRESULT)Record(71, PrimitiveType, minIndex, NumVertices, startIndex, primCount); }
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT primitive_count, const void *data, UINT stride) override { return (HRESULT)Record(72, primitive_type, primitive_count, data, stride); }
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT min_vertex_idx, UINT vertex_count, UINT primitive_count, const void *index_data, D3DFORMAT index_format, const void *data, UINT stride) override { return (HRESULT)Record(73, primitive_type, min_vertex_idx, vertex_count, primitive_count, index_data, index_format, data, stride); }
  HRESULT STDMETHODCALLTYPE ProcessVertices(UINT SrcStartIndex,UINT DestIndex,UINT VertexCount,IDirect3DVertexBuffer8 * pDestBuffer,DWORD Flags) override { return (HRESULT)Record(74, SrcStartIndex, DestIndex, VertexCount, pDestBuffer, Flags); }
  HRESULT STDMETHODCALLTYPE CreateVertexShader(const DWORD *declaration, const DWORD *byte_code, DWORD *shader, DWORD usage) override { return (HRESULT)Record(75, declaration, byte_code, shader, usage); }
  HRESULT STDMETHODCALLTYPE SetVertexShader(DWORD Handle) override { return (HRESULT)Record(76, Handle); }
  HRESULT STDMETHODCALLTYPE GetVertexShader(DWORD * pHandle) override { return (HRESULT)Record(77, pHandle); }
  HRESULT STDMETHODCALLTYPE DeleteVertexShader(DWORD Handle) override { return (HRESULT)Record(78, Handle); }
  HRESULT STDMETHODCALLTYPE SetVertexShaderConstant(DWORD reg_idx, const void *data, DWORD count) override { return (HRESULT)Record(79, reg_idx, data, count); }
  HRESULT STDMETHODCALLTYPE GetVertexShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) override { return (HRESULT)Record(80, Register, pConstantData, ConstantCount); }
  HRESULT STDMETHODCALLTYPE GetVertexShaderDeclaration(DWORD Handle,void * pData,DWORD * pSizeOfData) override { return (HRESULT)Record(81, Handle, pData, pSizeOfData); }
  HRESULT STDMETHODCALLTYPE GetVertexShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) override { return (HRESULT)Record(82, Handle, pData, pSizeOfData); }
  HRESULT STDMETHODCALLTYPE SetStreamSource(UINT StreamNumber,IDirect3DVertexBuffer8 * pStreamData,UINT Stride) override { return (HRESULT)Record(83, StreamNumber, pStreamData, Stride); }
  HRESULT STDMETHODCALLTYPE GetStreamSource(UINT StreamNumber,IDirect3DVertexBuffer8 ** ppStreamData,UINT * pStride) override { return (HRESULT)Record(84, StreamNumber, ppStreamData, pStride); }
  HRESULT STDMETHODCALLTYPE SetIndices(IDirect3DIndexBuffer8 * pIndexData,UINT BaseVertexIndex) override { return (HRESULT)Record(85, pIndexData, BaseVertexIndex); }
  HRESULT STDMETHODCALLTYPE GetIndices(IDirect3DIndexBuffer8 ** ppIndexData,UINT * pBaseVertexIndex) override { return (HRESULT)Record(86, ppIndexData, pBaseVertexIndex); }
  HRESULT STDMETHODCALLTYPE CreatePixelShader(const DWORD *byte_code, DWORD *shader) override { return (HRESULT)Record(87, byte_code, shader); }
  HRESULT STDMETHODCALLTYPE SetPixelShader(DWORD Handle) override { return (HRESULT)Record(88, Handle); }
  HRESULT STDMETHODCALLTYPE GetPixelShader(DWORD * pHandle) override { return (HRESULT)Record(89, pHandle); }
  HRESULT STDMETHODCALLTYPE DeletePixelShader(DWORD Handle) override { return (HRESULT)Record(90, Handle); }
  HRESULT STDMETHODCALLTYPE SetPixelShaderConstant(DWORD reg_idx, const void *data, DWORD count) override { return (HRESULT)Record(91, reg_idx, data, count); }
  HRESULT STDMETHODCALLTYPE GetPixelShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) override { return (HRESULT)Record(92, Register, pConstantData, ConstantCount); }
  HRESULT STDMETHODCALLTYPE GetPixelShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) override { return (HRESULT)Record(93, Handle, pData, pSizeOfData); }
  HRESULT STDMETHODCALLTYPE DrawRectPatch(UINT handle, const float *segment_count, const D3DRECTPATCH_INFO *patch_info) override { return (HRESULT)Record(94, handle, segment_count, patch_info); }
  HRESULT STDMETHODCALLTYPE DrawTriPatch(UINT handle, const float *segment_count, const D3DTRIPATCH_INFO *patch_info) override { return (HRESULT)Record(95, handle, segment_count, patch_info); }
  HRESULT STDMETHODCALLTYPE DeletePatch(UINT Handle) override { return (HRESULT)Record(96, Handle); }
};

}  // namespace wrappertest
