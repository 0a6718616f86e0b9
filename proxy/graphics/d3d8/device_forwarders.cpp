// The forwarding slots of the DeviceProxy: each ignores its own object and calls the real
// device with the same arguments, returning its result unchanged.
#include "graphics/d3d8/device_proxy.h"
#include "graphics/graphics_state.h"

HRESULT STDMETHODCALLTYPE DeviceProxy::QueryInterface(REFIID riid, void** ppvObject) { return real->QueryInterface(riid, ppvObject); }
HRESULT STDMETHODCALLTYPE DeviceProxy::TestCooperativeLevel() { return real->TestCooperativeLevel(); }
UINT STDMETHODCALLTYPE DeviceProxy::GetAvailableTextureMem() { return real->GetAvailableTextureMem(); }
HRESULT STDMETHODCALLTYPE DeviceProxy::ResourceManagerDiscardBytes(DWORD Bytes) { return real->ResourceManagerDiscardBytes(Bytes); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetDeviceCaps(D3DCAPS8 * pCaps) { return real->GetDeviceCaps(pCaps); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetDisplayMode(D3DDISPLAYMODE * pMode) { return real->GetDisplayMode(pMode); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS * pParameters) { return real->GetCreationParameters(pParameters); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface8 * pCursorBitmap) { return real->SetCursorProperties(XHotSpot, YHotSpot, pCursorBitmap); }
void STDMETHODCALLTYPE DeviceProxy::SetCursorPosition(UINT XScreenSpace, UINT YScreenSpace,DWORD Flags) { real->SetCursorPosition(XScreenSpace, YScreenSpace, Flags); }
WINBOOL STDMETHODCALLTYPE DeviceProxy::ShowCursor(WINBOOL bShow) { return real->ShowCursor(bShow); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS * pPresentationParameters, IDirect3DSwapChain8 ** pSwapChain) { return real->CreateAdditionalSwapChain(pPresentationParameters, pSwapChain); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetBackBuffer(UINT BackBuffer,D3DBACKBUFFER_TYPE Type,IDirect3DSurface8 ** ppBackBuffer) { return real->GetBackBuffer(BackBuffer, Type, ppBackBuffer); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetRasterStatus(D3DRASTER_STATUS * pRasterStatus) { return real->GetRasterStatus(pRasterStatus); }
void STDMETHODCALLTYPE DeviceProxy::SetGammaRamp(DWORD flags, const D3DGAMMARAMP *ramp) { real->SetGammaRamp(flags, ramp); }
void STDMETHODCALLTYPE DeviceProxy::GetGammaRamp(D3DGAMMARAMP * pRamp) { real->GetGammaRamp(pRamp); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateVolumeTexture(UINT Width,UINT Height,UINT Depth,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DVolumeTexture8 ** ppVolumeTexture) { return real->CreateVolumeTexture(Width, Height, Depth, Levels, Usage, Format, Pool, ppVolumeTexture); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateCubeTexture(UINT EdgeLength,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DCubeTexture8 ** ppCubeTexture) { return real->CreateCubeTexture(EdgeLength, Levels, Usage, Format, Pool, ppCubeTexture); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateVertexBuffer(UINT Length,DWORD Usage,DWORD FVF,D3DPOOL Pool,IDirect3DVertexBuffer8 ** ppVertexBuffer) { return real->CreateVertexBuffer(Length, Usage, FVF, Pool, ppVertexBuffer); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateIndexBuffer(UINT Length,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DIndexBuffer8 ** ppIndexBuffer) { return real->CreateIndexBuffer(Length, Usage, Format, Pool, ppIndexBuffer); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateRenderTarget(UINT Width,UINT Height,D3DFORMAT Format,D3DMULTISAMPLE_TYPE MultiSample,WINBOOL Lockable,IDirect3DSurface8 ** ppSurface) { return real->CreateRenderTarget(Width, Height, Format, MultiSample, Lockable, ppSurface); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateDepthStencilSurface(UINT Width,UINT Height,D3DFORMAT Format,D3DMULTISAMPLE_TYPE MultiSample,IDirect3DSurface8 ** ppSurface) { return real->CreateDepthStencilSurface(Width, Height, Format, MultiSample, ppSurface); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateImageSurface(UINT Width,UINT Height,D3DFORMAT Format,IDirect3DSurface8 ** ppSurface) { return real->CreateImageSurface(Width, Height, Format, ppSurface); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CopyRects(IDirect3DSurface8 *src_surface, const RECT *src_rects, UINT rect_count, IDirect3DSurface8 *dst_surface, const POINT *dst_points) { return real->CopyRects(src_surface, src_rects, rect_count, dst_surface, dst_points); }
HRESULT STDMETHODCALLTYPE DeviceProxy::UpdateTexture(IDirect3DBaseTexture8 * pSourceTexture,IDirect3DBaseTexture8 * pDestinationTexture) { return real->UpdateTexture(pSourceTexture, pDestinationTexture); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetFrontBuffer(IDirect3DSurface8 * pDestSurface) { return real->GetFrontBuffer(pDestSurface); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetRenderTarget(IDirect3DSurface8 ** ppRenderTarget) { return real->GetRenderTarget(ppRenderTarget); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetDepthStencilSurface(IDirect3DSurface8 ** ppZStencilSurface) { return real->GetDepthStencilSurface(ppZStencilSurface); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetTransform(D3DTRANSFORMSTATETYPE State,D3DMATRIX * pMatrix) { return real->GetTransform(State, pMatrix); }
HRESULT STDMETHODCALLTYPE DeviceProxy::MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) { return real->MultiplyTransform(state, matrix); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetViewport(const D3DVIEWPORT8 *viewport) { return real->SetViewport(viewport); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetViewport(D3DVIEWPORT8 * pViewport) { return real->GetViewport(pViewport); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetMaterial(D3DMATERIAL8 *pMaterial) { return real->GetMaterial(pMaterial); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetLight(DWORD Index,D3DLIGHT8 * pLight) { return real->GetLight(Index, pLight); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetLightEnable(DWORD Index,WINBOOL * pEnable) { return real->GetLightEnable(Index, pEnable); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetClipPlane(DWORD index, const float *plane) { return real->SetClipPlane(index, plane); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetClipPlane(DWORD Index,float * pPlane) { return real->GetClipPlane(Index, pPlane); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetRenderState(D3DRENDERSTATETYPE State,DWORD * pValue) { return real->GetRenderState(State, pValue); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CaptureStateBlock(DWORD Token) { return real->CaptureStateBlock(Token); }
HRESULT STDMETHODCALLTYPE DeviceProxy::DeleteStateBlock(DWORD Token) { return real->DeleteStateBlock(Token); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateStateBlock(D3DSTATEBLOCKTYPE Type,DWORD * pToken) { return real->CreateStateBlock(Type, pToken); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetClipStatus(const D3DCLIPSTATUS8 *clip_status) { return real->SetClipStatus(clip_status); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetClipStatus(D3DCLIPSTATUS8 * pClipStatus) { return real->GetClipStatus(pClipStatus); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetTexture(DWORD Stage,IDirect3DBaseTexture8 ** ppTexture) { return real->GetTexture(Stage, ppTexture); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetTextureStageState(DWORD Stage,D3DTEXTURESTAGESTATETYPE Type,DWORD * pValue) { return real->GetTextureStageState(Stage, Type, pValue); }
HRESULT STDMETHODCALLTYPE DeviceProxy::ValidateDevice(DWORD * pNumPasses) { return real->ValidateDevice(pNumPasses); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetInfo(DWORD DevInfoID,void * pDevInfoStruct,DWORD DevInfoStructSize) { return real->GetInfo(DevInfoID, pDevInfoStruct, DevInfoStructSize); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetPaletteEntries(UINT palette_idx, const PALETTEENTRY *entries) { return real->SetPaletteEntries(palette_idx, entries); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetPaletteEntries(UINT PaletteNumber,PALETTEENTRY * pEntries) { return real->GetPaletteEntries(PaletteNumber, pEntries); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetCurrentTexturePalette(UINT PaletteNumber) { return real->SetCurrentTexturePalette(PaletteNumber); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetCurrentTexturePalette(UINT * PaletteNumber) { return real->GetCurrentTexturePalette(PaletteNumber); }
HRESULT STDMETHODCALLTYPE DeviceProxy::ProcessVertices(UINT SrcStartIndex,UINT DestIndex,UINT VertexCount,IDirect3DVertexBuffer8 * pDestBuffer,DWORD Flags) { return real->ProcessVertices(SrcStartIndex, DestIndex, VertexCount, pDestBuffer, Flags); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateVertexShader(const DWORD *declaration, const DWORD *byte_code, DWORD *shader, DWORD usage) { return real->CreateVertexShader(declaration, byte_code, shader, usage); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetVertexShader(DWORD Handle) { return real->SetVertexShader(Handle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetVertexShader(DWORD * pHandle) { return real->GetVertexShader(pHandle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::DeleteVertexShader(DWORD Handle) { return real->DeleteVertexShader(Handle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetVertexShaderConstant(DWORD reg_idx, const void *data, DWORD count) { return real->SetVertexShaderConstant(reg_idx, data, count); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetVertexShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) { return real->GetVertexShaderConstant(Register, pConstantData, ConstantCount); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetVertexShaderDeclaration(DWORD Handle,void * pData,DWORD * pSizeOfData) { return real->GetVertexShaderDeclaration(Handle, pData, pSizeOfData); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetVertexShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) { return real->GetVertexShaderFunction(Handle, pData, pSizeOfData); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetStreamSource(UINT StreamNumber,IDirect3DVertexBuffer8 * pStreamData,UINT Stride) { return real->SetStreamSource(StreamNumber, pStreamData, Stride); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetStreamSource(UINT StreamNumber,IDirect3DVertexBuffer8 ** ppStreamData,UINT * pStride) { return real->GetStreamSource(StreamNumber, ppStreamData, pStride); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetIndices(IDirect3DIndexBuffer8 * pIndexData,UINT BaseVertexIndex) { return real->SetIndices(pIndexData, BaseVertexIndex); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetIndices(IDirect3DIndexBuffer8 ** ppIndexData,UINT * pBaseVertexIndex) { return real->GetIndices(ppIndexData, pBaseVertexIndex); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetPixelShader(DWORD Handle) { return real->SetPixelShader(Handle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetPixelShader(DWORD * pHandle) { return real->GetPixelShader(pHandle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::DeletePixelShader(DWORD Handle) { return real->DeletePixelShader(Handle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetPixelShaderConstant(DWORD reg_idx, const void *data, DWORD count) { return real->SetPixelShaderConstant(reg_idx, data, count); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetPixelShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) { return real->GetPixelShaderConstant(Register, pConstantData, ConstantCount); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetPixelShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) { return real->GetPixelShaderFunction(Handle, pData, pSizeOfData); }
HRESULT STDMETHODCALLTYPE DeviceProxy::DrawRectPatch(UINT handle, const float *segment_count, const D3DRECTPATCH_INFO *patch_info) { return real->DrawRectPatch(handle, segment_count, patch_info); }
HRESULT STDMETHODCALLTYPE DeviceProxy::DrawTriPatch(UINT handle, const float *segment_count, const D3DTRIPATCH_INFO *patch_info) { return real->DrawTriPatch(handle, segment_count, patch_info); }
HRESULT STDMETHODCALLTYPE DeviceProxy::DeletePatch(UINT Handle) { return real->DeletePatch(Handle); }
