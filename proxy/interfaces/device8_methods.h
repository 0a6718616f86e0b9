/*
 * Produces no code by itself: it defines a macro that applies a caller's macro X to every method
 * of the device interface, and the caller's X decides what text each entry becomes. Passing
 * DV_DECLARE_METHOD inside a class yields the declarations, and another X can yield the bodies, so
 * both always agree on names and parameters. A class that uses the list thus gets all its methods
 * from one place, and a changed signature has to be edited here only.
 */
#pragma once
// The 97 methods of IDirect3DDevice8 in slot order: the one list from which every class that
// implements the interface declares and defines its methods (the device proxy, its
// forwarder, the test doubles). Each entry is X(slot, result, name, (parameters),
// (arguments)); see method_lists.h for the expansions they share.
#include "interfaces/method_lists.h"

// Parameters and arguments are parenthesized so that their commas stay within one macro argument;
// an expansion writes them straight after the name. Entry 54 under DV_DECLARE_METHOD becomes
// HRESULT STDMETHODCALLTYPE ApplyStateBlock(DWORD token) override; and a forwarding body can use
// the name with (token). Entries 11, 18 and 19 return void, so an X that stores the result in a
// variable does not compile for them. DV_D8 is expanded where the list is used, so its definition
// at that point counts. Each line but the last must end in its backslash, and a // comment inside
// would swallow the entries after it.
#define DV_DEVICE8_METHODS(X) \
  X(0, HRESULT, QueryInterface, (REFIID riid, void** object), (riid, object)) \
  X(1, ULONG, AddRef, (), ()) \
  X(2, ULONG, Release, (), ()) \
  X(3, HRESULT, TestCooperativeLevel, (), ()) \
  X(4, UINT, GetAvailableTextureMem, (), ()) \
  X(5, HRESULT, ResourceManagerDiscardBytes, (DWORD bytes), (bytes)) \
  X(6, HRESULT, GetDirect3D, (DV_D8 IDirect3D8** direct3D), (direct3D)) \
  X(7, HRESULT, GetDeviceCaps, (DV_D8 D3DCAPS8* caps), (caps)) \
  X(8, HRESULT, GetDisplayMode, (DV_D8 D3DDISPLAYMODE* mode), (mode)) \
  X(9, HRESULT, GetCreationParameters, (DV_D8 D3DDEVICE_CREATION_PARAMETERS* parameters), (parameters)) \
  X(10, HRESULT, SetCursorProperties, (UINT xHotSpot, UINT yHotSpot, DV_D8 IDirect3DSurface8* cursorBitmap), (xHotSpot, yHotSpot, cursorBitmap)) \
  X(11, void, SetCursorPosition, (UINT xScreenSpace, UINT yScreenSpace, DWORD flags), (xScreenSpace, yScreenSpace, flags)) \
  X(12, WINBOOL, ShowCursor, (WINBOOL show), (show)) \
  X(13, HRESULT, CreateAdditionalSwapChain, (DV_D8 D3DPRESENT_PARAMETERS* presentationParameters, DV_D8 IDirect3DSwapChain8** swapChain), (presentationParameters, swapChain)) \
  X(14, HRESULT, Reset, (DV_D8 D3DPRESENT_PARAMETERS* presentationParameters), (presentationParameters)) \
  X(15, HRESULT, Present, (const RECT* srcRect, const RECT* dstRect, HWND dstWindowOverride, const RGNDATA* dirtyRegion), (srcRect, dstRect, dstWindowOverride, dirtyRegion)) \
  X(16, HRESULT, GetBackBuffer, (UINT index, DV_D8 D3DBACKBUFFER_TYPE type, DV_D8 IDirect3DSurface8** backBuffer), (index, type, backBuffer)) \
  X(17, HRESULT, GetRasterStatus, (DV_D8 D3DRASTER_STATUS* rasterStatus), (rasterStatus)) \
  X(18, void, SetGammaRamp, (DWORD flags, const DV_D8 D3DGAMMARAMP* ramp), (flags, ramp)) \
  X(19, void, GetGammaRamp, (DV_D8 D3DGAMMARAMP* ramp), (ramp)) \
  X(20, HRESULT, CreateTexture, (UINT width, UINT height, UINT levels, DWORD usage, DV_D8 D3DFORMAT format, DV_D8 D3DPOOL pool, DV_D8 IDirect3DTexture8** texture), (width, height, levels, usage, format, pool, texture)) \
  X(21, HRESULT, CreateVolumeTexture, (UINT width, UINT height, UINT depth, UINT levels, DWORD usage, DV_D8 D3DFORMAT format, DV_D8 D3DPOOL pool, DV_D8 IDirect3DVolumeTexture8** volumeTexture), (width, height, depth, levels, usage, format, pool, volumeTexture)) \
  X(22, HRESULT, CreateCubeTexture, (UINT edgeLength, UINT levels, DWORD usage, DV_D8 D3DFORMAT format, DV_D8 D3DPOOL pool, DV_D8 IDirect3DCubeTexture8** cubeTexture), (edgeLength, levels, usage, format, pool, cubeTexture)) \
  X(23, HRESULT, CreateVertexBuffer, (UINT length, DWORD usage, DWORD fvf, DV_D8 D3DPOOL pool, DV_D8 IDirect3DVertexBuffer8** vertexBuffer), (length, usage, fvf, pool, vertexBuffer)) \
  X(24, HRESULT, CreateIndexBuffer, (UINT length, DWORD usage, DV_D8 D3DFORMAT format, DV_D8 D3DPOOL pool, DV_D8 IDirect3DIndexBuffer8** indexBuffer), (length, usage, format, pool, indexBuffer)) \
  X(25, HRESULT, CreateRenderTarget, (UINT width, UINT height, DV_D8 D3DFORMAT format, DV_D8 D3DMULTISAMPLE_TYPE multiSample, WINBOOL lockable, DV_D8 IDirect3DSurface8** surface), (width, height, format, multiSample, lockable, surface)) \
  X(26, HRESULT, CreateDepthStencilSurface, (UINT width, UINT height, DV_D8 D3DFORMAT format, DV_D8 D3DMULTISAMPLE_TYPE multiSample, DV_D8 IDirect3DSurface8** surface), (width, height, format, multiSample, surface)) \
  X(27, HRESULT, CreateImageSurface, (UINT width, UINT height, DV_D8 D3DFORMAT format, DV_D8 IDirect3DSurface8** surface), (width, height, format, surface)) \
  X(28, HRESULT, CopyRects, (DV_D8 IDirect3DSurface8* srcSurface, const RECT* srcRects, UINT rectCount, DV_D8 IDirect3DSurface8* dstSurface, const POINT* dstPoints), (srcSurface, srcRects, rectCount, dstSurface, dstPoints)) \
  X(29, HRESULT, UpdateTexture, (DV_D8 IDirect3DBaseTexture8* sourceTexture, DV_D8 IDirect3DBaseTexture8* destinationTexture), (sourceTexture, destinationTexture)) \
  X(30, HRESULT, GetFrontBuffer, (DV_D8 IDirect3DSurface8* destSurface), (destSurface)) \
  X(31, HRESULT, SetRenderTarget, (DV_D8 IDirect3DSurface8* renderTarget, DV_D8 IDirect3DSurface8* newZStencil), (renderTarget, newZStencil)) \
  X(32, HRESULT, GetRenderTarget, (DV_D8 IDirect3DSurface8** renderTarget), (renderTarget)) \
  X(33, HRESULT, GetDepthStencilSurface, (DV_D8 IDirect3DSurface8** zStencilSurface), (zStencilSurface)) \
  X(34, HRESULT, BeginScene, (), ()) \
  X(35, HRESULT, EndScene, (), ()) \
  X(36, HRESULT, Clear, (DWORD rectCount, const DV_D8 D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil), (rectCount, rects, flags, color, z, stencil)) \
  X(37, HRESULT, SetTransform, (DV_D8 D3DTRANSFORMSTATETYPE state, const DV_D8 D3DMATRIX* matrix), (state, matrix)) \
  X(38, HRESULT, GetTransform, (DV_D8 D3DTRANSFORMSTATETYPE state, DV_D8 D3DMATRIX* matrix), (state, matrix)) \
  X(39, HRESULT, MultiplyTransform, (DV_D8 D3DTRANSFORMSTATETYPE state, const DV_D8 D3DMATRIX* matrix), (state, matrix)) \
  X(40, HRESULT, SetViewport, (const DV_D8 D3DVIEWPORT8* viewport), (viewport)) \
  X(41, HRESULT, GetViewport, (DV_D8 D3DVIEWPORT8* viewport), (viewport)) \
  X(42, HRESULT, SetMaterial, (const DV_D8 D3DMATERIAL8* material), (material)) \
  X(43, HRESULT, GetMaterial, (DV_D8 D3DMATERIAL8* material), (material)) \
  X(44, HRESULT, SetLight, (DWORD index, const DV_D8 D3DLIGHT8* light), (index, light)) \
  X(45, HRESULT, GetLight, (DWORD index, DV_D8 D3DLIGHT8* light), (index, light)) \
  X(46, HRESULT, LightEnable, (DWORD index, WINBOOL enable), (index, enable)) \
  X(47, HRESULT, GetLightEnable, (DWORD index, WINBOOL* enable), (index, enable)) \
  X(48, HRESULT, SetClipPlane, (DWORD index, const float* plane), (index, plane)) \
  X(49, HRESULT, GetClipPlane, (DWORD index, float* plane), (index, plane)) \
  X(50, HRESULT, SetRenderState, (DV_D8 D3DRENDERSTATETYPE state, DWORD value), (state, value)) \
  X(51, HRESULT, GetRenderState, (DV_D8 D3DRENDERSTATETYPE state, DWORD* value), (state, value)) \
  X(52, HRESULT, BeginStateBlock, (), ()) \
  X(53, HRESULT, EndStateBlock, (DWORD* token), (token)) \
  X(54, HRESULT, ApplyStateBlock, (DWORD token), (token)) \
  X(55, HRESULT, CaptureStateBlock, (DWORD token), (token)) \
  X(56, HRESULT, DeleteStateBlock, (DWORD token), (token)) \
  X(57, HRESULT, CreateStateBlock, (DV_D8 D3DSTATEBLOCKTYPE type, DWORD* token), (type, token)) \
  X(58, HRESULT, SetClipStatus, (const DV_D8 D3DCLIPSTATUS8* clipStatus), (clipStatus)) \
  X(59, HRESULT, GetClipStatus, (DV_D8 D3DCLIPSTATUS8* clipStatus), (clipStatus)) \
  X(60, HRESULT, GetTexture, (DWORD stage, DV_D8 IDirect3DBaseTexture8** texture), (stage, texture)) \
  X(61, HRESULT, SetTexture, (DWORD stage, DV_D8 IDirect3DBaseTexture8* texture), (stage, texture)) \
  X(62, HRESULT, GetTextureStageState, (DWORD stage, DV_D8 D3DTEXTURESTAGESTATETYPE type, DWORD* value), (stage, type, value)) \
  X(63, HRESULT, SetTextureStageState, (DWORD stage, DV_D8 D3DTEXTURESTAGESTATETYPE type, DWORD value), (stage, type, value)) \
  X(64, HRESULT, ValidateDevice, (DWORD* numPasses), (numPasses)) \
  X(65, HRESULT, GetInfo, (DWORD devInfoID, void* devInfoStruct, DWORD devInfoStructSize), (devInfoID, devInfoStruct, devInfoStructSize)) \
  X(66, HRESULT, SetPaletteEntries, (UINT palette, const PALETTEENTRY* entries), (palette, entries)) \
  X(67, HRESULT, GetPaletteEntries, (UINT paletteNumber, PALETTEENTRY* entries), (paletteNumber, entries)) \
  X(68, HRESULT, SetCurrentTexturePalette, (UINT paletteNumber), (paletteNumber)) \
  X(69, HRESULT, GetCurrentTexturePalette, (UINT* paletteNumber), (paletteNumber)) \
  X(70, HRESULT, DrawPrimitive, (DV_D8 D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount), (primitiveType, startVertex, primitiveCount)) \
  X(71, HRESULT, DrawIndexedPrimitive, (DV_D8 D3DPRIMITIVETYPE primitiveType, UINT minIndex, UINT numVertices, UINT startIndex, UINT primCount), (primitiveType, minIndex, numVertices, startIndex, primCount)) \
  X(72, HRESULT, DrawPrimitiveUP, (DV_D8 D3DPRIMITIVETYPE primitiveType, UINT primitiveCount, const void* data, UINT stride), (primitiveType, primitiveCount, data, stride)) \
  X(73, HRESULT, DrawIndexedPrimitiveUP, (DV_D8 D3DPRIMITIVETYPE primitiveType, UINT minVertexIndex, UINT vertexCount, UINT primitiveCount, const void* indexData, DV_D8 D3DFORMAT indexFormat, const void* data, UINT stride), (primitiveType, minVertexIndex, vertexCount, primitiveCount, indexData, indexFormat, data, stride)) \
  X(74, HRESULT, ProcessVertices, (UINT srcStartIndex, UINT destIndex, UINT vertexCount, DV_D8 IDirect3DVertexBuffer8* destBuffer, DWORD flags), (srcStartIndex, destIndex, vertexCount, destBuffer, flags)) \
  X(75, HRESULT, CreateVertexShader, (const DWORD* declaration, const DWORD* byteCode, DWORD* shader, DWORD usage), (declaration, byteCode, shader, usage)) \
  X(76, HRESULT, SetVertexShader, (DWORD handle), (handle)) \
  X(77, HRESULT, GetVertexShader, (DWORD* handle), (handle)) \
  X(78, HRESULT, DeleteVertexShader, (DWORD handle), (handle)) \
  X(79, HRESULT, SetVertexShaderConstant, (DWORD reg, const void* data, DWORD count), (reg, data, count)) \
  X(80, HRESULT, GetVertexShaderConstant, (DWORD reg, void* constantData, DWORD constantCount), (reg, constantData, constantCount)) \
  X(81, HRESULT, GetVertexShaderDeclaration, (DWORD handle, void* data, DWORD* sizeOfData), (handle, data, sizeOfData)) \
  X(82, HRESULT, GetVertexShaderFunction, (DWORD handle, void* data, DWORD* sizeOfData), (handle, data, sizeOfData)) \
  X(83, HRESULT, SetStreamSource, (UINT streamNumber, DV_D8 IDirect3DVertexBuffer8* streamData, UINT stride), (streamNumber, streamData, stride)) \
  X(84, HRESULT, GetStreamSource, (UINT streamNumber, DV_D8 IDirect3DVertexBuffer8** streamData, UINT* stride), (streamNumber, streamData, stride)) \
  X(85, HRESULT, SetIndices, (DV_D8 IDirect3DIndexBuffer8* indexData, UINT baseVertexIndex), (indexData, baseVertexIndex)) \
  X(86, HRESULT, GetIndices, (DV_D8 IDirect3DIndexBuffer8** indexData, UINT* baseVertexIndex), (indexData, baseVertexIndex)) \
  X(87, HRESULT, CreatePixelShader, (const DWORD* byteCode, DWORD* shader), (byteCode, shader)) \
  X(88, HRESULT, SetPixelShader, (DWORD handle), (handle)) \
  X(89, HRESULT, GetPixelShader, (DWORD* handle), (handle)) \
  X(90, HRESULT, DeletePixelShader, (DWORD handle), (handle)) \
  X(91, HRESULT, SetPixelShaderConstant, (DWORD reg, const void* data, DWORD count), (reg, data, count)) \
  X(92, HRESULT, GetPixelShaderConstant, (DWORD reg, void* constantData, DWORD constantCount), (reg, constantData, constantCount)) \
  X(93, HRESULT, GetPixelShaderFunction, (DWORD handle, void* data, DWORD* sizeOfData), (handle, data, sizeOfData)) \
  X(94, HRESULT, DrawRectPatch, (UINT handle, const float* segmentCount, const DV_D8 D3DRECTPATCH_INFO* patchInfo), (handle, segmentCount, patchInfo)) \
  X(95, HRESULT, DrawTriPatch, (UINT handle, const float* segmentCount, const DV_D8 D3DTRIPATCH_INFO* patchInfo), (handle, segmentCount, patchInfo)) \
  X(96, HRESULT, DeletePatch, (UINT handle), (handle))

