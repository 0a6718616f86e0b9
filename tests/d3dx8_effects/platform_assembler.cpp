/*
 * Wraps the D3DX 9 assembler from a DLL found at run time, so that its tokens can be set beside
 * ours. Construction looks up the entry point, and Assemble calls it without a check, so callers
 * must test available() first. D3D9Source prepares the input by adding the declarations Direct3D 9
 * wants.
 */
#include "platform_assembler.h"

#include <cstring>

#include "d3dx8core.h"

namespace dvtest {

PlatformAssembler::PlatformAssembler() {
  module_ = LoadLibraryA("d3dx9_28.dll");
  if (module_)
    assemble_ = reinterpret_cast<AssembleFn>(GetProcAddress(module_, "D3DXAssembleShader"));
}

PlatformAssembler::~PlatformAssembler() {
  if (module_) FreeLibrary(module_);
}

bool PlatformAssembler::Assemble(const std::string& source, std::vector<DWORD>& tokens,
                                 std::string& errors) {
  // ID3DXBuffer has the same layout in both versions.
  ID3DXBuffer* shader = nullptr;
  ID3DXBuffer* messages = nullptr;
  HRESULT hr = assemble_(source.data(), UINT(source.size()), nullptr, nullptr, 0,
                         reinterpret_cast<void**>(&shader), reinterpret_cast<void**>(&messages));
  errors.clear();
  if (messages) {
    errors.assign(static_cast<const char*>(messages->GetBufferPointer()),
                  messages->GetBufferSize());
    messages->Release();
  }
  // Cleared even when assembly fails, so a caller reusing the vector sees no tokens from an
  // earlier shader.
  tokens.clear();
  if (shader) {
    const DWORD* p = static_cast<const DWORD*>(shader->GetBufferPointer());
    tokens.assign(p, p + shader->GetBufferSize() / 4);
    shader->Release();
  }
  return SUCCEEDED(hr) && !tokens.empty();
}

// The version must stay first: "vs.1.1\nmov..." becomes the version line, the declarations, then
// the mov. A source with no newline gets one added.
std::string D3D9Source(const std::string& d3d8Source, const std::string& declarations) {
  size_t eol = d3d8Source.find('\n');
  if (eol == std::string::npos) return d3d8Source + "\n" + declarations;
  return d3d8Source.substr(0, eol + 1) + declarations + d3d8Source.substr(eol + 1);
}

}  // namespace dvtest
