/*
 * Assembles a shader text file and returns the code buffer, which the caller must release. On
 * failure it builds a message and ends in ShowFatalError, which must not return, as no value
 * follows it.
 */
#include "d3d9/water_shaders.h"

#include <d3dx9shader.h>

#include <string>

#include "core/core_state.h"
#include "d3d9/d3d9_messages.h"

ID3DXBuffer* AssembleWaterShader(const char* file) {
  ID3DXBuffer* code = nullptr;
  ID3DXBuffer* errors = nullptr;
  HRESULT hr = D3DXAssembleShaderFromFileA(file, nullptr, nullptr, 0, &code, &errors);
  if (SUCCEEDED(hr) && code) {
    if (errors) errors->Release();
    return code;
  }
  std::string text = std::string(msg::kWaterShaderFailed) + file;
  if (GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES) {
    text += "\n";
    text += msg::kWaterShaderMissing;
  } else if (errors && errors->GetBufferSize() > 0) {
    std::string detail(static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize());
    detail = detail.substr(0, detail.find_first_of("\r\n"));
    // Drops trailing null characters; text of nothing else becomes empty, since npos + 1 wraps to
    // 0.
    detail.erase(detail.find_last_not_of(std::string(1, '\0')) + 1);
    if (!detail.empty()) text += "\n" + detail;
  }
  if (errors) errors->Release();
  if (code) code->Release();
  ShowFatalError(text.c_str());
}
