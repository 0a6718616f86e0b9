// The forwarding slots of the DeviceProxy: each ignores its own object and calls the real
// device with the same arguments, returning its result unchanged.
#include "graphics/device_proxy.h"
#include "graphics/graphics_state.h"

// The slots reach the device through the shared realDevice pointer, so it must be set before the
// first call and stay valid until the last. The parameter lists and calling convention have to
// match the interface exactly, or the method would not fill its slot in the method table.
HRESULT STDMETHODCALLTYPE DeviceProxy::QueryInterface(REFIID riid, void** ppvObject) { return realDevice->QueryInterface(riid, ppvObject); }
// The game sees the lost and not-reset codes as they are and decides by them when to call Reset.
HRESULT STDMETHODCALLTYPE DeviceProxy::TestCooperativeLevel() { return realDevice->TestCooperativeLevel(); }
UINT STDMETHODCALLTYPE DeviceProxy::GetAvailableTextureMem() { return realDevice->GetAvailableTextureMem(); }
HRESULT STDMETHODCALLTYPE DeviceProxy::ResourceManagerDiscardBytes(DWORD Bytes) { return realDevice->ResourceManagerDiscardBytes(Bytes); }
// The capabilities are the real device's, unedited, so the game chooses its features by what the
// hardware reports.
HRESULT STDMETHODCALLTYPE DeviceProxy::GetDeviceCaps(D3DCAPS8 * pCaps) { return realDevice->GetDeviceCaps(pCaps); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetDisplayMode(D3DDISPLAYMODE * pMode) { return realDevice->GetDisplayMode(pMode); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS * pParameters) { return realDevice->GetCreationParameters(pParameters); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface8 * pCursorBitmap) { return realDevice->SetCursorProperties(XHotSpot, YHotSpot, pCursorBitmap); }
// Direct3D 8 declares this one void, as it does the two gamma ramp calls, so there is no result to
// hand on.
void STDMETHODCALLTYPE DeviceProxy::SetCursorPosition(UINT XScreenSpace, UINT YScreenSpace,DWORD Flags) { realDevice->SetCursorPosition(XScreenSpace, YScreenSpace, Flags); }
// The result is the cursor's previous visibility, not an HRESULT; it must not be tested with
// SUCCEEDED or FAILED.
WINBOOL STDMETHODCALLTYPE DeviceProxy::ShowCursor(WINBOOL bShow) { return realDevice->ShowCursor(bShow); }
// The swap chain handed out is the runtime's own object. Its Present is a method of that object,
// so frames shown through it do not pass through the proxy's Present.
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS * pPresentationParameters, IDirect3DSwapChain8 ** pSwapChain) { return realDevice->CreateAdditionalSwapChain(pPresentationParameters, pSwapChain); }
HRESULT STDMETHODCALLTYPE DeviceProxy::Reset(D3DPRESENT_PARAMETERS * pPresentationParameters) { return realDevice->Reset(pPresentationParameters); }
// The surface is the runtime's own and comes with a reference added for the caller, who has to
// release it. One kept past its use blocks a later Reset.
HRESULT STDMETHODCALLTYPE DeviceProxy::GetBackBuffer(UINT BackBuffer,D3DBACKBUFFER_TYPE Type,IDirect3DSurface8 ** ppBackBuffer) { return realDevice->GetBackBuffer(BackBuffer, Type, ppBackBuffer); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetRasterStatus(D3DRASTER_STATUS * pRasterStatus) { return realDevice->GetRasterStatus(pRasterStatus); }
void STDMETHODCALLTYPE DeviceProxy::SetGammaRamp(DWORD flags, const D3DGAMMARAMP *ramp) { realDevice->SetGammaRamp(flags, ramp); }
void STDMETHODCALLTYPE DeviceProxy::GetGammaRamp(D3DGAMMARAMP * pRamp) { realDevice->GetGammaRamp(pRamp); }
// The game receives the runtime's texture itself, not a wrapper, so its AddRef, Release and locks
// never come back to the proxy. The same goes for the cube textures, buffers and surfaces created
// by the slots below.
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateVolumeTexture(UINT Width,UINT Height,UINT Depth,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DVolumeTexture8 ** ppVolumeTexture) { return realDevice->CreateVolumeTexture(Width, Height, Depth, Levels, Usage, Format, Pool, ppVolumeTexture); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateCubeTexture(UINT EdgeLength,UINT Levels,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DCubeTexture8 ** ppCubeTexture) { return realDevice->CreateCubeTexture(EdgeLength, Levels, Usage, Format, Pool, ppCubeTexture); }
// An FVF of 0 is valid: it marks a buffer whose layout is described by a vertex shader declaration
// instead.
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateVertexBuffer(UINT Length,DWORD Usage,DWORD FVF,D3DPOOL Pool,IDirect3DVertexBuffer8 ** ppVertexBuffer) { return realDevice->CreateVertexBuffer(Length, Usage, FVF, Pool, ppVertexBuffer); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateIndexBuffer(UINT Length,DWORD Usage,D3DFORMAT Format,D3DPOOL Pool,IDirect3DIndexBuffer8 ** ppIndexBuffer) { return realDevice->CreateIndexBuffer(Length, Usage, Format, Pool, ppIndexBuffer); }
// Surfaces made here and by the next two slots are real ones, which is why CopyRects can pass them
// on without translating them.
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateRenderTarget(UINT Width,UINT Height,D3DFORMAT Format,D3DMULTISAMPLE_TYPE MultiSample,WINBOOL Lockable,IDirect3DSurface8 ** ppSurface) { return realDevice->CreateRenderTarget(Width, Height, Format, MultiSample, Lockable, ppSurface); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateDepthStencilSurface(UINT Width,UINT Height,D3DFORMAT Format,D3DMULTISAMPLE_TYPE MultiSample,IDirect3DSurface8 ** ppSurface) { return realDevice->CreateDepthStencilSurface(Width, Height, Format, MultiSample, ppSurface); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateImageSurface(UINT Width,UINT Height,D3DFORMAT Format,IDirect3DSurface8 ** ppSurface) { return realDevice->CreateImageSurface(Width, Height, Format, ppSurface); }
// A null src_rects with a count of 0 copies the whole surface, and null dst_points keeps each
// rectangle at its source position. Both nulls therefore have to reach the device as nulls.
HRESULT STDMETHODCALLTYPE DeviceProxy::CopyRects(IDirect3DSurface8 *src_surface, const RECT *src_rects, UINT rect_count, IDirect3DSurface8 *dst_surface, const POINT *dst_points) { return realDevice->CopyRects(src_surface, src_rects, rect_count, dst_surface, dst_points); }
HRESULT STDMETHODCALLTYPE DeviceProxy::UpdateTexture(IDirect3DBaseTexture8 * pSourceTexture,IDirect3DBaseTexture8 * pDestinationTexture) { return realDevice->UpdateTexture(pSourceTexture, pDestinationTexture); }
// Copies the screen's content into a surface the caller supplies; unlike GetBackBuffer it hands
// out no reference.
HRESULT STDMETHODCALLTYPE DeviceProxy::GetFrontBuffer(IDirect3DSurface8 * pDestSurface) { return realDevice->GetFrontBuffer(pDestSurface); }
// Reports the target that is set on the real device at this moment, even if the proxy's own code
// set it. The caller owes a Release, as with the depth surface below.
HRESULT STDMETHODCALLTYPE DeviceProxy::GetRenderTarget(IDirect3DSurface8 ** ppRenderTarget) { return realDevice->GetRenderTarget(ppRenderTarget); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetDepthStencilSurface(IDirect3DSurface8 ** ppZStencilSurface) { return realDevice->GetDepthStencilSurface(ppZStencilSurface); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetTransform(D3DTRANSFORMSTATETYPE State,D3DMATRIX * pMatrix) { return realDevice->GetTransform(State, pMatrix); }
// The device multiplies its stored matrix itself, without a call to the proxy's SetTransform. Code
// that follows the matrices through SetTransform does not see this change.
HRESULT STDMETHODCALLTYPE DeviceProxy::MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) { return realDevice->MultiplyTransform(state, matrix); }
// Direct3D 8 sets the viewport back to the whole surface whenever the render target changes, so a
// viewport set here lasts only until then.
HRESULT STDMETHODCALLTYPE DeviceProxy::SetViewport(const D3DVIEWPORT8 *viewport) { return realDevice->SetViewport(viewport); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetViewport(D3DVIEWPORT8 * pViewport) { return realDevice->GetViewport(pViewport); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetMaterial(D3DMATERIAL8 *pMaterial) { return realDevice->GetMaterial(pMaterial); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetLight(DWORD Index,D3DLIGHT8 * pLight) { return realDevice->GetLight(Index, pLight); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetLightEnable(DWORD Index,WINBOOL * pEnable) { return realDevice->GetLightEnable(Index, pEnable); }
// The plane is four floats, the coefficients of ax + by + cz + d; points where the sum is at least
// 0 are kept.
HRESULT STDMETHODCALLTYPE DeviceProxy::SetClipPlane(DWORD index, const float *plane) { return realDevice->SetClipPlane(index, plane); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetClipPlane(DWORD Index,float * pPlane) { return realDevice->GetClipPlane(Index, pPlane); }
// Reads the device's present value, whoever wrote it: a state set directly on realDevice, as
// ApplyOwnedStates does, is returned just like one the game set.
HRESULT STDMETHODCALLTYPE DeviceProxy::GetRenderState(D3DRENDERSTATETYPE State,DWORD * pValue) { return realDevice->GetRenderState(State, pValue); }
// Until EndStateBlock the device records state changes instead of applying them. That includes
// changes the proxy makes on realDevice, so extra state calls in between would end up in the
// game's block.
HRESULT STDMETHODCALLTYPE DeviceProxy::BeginStateBlock() { return realDevice->BeginStateBlock(); }
// The token is the device's own number, with no table in the proxy, so the three slots below can
// hand it back as it is.
HRESULT STDMETHODCALLTYPE DeviceProxy::EndStateBlock(DWORD * pToken) { return realDevice->EndStateBlock(pToken); }
// The recorded states are set inside the device, without calls to the proxy's own setters; a copy
// of the state kept by the proxy is not refreshed by this.
HRESULT STDMETHODCALLTYPE DeviceProxy::ApplyStateBlock(DWORD Token) { return realDevice->ApplyStateBlock(Token); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CaptureStateBlock(DWORD Token) { return realDevice->CaptureStateBlock(Token); }
HRESULT STDMETHODCALLTYPE DeviceProxy::DeleteStateBlock(DWORD Token) { return realDevice->DeleteStateBlock(Token); }
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateStateBlock(D3DSTATEBLOCKTYPE Type,DWORD * pToken) { return realDevice->CreateStateBlock(Type, pToken); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetClipStatus(const D3DCLIPSTATUS8 *clip_status) { return realDevice->SetClipStatus(clip_status); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetClipStatus(D3DCLIPSTATUS8 * pClipStatus) { return realDevice->GetClipStatus(pClipStatus); }
// Returns the texture bound on the real device, with a reference the caller must release; an empty
// stage gives null.
HRESULT STDMETHODCALLTYPE DeviceProxy::GetTexture(DWORD Stage,IDirect3DBaseTexture8 ** ppTexture) { return realDevice->GetTexture(Stage, ppTexture); }
// In Direct3D 8 the filters, LOD bias and anisotropy are stage states too, so this also reads back
// the sampling values the proxy has set.
HRESULT STDMETHODCALLTYPE DeviceProxy::GetTextureStageState(DWORD Stage,D3DTEXTURESTAGESTATETYPE Type,DWORD * pValue) { return realDevice->GetTextureStageState(Stage, Type, pValue); }
// Judges the combination of states now on the real device, including those the proxy put there.
HRESULT STDMETHODCALLTYPE DeviceProxy::ValidateDevice(DWORD * pNumPasses) { return realDevice->ValidateDevice(pNumPasses); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetInfo(DWORD DevInfoID,void * pDevInfoStruct,DWORD DevInfoStructSize) { return realDevice->GetInfo(DevInfoID, pDevInfoStruct, DevInfoStructSize); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetPaletteEntries(UINT palette_idx, const PALETTEENTRY *entries) { return realDevice->SetPaletteEntries(palette_idx, entries); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetPaletteEntries(UINT PaletteNumber,PALETTEENTRY * pEntries) { return realDevice->GetPaletteEntries(PaletteNumber, pEntries); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetCurrentTexturePalette(UINT PaletteNumber) { return realDevice->SetCurrentTexturePalette(PaletteNumber); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetCurrentTexturePalette(UINT * PaletteNumber) { return realDevice->GetCurrentTexturePalette(PaletteNumber); }
// The input is whatever streams, vertex shader and transforms are current on the device; only the
// destination is an argument.
HRESULT STDMETHODCALLTYPE DeviceProxy::ProcessVertices(UINT SrcStartIndex,UINT DestIndex,UINT VertexCount,IDirect3DVertexBuffer8 * pDestBuffer,DWORD Flags) { return realDevice->ProcessVertices(SrcStartIndex, DestIndex, VertexCount, pDestBuffer, Flags); }
// A null byte_code is allowed and makes a handle that holds only a declaration, for fixed-function
// processing.
HRESULT STDMETHODCALLTYPE DeviceProxy::CreateVertexShader(const DWORD *declaration, const DWORD *byte_code, DWORD *shader, DWORD usage) { return realDevice->CreateVertexShader(declaration, byte_code, shader, usage); }
// The value is either a handle from CreateVertexShader or a flexible vertex format code. The
// device tells them apart, so nothing here may interpret it.
HRESULT STDMETHODCALLTYPE DeviceProxy::SetVertexShader(DWORD Handle) { return realDevice->SetVertexShader(Handle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetVertexShader(DWORD * pHandle) { return realDevice->GetVertexShader(pHandle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::DeleteVertexShader(DWORD Handle) { return realDevice->DeleteVertexShader(Handle); }
// The count is in registers of four floats, not in bytes: a count of 4 reads 64 bytes, one whole
// matrix.
HRESULT STDMETHODCALLTYPE DeviceProxy::SetVertexShaderConstant(DWORD reg_idx, const void *data, DWORD count) { return realDevice->SetVertexShaderConstant(reg_idx, data, count); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetVertexShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) { return realDevice->GetVertexShaderConstant(Register, pConstantData, ConstantCount); }
// The size is passed both ways: with a null pData the device only writes the number of bytes
// needed, so a caller usually calls twice.
HRESULT STDMETHODCALLTYPE DeviceProxy::GetVertexShaderDeclaration(DWORD Handle,void * pData,DWORD * pSizeOfData) { return realDevice->GetVertexShaderDeclaration(Handle, pData, pSizeOfData); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetVertexShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) { return realDevice->GetVertexShaderFunction(Handle, pData, pSizeOfData); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetStreamSource(UINT StreamNumber,IDirect3DVertexBuffer8 * pStreamData,UINT Stride) { return realDevice->SetStreamSource(StreamNumber, pStreamData, Stride); }
// Adds a reference to the buffer it returns, as GetIndices does; the caller releases it.
HRESULT STDMETHODCALLTYPE DeviceProxy::GetStreamSource(UINT StreamNumber,IDirect3DVertexBuffer8 ** ppStreamData,UINT * pStride) { return realDevice->GetStreamSource(StreamNumber, ppStreamData, pStride); }
// In Direct3D 8 the base vertex is set here, not in the draw call, and holds until the next
// SetIndices. With a base of 100, index 5 reads vertex 105.
HRESULT STDMETHODCALLTYPE DeviceProxy::SetIndices(IDirect3DIndexBuffer8 * pIndexData,UINT BaseVertexIndex) { return realDevice->SetIndices(pIndexData, BaseVertexIndex); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetIndices(IDirect3DIndexBuffer8 ** ppIndexData,UINT * pBaseVertexIndex) { return realDevice->GetIndices(ppIndexData, pBaseVertexIndex); }
// Handle 0 is not an error: it returns the device to the fixed-function texture stages.
HRESULT STDMETHODCALLTYPE DeviceProxy::SetPixelShader(DWORD Handle) { return realDevice->SetPixelShader(Handle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetPixelShader(DWORD * pHandle) { return realDevice->GetPixelShader(pHandle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::DeletePixelShader(DWORD Handle) { return realDevice->DeletePixelShader(Handle); }
HRESULT STDMETHODCALLTYPE DeviceProxy::SetPixelShaderConstant(DWORD reg_idx, const void *data, DWORD count) { return realDevice->SetPixelShaderConstant(reg_idx, data, count); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetPixelShaderConstant(DWORD Register,void * pConstantData,DWORD ConstantCount) { return realDevice->GetPixelShaderConstant(Register, pConstantData, ConstantCount); }
HRESULT STDMETHODCALLTYPE DeviceProxy::GetPixelShaderFunction(DWORD Handle,void * pData,DWORD * pSizeOfData) { return realDevice->GetPixelShaderFunction(Handle, pData, pSizeOfData); }
// The segment counts are four floats, one for each edge, and three for the triangle patch below. A
// null patch_info redraws the patch cached under a nonzero handle.
HRESULT STDMETHODCALLTYPE DeviceProxy::DrawRectPatch(UINT handle, const float *segment_count, const D3DRECTPATCH_INFO *patch_info) { return realDevice->DrawRectPatch(handle, segment_count, patch_info); }
HRESULT STDMETHODCALLTYPE DeviceProxy::DrawTriPatch(UINT handle, const float *segment_count, const D3DTRIPATCH_INFO *patch_info) { return realDevice->DrawTriPatch(handle, segment_count, patch_info); }
// Frees what the device cached for a handle of the two patch draws; the proxy keeps no list of
// them.
HRESULT STDMETHODCALLTYPE DeviceProxy::DeletePatch(UINT Handle) { return realDevice->DeletePatch(Handle); }
