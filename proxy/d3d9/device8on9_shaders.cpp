// Shaders and their constants. The game's own shader code and declarations are never read: its
// vertex shaders become the handles 3, 5, 7 and 9 and its pixel shaders 1 to 9, each backed by
// a replacement shader (water_shaders.h); any other vertex shader handle is a vertex format.
#include <d3dx9shader.h>

#include "core/core_state.h"
#include "d3d9/d3d9_messages.h"
#include "d3d9/device8on9.h"
#include "graphics/interceptions.h"
#include "d3d9/water_shaders.h"

using d3d9rules::PixelShaderSlot;
using d3d9rules::VertexShaderSlot;

// The code and declaration arguments are unnamed because they are ignored: the order of the calls
// alone decides which replacement a handle stands for. The game must therefore create its shaders
// in the expected order.
HRESULT STDMETHODCALLTYPE Device8On9::CreateVertexShader(const DWORD*, const DWORD*, DWORD* shader, DWORD) {
  if (!shader) return D3DERR_INVALIDCALL;
  // Steps of two from an odd start keep the handles odd. Vertex formats have bit 0 clear, so the
  // two kinds of handle cannot meet. Deleting a shader does not lower the counter, so a handle is
  // not given out twice.
  nextVertexShader += 2;
  const DWORD handle = nextVertexShader;
  *shader = handle;
  // `slot` indexes both the file table and `vertexShaders`, so it must not be negative past the
  // check below.
  const int slot = VertexShaderSlot(handle);
  if (slot < 0) ShowFatalError(msg::kUnexpectedVertexShader);
  ID3DXBuffer* code = AssembleWaterShader(water::kVertexShaderFiles[slot]);
  HRESULT hr = real->CreateVertexShader(static_cast<const DWORD*>(code->GetBufferPointer()), &vertexShaders[slot]);
  // The device keeps its own copy of the shader code, so the assembled buffer can go whether or
  // not the creation succeeded.
  code->Release();
  return hr;
}

// One Direct3D 8 call covers what Direct3D 9 splits into shader, declaration and format. A format
// handle removes the shader and sets the format; a shader handle sets a declaration and the
// replacement shader.
HRESULT STDMETHODCALLTYPE Device8On9::SetVertexShader(DWORD handle) {
  const int slot = VertexShaderSlot(handle);
  if (slot < 0) {
    // Zero marks that a format is in use, which makes GetVertexShader ask the device for it.
    vertexShaderHandle = 0;
    HRESULT hr = real->SetVertexShader(nullptr);
    return hr | real->SetFVF(handle);
  }
  vertexShaderHandle = handle;
  // Both declarations start with a three-float position. At byte 12 one goes on with a packed
  // colour and the other with two texture coordinates, so the wrong choice would read colour bytes
  // as floats or the reverse.
  IDirect3DVertexDeclaration9* decl =
      d3d9rules::UsesColourDeclaration(handle) ? declPositionColour : declPositionTexture;
  HRESULT hr = real->SetVertexDeclaration(decl);
  return hr | real->SetVertexShader(vertexShaders[slot]);
}

// The device knows the replacement shader but not the game's number for it, so a shader handle
// comes from the stored field. With no shader set, the format is read back from the device.
HRESULT STDMETHODCALLTYPE Device8On9::GetVertexShader(DWORD* handle) {
  if (!handle) return D3DERR_INVALIDCALL;
  if (vertexShaderHandle == 0) return real->GetFVF(handle);
  *handle = vertexShaderHandle;
  return D3D_OK;
}

HRESULT STDMETHODCALLTYPE Device8On9::DeleteVertexShader(DWORD handle) {
  const int slot = VertexShaderSlot(handle);
  if (slot < 0 || !vertexShaders[slot]) return D3DERR_INVALIDCALL;
  // The one reference the wrapper took when it made the shader.
  vertexShaders[slot]->Release();
  // Clearing the slot makes a second delete fail with D3DERR_INVALIDCALL and keeps
  // ReleaseOwnObjects from releasing the shader again.
  vertexShaders[slot] = nullptr;
  return D3D_OK;
}

HRESULT STDMETHODCALLTYPE Device8On9::CreatePixelShader(const DWORD*, DWORD* shader) {
  if (!shader) return D3DERR_INVALIDCALL;
  // The count is raised before the hook runs, and the handle is read from it afterwards. Handles
  // start at 1 because 0 means no pixel shader.
  pixelShaderCount += 1;
  if (Hooks()) InterceptCreatePixelShader();
  const DWORD handle = pixelShaderCount;
  *shader = handle;
  const int slot = PixelShaderSlot(handle);
  if (slot < 0) ShowFatalError(msg::kUnexpectedPixelShader);
  ID3DXBuffer* code = AssembleWaterShader(water::kPixelShaderFiles[slot]);
  HRESULT hr = real->CreatePixelShader(static_cast<const DWORD*>(code->GetBufferPointer()), &pixelShaders[slot]);
  code->Release();
  return hr;
}

HRESULT STDMETHODCALLTYPE Device8On9::SetPixelShader(DWORD handle) {
  if (handle == 0) {
    pixelShaderHandle = 0;
    return real->SetPixelShader(nullptr);
  }
  // The slot is checked before anything is stored, so an unknown handle leaves both the remembered
  // handle and the device's shader as they were.
  const int slot = PixelShaderSlot(handle);
  if (slot < 0) return D3DERR_INVALIDCALL;
  pixelShaderHandle = handle;
  return real->SetPixelShader(pixelShaders[slot]);
}

HRESULT STDMETHODCALLTYPE Device8On9::GetPixelShader(DWORD* handle) {
  if (!handle) return D3DERR_INVALIDCALL;
  *handle = pixelShaderHandle;
  return D3D_OK;
}

HRESULT STDMETHODCALLTYPE Device8On9::DeletePixelShader(DWORD handle) {
  const int slot = PixelShaderSlot(handle);
  if (slot < 0 || !pixelShaders[slot]) return D3DERR_INVALIDCALL;
  pixelShaders[slot]->Release();
  pixelShaders[slot] = nullptr;
  return D3D_OK;
}

// `count` is in registers of four floats, not in floats or bytes: `reg` 4 with `count` 2 reads
// eight floats into c4 and c5. Direct3D 9 has separate calls for float, integer and boolean
// registers, and these go to the float ones.
HRESULT STDMETHODCALLTYPE Device8On9::SetVertexShaderConstant(DWORD reg, const void* data, DWORD count) {
  return real->SetVertexShaderConstantF(reg, static_cast<const float*>(data), count);
}
HRESULT STDMETHODCALLTYPE Device8On9::GetVertexShaderConstant(DWORD reg, void* data, DWORD count) {
  return real->GetVertexShaderConstantF(reg, static_cast<float*>(data), count);
}
HRESULT STDMETHODCALLTYPE Device8On9::SetPixelShaderConstant(DWORD reg, const void* data, DWORD count) {
  return real->SetPixelShaderConstantF(reg, static_cast<const float*>(data), count);
}
HRESULT STDMETHODCALLTYPE Device8On9::GetPixelShaderConstant(DWORD reg, void* data, DWORD count) {
  return real->GetPixelShaderConstantF(reg, static_cast<float*>(data), count);
}
