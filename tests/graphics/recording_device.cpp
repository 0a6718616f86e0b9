#include "recording_device.h"

#include <cstdio>

namespace {
template <class... A>
std::string Format(const char* f, A... a) {
  char text[160];
  std::snprintf(text, sizeof(text), f, a...);
  return text;
}
}  // namespace

HRESULT STDMETHODCALLTYPE RecordingDevice::QueryInterface(REFIID riid, void** ppvObject) { return inner->QueryInterface(riid, ppvObject); }
ULONG STDMETHODCALLTYPE RecordingDevice::AddRef() { return inner->AddRef(); }
ULONG STDMETHODCALLTYPE RecordingDevice::Release() { return inner->Release(); }
HRESULT STDMETHODCALLTYPE RecordingDevice::TestCooperativeLevel() { return inner->TestCooperativeLevel(); }
UINT STDMETHODCALLTYPE RecordingDevice::GetAvailableTextureMem() { return inner->GetAvailableTextureMem(); }
HRESULT STDMETHODCALLTYPE RecordingDevice::ResourceManagerDiscardBytes(DWORD Bytes) { return inner->ResourceManagerDiscardBytes(Bytes); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetDirect3D(IDirect3D8 ** ppD3D8) { return inner->GetDirect3D(ppD3D8); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetDeviceCaps(D3DCAPS8 * pCaps) { return inner->GetDeviceCaps(pCaps); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetDisplayMode(D3DDISPLAYMODE * pMode) { return inner->GetDisplayMode(pMode); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS * pParameters) { return inner->GetCreationParameters(pParameters); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface8 * pCursorBitmap) { return inner->SetCursorProperties(XHotSpot, YHotSpot, pCursorBitmap); }
void STDMETHODCALLTYPE RecordingDevice::SetCursorPosition(UINT XScreenSpace, UINT YScreenSpace,DWORD Flags) { inner->SetCursorPosition(XScreenSpace, YScreenSpace, Flags); }
WINBOOL STDMETHODCALLTYPE RecordingDevice::ShowCursor(WINBOOL bShow) { return inner->ShowCursor(bShow); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS * pPresentationParameters, IDirect3DSwapChain8 ** pSwapChain) { return inner->CreateAdditionalSwapChain(pPresentationParameters, pSwapChain); }
HRESULT STDMETHODCALLTYPE RecordingDevice::Reset(D3DPRESENT_PARAMETERS * pPresentationParameters) { return inner->Reset(pPresentationParameters); }
HRESULT STDMETHODCALLTYPE RecordingDevice::Present(const RECT *src_rect, const RECT *dst_rect, HWND dst_window_override, const RGNDATA *dirty_region) { calls.push_back(Format("Present")); return inner->Present(src_rect, dst_rect, dst_window_override, dirty_region); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetBackBuffer(UINT BackBuffer,D3DBACKBUFFER_TYPE Type,IDirect3DSurface8 ** ppBackBuffer) { return inner->GetBackBuffer(BackBuffer, Type, ppBackBuffer); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetRasterStatus(D3DRASTER_STATUS * pRasterStatus) { return inner->GetRasterStatus(pRasterStatus); }
void STDMETHODCALLTYPE RecordingDevice::SetGammaRamp(DWORD flags, const D3DGAMMARAMP *ramp) { inner->SetGammaRamp(flags, ramp); }
void STDMETHODCALLTYPE RecordingDevice::GetGammaRamp(D3DGAMMARAMP * pRamp) { inner->GetGammaRamp(pRamp); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateTexture(UINT Width,UINT Height,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DTexture8 ** ppTexture) { return inner->CreateTexture(Width, Height, Levels, Usage, Format, Pool, ppTexture); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateVolumeTexture(UINT Width,UINT Height,UINT Depth,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DVolumeTexture8 ** ppVolumeTexture) { return inner->CreateVolumeTexture(Width, Height, Depth, Levels, Usage, Format, Pool, ppVolumeTexture); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateCubeTexture(UINT EdgeLength,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DCubeTexture8 ** ppCubeTexture) { return inner->CreateCubeTexture(EdgeLength, Levels, Usage, Format, Pool, ppCubeTexture); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateVertexBuffer(UINT Length,DWORD Usage,DWORD FVF,D3DPOOL Pool,IDirect3DVertexBuffer8 ** ppVertexBuffer) { return inner->CreateVertexBuffer(Length, Usage, FVF, Pool, ppVertexBuffer); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateIndexBuffer(UINT Length,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DIndexBuffer8 ** ppIndexBuffer) { return inner->CreateIndexBuffer(Length, Usage, Format, Pool, ppIndexBuffer); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateRenderTarget(UINT Width,UINT Height,D3DFORMAT Format,D3DMULTISAMPLE_TYPE MultiSample,WINBOOL Lockable,IDirect3DSurface8 ** ppSurface) { return inner->CreateRenderTarget(Width, Height, Format, MultiSample, Lockable, ppSurface); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateDepthStencilSurface(UINT Width,UINT Height,D3DFORMAT Format,D3DMULTISAMPLE_TYPE MultiSample,IDirect3DSurface8 ** ppSurface) { return inner->CreateDepthStencilSurface(Width, Height, Format, MultiSample, ppSurface); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateImageSurface(UINT Width,UINT Height,D3DFORMAT Format,IDirect3DSurface8 ** ppSurface) { return inner->CreateImageSurface(Width, Height, Format, ppSurface); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CopyRects(IDirect3DSurface8 *src_surface, const RECT *src_rects, UINT rect_count, IDirect3DSurface8 *dst_surface, const POINT *dst_points) { return inner->CopyRects(src_surface, src_rects, rect_count, dst_surface, dst_points); }
HRESULT STDMETHODCALLTYPE RecordingDevice::UpdateTexture(IDirect3DBaseTexture8 * pSourceTexture,IDirect3DBaseTexture8 * pDestinationTexture) { return inner->UpdateTexture(pSourceTexture, pDestinationTexture); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetFrontBuffer(IDirect3DSurface8 * pDestSurface) { return inner->GetFrontBuffer(pDestSurface); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetRenderTarget(IDirect3DSurface8 * pRenderTarget,IDirect3DSurface8 * pNewZStencil) { calls.push_back(Format("SetRenderTarget")); return inner->SetRenderTarget(pRenderTarget, pNewZStencil); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetRenderTarget(IDirect3DSurface8 ** ppRenderTarget) { return inner->GetRenderTarget(ppRenderTarget); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetDepthStencilSurface(IDirect3DSurface8 ** ppZStencilSurface) { return inner->GetDepthStencilSurface(ppZStencilSurface); }
HRESULT STDMETHODCALLTYPE RecordingDevice::BeginScene() { calls.push_back(Format("BeginScene")); return inner->BeginScene(); }
HRESULT STDMETHODCALLTYPE RecordingDevice::EndScene() { calls.push_back(Format("EndScene")); return inner->EndScene(); }
HRESULT STDMETHODCALLTYPE RecordingDevice::Clear(DWORD rect_count, const D3DRECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) { calls.push_back(Format("Clear 0x%08lx", (unsigned long)color)); return inner->Clear(rect_count, rects, flags, color, z, stencil); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) { calls.push_back(Format("SetTransform %d", (int)state)); return inner->SetTransform(state, matrix); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetTransform(D3DTRANSFORMSTATETYPE State,D3DMATRIX * pMatrix) { return inner->GetTransform(State, pMatrix); }
HRESULT STDMETHODCALLTYPE RecordingDevice::MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) { return inner->MultiplyTransform(state, matrix); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetViewport(const D3DVIEWPORT8 *viewport) { return inner->SetViewport(viewport); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetViewport(D3DVIEWPORT8 * pViewport) { return inner->GetViewport(pViewport); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetMaterial(const D3DMATERIAL8 *material) { calls.push_back(Format("SetMaterial")); return inner->SetMaterial(material); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetMaterial(D3DMATERIAL8 *pMaterial) { return inner->GetMaterial(pMaterial); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetLight(DWORD index, const D3DLIGHT8 *light) { calls.push_back(Format("SetLight %lu", (unsigned long)index)); return inner->SetLight(index, light); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetLight(DWORD Index,D3DLIGHT8 * pLight) { return inner->GetLight(Index, pLight); }
HRESULT STDMETHODCALLTYPE RecordingDevice::LightEnable(DWORD Index,WINBOOL Enable) { calls.push_back(Format("LightEnable %lu %d", (unsigned long)Index, (int)Enable)); return inner->LightEnable(Index, Enable); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetLightEnable(DWORD Index,WINBOOL * pEnable) { return inner->GetLightEnable(Index, pEnable); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetClipPlane(DWORD index, const float *plane) { return inner->SetClipPlane(index, plane); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetClipPlane(DWORD Index,float * pPlane) { return inner->GetClipPlane(Index, pPlane); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetRenderState(D3DRENDERSTATETYPE State,DWORD Value) { calls.push_back(Format("SetRenderState %d 0x%lx", (int)State, (unsigned long)Value)); return inner->SetRenderState(State, Value); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetRenderState(D3DRENDERSTATETYPE State,DWORD * pValue) { return inner->GetRenderState(State, pValue); }
HRESULT STDMETHODCALLTYPE RecordingDevice::BeginStateBlock() { return inner->BeginStateBlock(); }
HRESULT STDMETHODCALLTYPE RecordingDevice::EndStateBlock(DWORD * pToken) { return inner->EndStateBlock(pToken); }
HRESULT STDMETHODCALLTYPE RecordingDevice::ApplyStateBlock(DWORD Token) { return inner->ApplyStateBlock(Token); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CaptureStateBlock(DWORD Token) { return inner->CaptureStateBlock(Token); }
HRESULT STDMETHODCALLTYPE RecordingDevice::DeleteStateBlock(DWORD Token) { return inner->DeleteStateBlock(Token); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateStateBlock(D3DSTATEBLOCKTYPE Type,DWORD * pToken) { return inner->CreateStateBlock(Type, pToken); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetClipStatus(const D3DCLIPSTATUS8 *clip_status) { return inner->SetClipStatus(clip_status); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetClipStatus(D3DCLIPSTATUS8 * pClipStatus) { return inner->GetClipStatus(pClipStatus); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetTexture(DWORD Stage,IDirect3DBaseTexture8 ** ppTexture) { return inner->GetTexture(Stage, ppTexture); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetTexture(DWORD Stage,IDirect3DBaseTexture8 * pTexture) { calls.push_back(Format("SetTexture %lu %p", (unsigned long)Stage, (void*)pTexture)); return inner->SetTexture(Stage, pTexture); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetTextureStageState(DWORD Stage,D3DTEXTURESTAGESTATETYPE Type,DWORD * pValue) { return inner->GetTextureStageState(Stage, Type, pValue); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetTextureStageState(DWORD Stage,D3DTEXTURESTAGESTATETYPE Type,DWORD Value) { calls.push_back(Format("SetTextureStageState %lu %d 0x%lx", (unsigned long)Stage, (int)Type, (unsigned long)Value)); return inner->SetTextureStageState(Stage, Type, Value); }
HRESULT STDMETHODCALLTYPE RecordingDevice::ValidateDevice(DWORD * pNumPasses) { return inner->ValidateDevice(pNumPasses); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetInfo(DWORD DevInfoID,void * pDevInfoStruct,DWORD DevInfoStructSize) { return inner->GetInfo(DevInfoID, pDevInfoStruct, DevInfoStructSize); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetPaletteEntries(UINT palette_idx, const PALETTEENTRY *entries) { return inner->SetPaletteEntries(palette_idx, entries); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetPaletteEntries(UINT PaletteNumber,PALETTEENTRY * pEntries) { return inner->GetPaletteEntries(PaletteNumber, pEntries); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetCurrentTexturePalette(UINT PaletteNumber) { return inner->SetCurrentTexturePalette(PaletteNumber); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetCurrentTexturePalette(UINT * PaletteNumber) { return inner->GetCurrentTexturePalette(PaletteNumber); }
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType,UINT StartVertex,UINT PrimitiveCount) { return inner->DrawPrimitive(PrimitiveType, StartVertex, PrimitiveCount); }
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType,UINT minIndex,UINT NumVertices,UINT startIndex,UINT primCount) { calls.push_back(Format("DrawIndexedPrimitive %u %u", NumVertices, primCount)); return inner->DrawIndexedPrimitive(PrimitiveType, minIndex, NumVertices, startIndex, primCount); }
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT primitive_count, const void *data, UINT stride) { return inner->DrawPrimitiveUP(primitive_type, primitive_count, data, stride); }
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT min_vertex_idx, UINT vertex_count, UINT primitive_count, const void *index_data, D3DFORMAT index_format, const void *data, UINT stride) { return inner->DrawIndexedPrimitiveUP(primitive_type, min_vertex_idx, vertex_count, primitive_count, index_data, index_format, data, stride); }
HRESULT STDMETHODCALLTYPE RecordingDevice::ProcessVertices(UINT SrcStartIndex,UINT DestIndex,UINT VertexCount,IDirect3DVertexBuffer8 * pDestBuffer,DWORD Flags) { return inner->ProcessVertices(SrcStartIndex, DestIndex, VertexCount, pDestBuffer, Flags); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateVertexShader(const DWORD *declaration, const DWORD *byte_code, DWORD *shader, DWORD usage) { return inner->CreateVertexShader(declaration, byte_code, shader, usage); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetVertexShader(DWORD Handle) { return inner->SetVertexShader(Handle); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetVertexShader(DWORD * pHandle) { return inner->GetVertexShader(pHandle); }
HRESULT STDMETHODCALLTYPE RecordingDevice::DeleteVertexShader(DWORD Handle) { return inner->DeleteVertexShader(Handle); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetVertexShaderConstant(DWORD reg_idx, const void *data, DWORD count) { return inner->SetVertexShaderConstant(reg_idx, data, count); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetVertexShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) { return inner->GetVertexShaderConstant(Register, pConstantData, ConstantCount); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetVertexShaderDeclaration(DWORD Handle,void * pData,DWORD * pSizeOfData) { return inner->GetVertexShaderDeclaration(Handle, pData, pSizeOfData); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetVertexShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) { return inner->GetVertexShaderFunction(Handle, pData, pSizeOfData); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetStreamSource(UINT StreamNumber,IDirect3DVertexBuffer8 * pStreamData,UINT Stride) { return inner->SetStreamSource(StreamNumber, pStreamData, Stride); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetStreamSource(UINT StreamNumber,IDirect3DVertexBuffer8 ** ppStreamData,UINT * pStride) { return inner->GetStreamSource(StreamNumber, ppStreamData, pStride); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetIndices(IDirect3DIndexBuffer8 * pIndexData,UINT BaseVertexIndex) { return inner->SetIndices(pIndexData, BaseVertexIndex); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetIndices(IDirect3DIndexBuffer8 ** ppIndexData,UINT * pBaseVertexIndex) { return inner->GetIndices(ppIndexData, pBaseVertexIndex); }
HRESULT STDMETHODCALLTYPE RecordingDevice::CreatePixelShader(const DWORD *byte_code, DWORD *shader) { calls.push_back(Format("CreatePixelShader")); return inner->CreatePixelShader(byte_code, shader); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetPixelShader(DWORD Handle) { return inner->SetPixelShader(Handle); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetPixelShader(DWORD * pHandle) { return inner->GetPixelShader(pHandle); }
HRESULT STDMETHODCALLTYPE RecordingDevice::DeletePixelShader(DWORD Handle) { return inner->DeletePixelShader(Handle); }
HRESULT STDMETHODCALLTYPE RecordingDevice::SetPixelShaderConstant(DWORD reg_idx, const void *data, DWORD count) { return inner->SetPixelShaderConstant(reg_idx, data, count); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetPixelShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) { return inner->GetPixelShaderConstant(Register, pConstantData, ConstantCount); }
HRESULT STDMETHODCALLTYPE RecordingDevice::GetPixelShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) { return inner->GetPixelShaderFunction(Handle, pData, pSizeOfData); }
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawRectPatch(UINT handle, const float *segment_count, const D3DRECTPATCH_INFO *patch_info) { return inner->DrawRectPatch(handle, segment_count, patch_info); }
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawTriPatch(UINT handle, const float *segment_count, const D3DTRIPATCH_INFO *patch_info) { return inner->DrawTriPatch(handle, segment_count, patch_info); }
HRESULT STDMETHODCALLTYPE RecordingDevice::DeletePatch(UINT Handle) { return inner->DeletePatch(Handle); }

std::vector<std::string> RecordingDevice::Calls(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& call : calls) {
    if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call);
  }
  return out;
}
