#pragma once
// The graphics features' one view of the device and of D3DX, whichever back-end the build
// has. The Direct3D 8 builds drive the system's Direct3D 8 device with our own D3DX 8; the
// Direct3D 9 builds drive a Direct3D 9 device with the platform's D3DX 9. The two D3DX
// libraries declare the same names, so a translation unit sees exactly one of them: this header
// picks it.
//
// The type names without a digit (D3DDevice, D3DSurface, ...) are the device's own types. The
// interfaces the game holds are in namespace d3d8 in both builds: in the Direct3D 9 builds the
// game's Direct3D 8 declarations live there (d3d9/d3d8_interfaces.h); in the Direct3D 8 builds
// they are the device's types. Where the two APIs take a call differently, the call is one of
// the functions below, defined once per back-end (graphics/d3d8/device_calls8.cpp and
// d3d9/device_calls9.cpp); everything else is the same call in both.
#include "core/build_variant.h"

#if PROXY_D3D9
#include "d3d9/d3d8_interfaces.h"

#include <d3dx9.h>

using D3DDevice = IDirect3DDevice9;
using D3DSurface = IDirect3DSurface9;
using D3DTexture = IDirect3DTexture9;
using D3DBaseTexture = IDirect3DBaseTexture9;
using D3DVertexBuffer = IDirect3DVertexBuffer9;
using D3DIndexBuffer = IDirect3DIndexBuffer9;
using D3DLight = D3DLIGHT9;
using D3DMaterial = D3DMATERIAL9;
using D3DStateBlock = IDirect3DStateBlock9*;
using LockedBytes = void*;
// The frame is copied into the frame textures, and Direct3D 9 copies only into render targets.
constexpr DWORD kFrameTextureUsage = D3DUSAGE_RENDERTARGET;
// The vertex processing a draw of ours replaces and gives back: shader, declaration and format.
struct VertexProcessing {
  IDirect3DVertexShader9* shader;
  IDirect3DVertexDeclaration9* declaration;
  DWORD fvf;
};
#else
#include <d3d8.h>

#include <d3dx8.h>

namespace d3d8 {
using ::D3DTSS_MAGFILTER;
using ::D3DTSS_MINFILTER;
using ::D3DTSS_MIPFILTER;
using ::D3DTSS_MIPMAPLODBIAS;
using ::D3DCAPS8;
using ::D3DLOCKED_RECT;
using ::D3DPRESENT_PARAMETERS;
using ::D3DRESOURCETYPE;
using ::D3DSURFACE_DESC;
using ::IDirect3DBaseTexture8;
using ::IDirect3DDevice8;
using ::IDirect3DSurface8;
using ::IDirect3DTexture8;
}  // namespace d3d8

using D3DDevice = IDirect3DDevice8;
using D3DSurface = IDirect3DSurface8;
using D3DTexture = IDirect3DTexture8;
using D3DBaseTexture = IDirect3DBaseTexture8;
using D3DVertexBuffer = IDirect3DVertexBuffer8;
using D3DIndexBuffer = IDirect3DIndexBuffer8;
using D3DLight = D3DLIGHT8;
using D3DMaterial = D3DMATERIAL8;
using D3DStateBlock = DWORD;
using LockedBytes = BYTE*;
constexpr DWORD kFrameTextureUsage = D3DUSAGE_DYNAMIC;
struct VertexProcessing {
  DWORD shader;  // a vertex shader handle or a flexible vertex format
};
#endif

// A buffer's locked bytes.
inline BYTE* BytesOf(LockedBytes locked) { return static_cast<BYTE*>(locked); }

// Each call below acts on `realDevice` (graphics_state.h).

// Surfaces.
HRESULT CopyWholeSurface(D3DSurface* from, D3DSurface* to);
HRESULT GetBackBufferSurface(D3DSurface** out);
HRESULT GetRenderTargetSurface(D3DSurface** out);
// depth null: no depth surface.
HRESULT SetRenderTargetAndDepth(D3DSurface* target, D3DSurface* depth);
HRESULT CreateSystemMemorySurface(UINT width, UINT height, D3DFORMAT format, D3DSurface** out);
HRESULT CopyFrontBuffer(D3DSurface* to);
HRESULT GetDeviceDisplayMode(D3DDISPLAYMODE* mode);

// Resources.
HRESULT CreateDeviceTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            D3DTexture** out);
HRESULT CreateDeviceVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, D3DVertexBuffer** out);
HRESULT CreateDeviceIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, D3DIndexBuffer** out);
// The device's texture behind one the game holds (not a marker); null stays null.
D3DBaseTexture* DeviceTextureOf(d3d8::IDirect3DBaseTexture8* texture);

// Streams and drawing. The base vertex of an indexed draw is 0 throughout the features.
HRESULT SetVertexStream(UINT stream, D3DVertexBuffer* buffer, UINT stride);
HRESULT SetIndexBuffer(D3DIndexBuffer* buffer);
HRESULT DrawIndexed(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount, UINT startIndex,
                    UINT count);
HRESULT SetVertexFormat(DWORD fvf);
// The saved processing holds references until it is given back.
void SaveVertexProcessing(VertexProcessing* saved);
void RestoreVertexProcessing(VertexProcessing* saved);

// Sampling, of a stage's texture: texture-stage states on Direct3D 8, sampler states on 9.
enum class Sampling { MagFilter, MinFilter, MipFilter, LodBias, MaxAnisotropy };
HRESULT SetSampling(DWORD stage, Sampling which, DWORD value);

// State blocks of the whole device state.
HRESULT CreateWholeStateBlock(D3DStateBlock* out);
HRESULT CaptureStateBlock(D3DStateBlock block);
HRESULT ApplyStateBlock(D3DStateBlock block);
void DeleteStateBlock(D3DStateBlock block);

// Effects. A pass is begun before its draws and ended after them; the values set on the
// effect between the two reach the device with CommitEffectPass.
HRESULT CreateEffectFromFile(const char* path, ID3DXEffect** out, ID3DXBuffer** errors);
HRESULT BeginEffectPass(ID3DXEffect* effect, UINT pass);
void EndEffectPass(ID3DXEffect* effect);
void CommitEffectPass(ID3DXEffect* effect, UINT pass);
HRESULT SetEffectDword(ID3DXEffect* effect, const char* name, DWORD value);
bool EffectUsesParameter(ID3DXEffect* effect, const char* name);
HRESULT ValidateEffect(ID3DXEffect* effect);

// Text and sprites.
HRESULT CreateTextFont(int height, const char* face, ID3DXFont** out);
INT DrawFontText(ID3DXFont* font, const char* text, RECT* rect, D3DCOLOR colour);
HRESULT BeginSprites(ID3DXSprite* sprite);
// The whole texture, scaled, then moved to position (pixels).
HRESULT DrawSprite(ID3DXSprite* sprite, D3DTexture* texture, const D3DXVECTOR2& scale, const D3DXVECTOR2& position,
                   D3DCOLOR colour);

// Meshes.
HRESULT LoadMeshFile(const char* path, DWORD options, ID3DXBuffer** materials, DWORD* materialCount, ID3DXMesh** mesh);
