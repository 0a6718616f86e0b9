// The calls of graphics/device_calls.h as the Direct3D 8 device and our D3DX 8 take them.
#include "graphics/device_calls.h"
#include "graphics/graphics_state.h"

// A null list with count 0 means the whole surface. CopyRects neither stretches nor converts, so
// both surfaces need the same format.
HRESULT CopyWholeSurface(D3DSurface* from, D3DSurface* to) { return realDevice->CopyRects(from, nullptr, 0, to, nullptr); }
// The runtime adds a reference to the surface it hands out here and in GetRenderTargetSurface, so
// the caller must release it.
HRESULT GetBackBufferSurface(D3DSurface** out) { return realDevice->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, out); }
HRESULT GetRenderTargetSurface(D3DSurface** out) { return realDevice->GetRenderTarget(out); }
HRESULT SetRenderTargetAndDepth(D3DSurface* target, D3DSurface* depth) { return realDevice->SetRenderTarget(target, depth); }
HRESULT CreateSystemMemorySurface(UINT width, UINT height, D3DFORMAT format, D3DSurface** out) {
  return realDevice->CreateImageSurface(width, height, format, out);
}
// The runtime writes the front buffer as A8R8G8B8, so the destination must be a surface of that
// format, such as CreateSystemMemorySurface makes when asked for it.
HRESULT CopyFrontBuffer(D3DSurface* to) { return realDevice->GetFrontBuffer(to); }
HRESULT GetDeviceDisplayMode(D3DDISPLAYMODE* mode) { return realDevice->GetDisplayMode(mode); }

HRESULT CreateDeviceTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            D3DTexture** out) {
  return realDevice->CreateTexture(width, height, levels, usage, format, pool, out);
}
HRESULT CreateDeviceVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, D3DVertexBuffer** out) {
  return realDevice->CreateVertexBuffer(length, usage, fvf, pool, out);
}
HRESULT CreateDeviceIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, D3DIndexBuffer** out) {
  return realDevice->CreateIndexBuffer(length, usage, format, pool, out);
}
D3DBaseTexture* DeviceTextureOf(d3d8::IDirect3DBaseTexture8* texture) { return texture; }

HRESULT SetVertexStream(UINT stream, D3DVertexBuffer* buffer, UINT stride) {
  return realDevice->SetStreamSource(stream, buffer, stride);
}
HRESULT SetIndexBuffer(D3DIndexBuffer* buffer) { return realDevice->SetIndices(buffer, 0); }
// Direct3D 8 took the base vertex with the indices.
HRESULT DrawIndexed(D3DPRIMITIVETYPE type, INT, UINT minIndex, UINT vertexCount, UINT startIndex, UINT count) {
  return realDevice->DrawIndexedPrimitive(type, minIndex, vertexCount, startIndex, count);
}
// Direct3D 8 has one slot for both vertex formats and vertex shaders, so this displaces whichever
// was set.
HRESULT SetVertexFormat(DWORD fvf) { return realDevice->SetVertexShader(fvf); }
void SaveVertexProcessing(VertexProcessing* saved) {
  // Zeroed first so that the handle is defined even when the query fails.
  saved->shader = 0;
  realDevice->GetVertexShader(&saved->shader);
}
// The saved handle may be a vertex format or a shader; the same call restores either.
void RestoreVertexProcessing(VertexProcessing* saved) { realDevice->SetVertexShader(saved->shader); }

HRESULT SetSampling(DWORD stage, Sampling which, DWORD value) {
  // Direct3D 8 keeps sampler settings among the texture stage states. The initial value stands
  // only for a Sampling outside the five cases.
  D3DTEXTURESTAGESTATETYPE type = D3DTSS_MAGFILTER;
  switch (which) {
    case Sampling::MagFilter: type = D3DTSS_MAGFILTER; break;
    case Sampling::MinFilter: type = D3DTSS_MINFILTER; break;
    case Sampling::MipFilter: type = D3DTSS_MIPFILTER; break;
    // The value is the bit pattern of a float, not an integer: a bias of -1.0 is passed as
    // 0xBF800000.
    case Sampling::LodBias: type = D3DTSS_MIPMAPLODBIAS; break;
    case Sampling::MaxAnisotropy: type = D3DTSS_MAXANISOTROPY; break;
  }
  return realDevice->SetTextureStageState(stage, type, value);
}

// Creating the block also captures the current state, so it can be applied without a
// CaptureStateBlock first.
HRESULT CreateWholeStateBlock(D3DStateBlock* out) { return realDevice->CreateStateBlock(D3DSBT_ALL, out); }
HRESULT CaptureStateBlock(D3DStateBlock block) { return realDevice->CaptureStateBlock(block); }
HRESULT ApplyStateBlock(D3DStateBlock block) { return realDevice->ApplyStateBlock(block); }
void DeleteStateBlock(D3DStateBlock block) { realDevice->DeleteStateBlock(block); }

HRESULT CreateEffectFromFile(const char* path, ID3DXEffect** out, ID3DXBuffer** errors) {
  return D3DXCreateEffectFromFileA(realDevice, path, out, errors);
}
// Our D3DX 8 applies a pass with Pass and has nothing to end.
HRESULT BeginEffectPass(ID3DXEffect* effect, UINT pass) { return effect->Pass(pass); }
void EndEffectPass(ID3DXEffect*) {}
// Pass reads the values as it applies the pass, so the pass is applied again.
void CommitEffectPass(ID3DXEffect* effect, UINT pass) { effect->Pass(pass); }
HRESULT SetEffectDword(ID3DXEffect* effect, const char* name, DWORD value) { return effect->SetDword(name, value); }
// S_FALSE would also pass SUCCEEDED, so the result is compared with S_OK exactly.
bool EffectUsesParameter(ID3DXEffect* effect, const char* name) { return effect->IsParameterUsed(name) == S_OK; }
HRESULT ValidateEffect(ID3DXEffect* effect) { return effect->Validate(); }

HRESULT CreateTextFont(int height, const char* face, ID3DXFont** out) {
  // A positive height is the cell height, internal leading included, so 12 gives letters smaller
  // than 12 pixels.
  HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
  if (!font) return E_FAIL;
  HRESULT hr = D3DXCreateFont(realDevice, font, out);
  // Our D3DX font keeps a copy of the GDI font.
  DeleteObject(font);
  return hr;
}
INT DrawFontText(ID3DXFont* font, const char* text, RECT* rect, D3DCOLOR colour) {
  // -1 lets the function find the terminating null; format 0 means top left, clipped to rect.
  return font->DrawTextA(text, -1, rect, 0, colour);
}
HRESULT BeginSprites(ID3DXSprite* sprite) { return sprite->Begin(); }
HRESULT DrawSprite(ID3DXSprite* sprite, D3DTexture* texture, const D3DXVECTOR2& scale, const D3DXVECTOR2& position,
                   D3DCOLOR colour) {
  // The nulls select the whole texture and no rotation centre, which an angle of 0 does not need.
  return sprite->Draw(texture, nullptr, &scale, nullptr, 0, &position, colour);
}

HRESULT LoadMeshFile(const char* path, DWORD options, ID3DXBuffer** materials, DWORD* materialCount, ID3DXMesh** mesh) {
  return D3DXLoadMeshFromX(path, options, realDevice, nullptr, materials, materialCount, mesh);
}
