/*
 * Runs one shader block through D3DXAssembleShader and copies either the tokens or the first error
 * line into an AsmOutput, releasing both buffers on either path.
 */
#include "d3dx9_assembler.h"

#include <d3dx9shader.h>

#include <cstring>
#include <string>

namespace fx2 {

d3dx8pure::AsmOutput AssembleWithD3DX9(std::string_view source, int firstLine) {
  d3dx8pure::AsmOutput out;
  ID3DXBuffer* code = nullptr;
  ID3DXBuffer* errors = nullptr;
  HRESULT hr = D3DXAssembleShader(source.data(), static_cast<UINT>(source.size()), nullptr, nullptr, 0, &code, &errors);
  if (SUCCEEDED(hr) && code && code->GetBufferSize() >= 8 && code->GetBufferSize() % 4 == 0) {
    out.tokens.resize(code->GetBufferSize() / 4);
    std::memcpy(out.tokens.data(), code->GetBufferPointer(), code->GetBufferSize());
    // The first token holds kind and version: 0xFFFF0104 is a pixel shader, major 1, minor 4.
    out.isPixelShader = (out.tokens[0] >> 16) == 0xFFFF;
    out.major = int((out.tokens[0] >> 8) & 0xFF);
    out.minor = int(out.tokens[0] & 0xFF);
    out.ok = true;
  } else {
    out.error.line = firstLine;
    std::string text = errors ? std::string(static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize())
                              : std::string("the shader does not assemble");
    text = text.substr(0, text.find_first_of("\r\n"));
    // Drops trailing zero bytes. If nothing else is left, find_last_not_of gives npos, npos + 1 is
    // 0, and the emptied text selects the fallback message.
    text.erase(text.find_last_not_of(std::string(1, '\0')) + 1);
    out.error.message = text.empty() ? "the shader does not assemble" : text;
  }
  if (code) code->Release();
  if (errors) errors->Release();
  return out;
}

}  // namespace fx2
