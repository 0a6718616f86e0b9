#include <cstring>
#include <string>

#include "d3dx8shader.h"
#include "d3dx8pure/shader_asm.h"
#include "read_file.h"

namespace {

HRESULT CopyToBuffer(const void* data, size_t bytes, LPD3DXBUFFER* out) {
  HRESULT hr = D3DXCreateBuffer(static_cast<DWORD>(bytes), out);
  if (SUCCEEDED(hr) && bytes) std::memcpy((*out)->GetBufferPointer(), data, bytes);
  return hr;
}

HRESULT Assemble(const char* text, size_t length, LPD3DXBUFFER* constants,
                 LPD3DXBUFFER* shader, LPD3DXBUFFER* errors) {
  if (constants) *constants = nullptr;
  if (shader) *shader = nullptr;
  if (errors) *errors = nullptr;
  d3dx8pure::AsmOutput out = d3dx8pure::AssembleShader(std::string_view(text, length));
  if (!out.ok) {
    if (errors) D3DXCreateTextBuffer(d3dx8pure::FormatAsmError(out.error).c_str(), errors);
    return D3DXERR_INVALIDDATA;
  }
  HRESULT hr = S_OK;
  if (shader) hr = CopyToBuffer(out.tokens.data(), out.tokens.size() * 4, shader);
  if (SUCCEEDED(hr) && constants && !out.declConstants.empty())
    hr = CopyToBuffer(out.declConstants.data(), out.declConstants.size() * 4, constants);
  if (FAILED(hr)) {
    if (shader && *shader) (*shader)->Release(), *shader = nullptr;
    if (constants && *constants) (*constants)->Release(), *constants = nullptr;
  }
  return hr;
}

}  // namespace

HRESULT WINAPI D3DXAssembleShader(LPCVOID srcData, UINT srcDataLen, DWORD /*flags*/,
                                  LPD3DXBUFFER* constants, LPD3DXBUFFER* compiledShader,
                                  LPD3DXBUFFER* compilationErrors) {
  // No text at all is no shader: the platform's assembler calls that invalid data.
  if (!srcData) return D3DXERR_INVALIDDATA;
  return Assemble(static_cast<const char*>(srcData), srcDataLen, constants, compiledShader,
                  compilationErrors);
}

HRESULT WINAPI D3DXAssembleShaderFromFileA(LPCSTR srcFile, DWORD /*flags*/,
                                           LPD3DXBUFFER* constants, LPD3DXBUFFER* compiledShader,
                                           LPD3DXBUFFER* compilationErrors) {
  if (compilationErrors) *compilationErrors = nullptr;
  std::string text;
  if (!d3dx8::ReadWholeFile(srcFile, text)) {
    if (constants) *constants = nullptr;
    if (compiledShader) *compiledShader = nullptr;
    return D3DXERR_INVALIDDATA;
  }
  return Assemble(text.data(), text.size(), constants, compiledShader, compilationErrors);
}
