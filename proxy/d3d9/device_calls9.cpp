// The calls of graphics/device_calls.h as the Direct3D 9 device and the platform's D3DX 9 take
// them.
#include "d3d9/resource_wrappers.h"
#include "d3d9/surface_copy.h"
#include "graphics/device_calls.h"
#include "graphics/graphics_state.h"

// Gives the graphics code one set of plain functions for the device, effects, fonts, sprites and
// meshes. Most of them work on the shared `realDevice`, which is not checked here and becomes null
// when the game's device wrapper is released, so they may be called only while that device exists.
// They take and return real Direct3D 9 objects, not the game's wrappers; DeviceTextureOf leads
// from a wrapper to its texture. State changes made here go past the interceptions in Device8On9,
// and objects handed out belong to the caller, who must release them.
HRESULT CopyWholeSurface(D3DSurface* from, D3DSurface* to) {
  if (!from || !to) return D3DERR_INVALIDCALL;
  HRESULT hr = D3DERR_INVALIDCALL;
  // A copy that was tried and failed falls through to D3DX just like a pair of surfaces with no
  // copy of its own.
  if (CopyBetweenSurfaces(realDevice, from, to, &hr) && SUCCEEDED(hr)) return hr;
  // The runtime's own copies each take only some pairs of pools (a managed texture into a
  // render target, say); D3DX goes through surfaces of its own where they do not.
  return D3DXLoadSurfaceFromSurface(to, nullptr, nullptr, from, nullptr, nullptr, D3DX_FILTER_NONE, 0);
}
// The surface comes with a reference added, so each call needs a Release. A back buffer still held
// would make a later device Reset fail.
HRESULT GetBackBufferSurface(D3DSurface** out) { return realDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, out); }
HRESULT GetRenderTargetSurface(D3DSurface** out) { return realDevice->GetRenderTarget(0, out); }
// A null target leaves the current one in place, whereas a null depth surface removes the depth
// buffer. The results are joined with OR, so a failure of either call shows.
HRESULT SetRenderTargetAndDepth(D3DSurface* target, D3DSurface* depth) {
  HRESULT hr = target ? realDevice->SetRenderTarget(0, target) : D3D_OK;
  return hr | realDevice->SetDepthStencilSurface(depth);
}
HRESULT CreateSystemMemorySurface(UINT width, UINT height, D3DFORMAT format, D3DSurface** out) {
  return realDevice->CreateOffscreenPlainSurface(width, height, format, D3DPOOL_SYSTEMMEM, out, nullptr);
}
HRESULT CopyFrontBuffer(D3DSurface* to) { return realDevice->GetFrontBufferData(0, to); }
HRESULT GetDeviceDisplayMode(D3DDISPLAYMODE* mode) { return realDevice->GetDisplayMode(0, mode); }

HRESULT CreateDeviceTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            D3DTexture** out) {
  return realDevice->CreateTexture(width, height, levels, usage, format, pool, out, nullptr);
}
HRESULT CreateDeviceVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, D3DVertexBuffer** out) {
  return realDevice->CreateVertexBuffer(length, usage, fvf, pool, out, nullptr);
}
HRESULT CreateDeviceIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, D3DIndexBuffer** out) {
  return realDevice->CreateIndexBuffer(length, usage, format, pool, out, nullptr);
}
D3DBaseTexture* DeviceTextureOf(d3d8::IDirect3DBaseTexture8* texture) { return RealTexture(texture); }

// The 0 is the byte offset into the buffer, which Direct3D 9 adds; drawing starts from the
// beginning of the buffer.
HRESULT SetVertexStream(UINT stream, D3DVertexBuffer* buffer, UINT stride) {
  return realDevice->SetStreamSource(stream, buffer, 0, stride);
}
HRESULT SetIndexBuffer(D3DIndexBuffer* buffer) { return realDevice->SetIndices(buffer); }
// The base vertex goes with each draw in Direct3D 9, not with SetIndices as in Direct3D 8. `count`
// is in primitives: 2 with a triangle list reads six indices.
HRESULT DrawIndexed(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount, UINT startIndex,
                    UINT count) {
  return realDevice->DrawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex, count);
}
// A format draws without a vertex shader: the game's water shader may still be set.
HRESULT SetVertexFormat(DWORD fvf) {
  realDevice->SetVertexShader(nullptr);
  return realDevice->SetFVF(fvf);
}
// GetVertexShader and GetVertexDeclaration each add a reference, which RestoreVertexProcessing
// drops, so every save needs one restore. The structure is cleared first so that a failed call
// leaves null or zero; a structure still holding references must not be passed in.
void SaveVertexProcessing(VertexProcessing* saved) {
  *saved = VertexProcessing{};
  realDevice->GetVertexShader(&saved->shader);
  realDevice->GetVertexDeclaration(&saved->declaration);
  realDevice->GetFVF(&saved->fvf);
}
// A declaration made from a format reads back as that format; one of the game's shaders is
// set with its own declaration.
void RestoreVertexProcessing(VertexProcessing* saved) {
  if (saved->fvf != 0) {
    realDevice->SetFVF(saved->fvf);
  } else {
    realDevice->SetVertexDeclaration(saved->declaration);
  }
  // Set in both cases, null included, so that a shader set since the save does not stay on. The
  // device takes its own reference, which is why the saved ones can be released next.
  realDevice->SetVertexShader(saved->shader);
  if (saved->shader) saved->shader->Release();
  if (saved->declaration) saved->declaration->Release();
  *saved = VertexProcessing{};
}

// Translates the graphics code's own names into sampler states. `value` is passed as raw bits; for
// LodBias these must be the bits of a float, so a bias of -0.5 is 0xBF000000 and not a converted
// integer.
HRESULT SetSampling(DWORD stage, Sampling which, DWORD value) {
  D3DSAMPLERSTATETYPE type = D3DSAMP_MAGFILTER;
  switch (which) {
    case Sampling::MagFilter: type = D3DSAMP_MAGFILTER; break;
    case Sampling::MinFilter: type = D3DSAMP_MINFILTER; break;
    case Sampling::MipFilter: type = D3DSAMP_MIPFILTER; break;
    case Sampling::LodBias: type = D3DSAMP_MIPMAPLODBIAS; break;
    case Sampling::MaxAnisotropy: type = D3DSAMP_MAXANISOTROPY; break;
  }
  return realDevice->SetSamplerState(stage, type, value);
}

// The new block already holds the state at the time of this call; CaptureStateBlock refreshes it
// later. It belongs to the caller until DeleteStateBlock.
HRESULT CreateWholeStateBlock(D3DStateBlock* out) { return realDevice->CreateStateBlock(D3DSBT_ALL, out); }
HRESULT CaptureStateBlock(D3DStateBlock block) { return block->Capture(); }
HRESULT ApplyStateBlock(D3DStateBlock block) { return block->Apply(); }
void DeleteStateBlock(D3DStateBlock block) { block->Release(); }

HRESULT CreateEffectFromFile(const char* path, ID3DXEffect** out, ID3DXBuffer** errors) {
  return D3DXCreateEffectFromFileA(realDevice, path, nullptr, nullptr, 0, nullptr, out, errors);
}
HRESULT BeginEffectPass(ID3DXEffect* effect, UINT pass) { return effect->BeginPass(pass); }
void EndEffectPass(ID3DXEffect* effect) { effect->EndPass(); }
// Parameters changed inside a pass reach the device only after this call. The pass number is
// unused because D3DX 9 commits to the pass that is active.
void CommitEffectPass(ID3DXEffect* effect, UINT) { effect->CommitChanges(); }
// D3DX 9 keeps DWORD parameters as INT.
HRESULT SetEffectDword(ID3DXEffect* effect, const char* name, DWORD value) {
  // The cast keeps the bits, so a colour such as 0xFFFFFFFF is stored as -1 and reads back the
  // same.
  return effect->SetInt(name, static_cast<INT>(value));
}
// The answer holds for the effect's current technique, so it can change when another technique is
// selected.
bool EffectUsesParameter(ID3DXEffect* effect, const char* name) {
  return effect->IsParameterUsed(name, effect->GetCurrentTechnique()) != FALSE;
}
HRESULT ValidateEffect(ID3DXEffect* effect) { return effect->ValidateTechnique(effect->GetCurrentTechnique()); }

HRESULT CreateTextFont(int height, const char* face, ID3DXFont** out) {
  return D3DXCreateFontA(realDevice, height, 0, FW_NORMAL, 1, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face, out);
}
INT DrawFontText(ID3DXFont* font, const char* text, RECT* rect, D3DCOLOR colour) {
  // Length -1 means that the text ends at its null character. With format 0 it starts at the top
  // left of `rect` and is clipped to it.
  return font->DrawTextA(nullptr, text, -1, rect, 0, colour);
}
HRESULT BeginSprites(ID3DXSprite* sprite) { return sprite->Begin(D3DXSPRITE_ALPHABLEND); }
// Each sprite is drawn at once, so that an effect pass begun around it applies to it: D3DX 9
// would otherwise gather the sprites until End.
HRESULT DrawSprite(ID3DXSprite* sprite, D3DTexture* texture, const D3DXVECTOR2& scale, const D3DXVECTOR2& position,
                   D3DCOLOR colour) {
  D3DXMATRIX transform;
  // Scales about the origin and then moves. With scale 2 and position (100, 50), the texture's
  // point (64, 64) lands at (228, 178).
  D3DXMatrixTransformation2D(&transform, nullptr, 0.0f, &scale, nullptr, 0.0f, &position);
  sprite->SetTransform(&transform);
  // Source rectangle, centre and position are null, so the whole texture is drawn and the matrix
  // alone places it.
  HRESULT hr = sprite->Draw(texture, nullptr, nullptr, nullptr, colour);
  sprite->Flush();
  return hr;
}

HRESULT LoadMeshFile(const char* path, DWORD options, ID3DXBuffer** materials, DWORD* materialCount, ID3DXMesh** mesh) {
  return D3DXLoadMeshFromXA(path, options, realDevice, nullptr, materials, nullptr, materialCount, mesh);
}
