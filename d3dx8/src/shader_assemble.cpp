/*
 * Turns shader assembly text into token buffers in two passes: the preprocessor expands the text
 * and pulls in includes, then the assembler works on the result. Both entry points end in
 * Assemble, which owns the error reporting and the output buffers; they differ in where the text
 * comes from and whether a source path is known. That path decides where includes are looked for.
 * Output pointers are optional, and a failure inside Assemble leaves no shader or constants buffer
 * behind.
 */
#include <cstring>
#include <string>
#include <vector>

#include "d3dx8shader.h"
#include "d3dx8pure/shader_asm.h"
#include "d3dx8pure/shader_preprocessor.h"
#include "read_file.h"

namespace {

// On success the caller owns the new buffer. Zero bytes still makes a buffer, just with nothing
// copied into it.
HRESULT CopyToBuffer(const void* data, size_t bytes, LPD3DXBUFFER* out) {
  HRESULT hr = D3DXCreateBuffer(static_cast<DWORD>(bytes), out);
  if (SUCCEEDED(hr) && bytes) std::memcpy((*out)->GetBufferPointer(), data, bytes);
  return hr;
}

// The trailing slash is kept so a file name can be appended directly: "fx\a.vsh" gives "fx\",
// while "a.vsh" gives no folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A colon anywhere counts, which covers drive paths such as "c:\fx\a.vsh" and also "c:a.vsh".
bool Absolute(const std::string& path) {
  return !path.empty() && (path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos);
}

// #include names a file beside the one that includes it, else in the current folder. Text
// from memory has no folder and no include handler to ask, so, as with the platform's
// assembler given none, its #include finds nothing.
d3dx8pure::IncludeReader FileIncludes(const std::string& sourcePath) {
  // The path is captured by value, so the reader does not depend on the caller's string staying
  // alive.
  return [sourcePath](const std::string& name, const std::string& from, std::string& resolved, std::string& text) {
    if (sourcePath.empty()) return false;
    std::vector<std::string> tries;
    // An empty from stands for the top-level source, so its own path supplies the folder.
    const std::string folder = FolderOf(from.empty() ? sourcePath : from);
    // Order matters: with "fx\a.vsh" including "b.inc", "fx\b.inc" is tried before "b.inc". An
    // absolute name is tried only as written.
    if (!Absolute(name) && !folder.empty()) tries.push_back(folder + name);
    tries.push_back(name);
    for (const std::string& path : tries)
      if (d3dx8::ReadWholeFile(path.c_str(), text)) {
        resolved = path;
        return true;
      }
    return false;
  };
}

HRESULT Assemble(const char* text, size_t length, const std::string& sourcePath, LPD3DXBUFFER* constants,
                 LPD3DXBUFFER* shader, LPD3DXBUFFER* errors) {
  // Cleared before any work, so the early returns below leave null rather than stale pointers.
  if (constants) *constants = nullptr;
  if (shader) *shader = nullptr;
  if (errors) *errors = nullptr;
  const d3dx8pure::PreprocessedShader source =
      d3dx8pure::PreprocessShader(std::string_view(text, length), FileIncludes(sourcePath));
  if (!source.ok) {
    const std::string where = (source.errorAt.file.empty() ? "" : source.errorAt.file + " ") + "line " +
                              std::to_string(source.errorAt.line);
    if (errors) D3DXCreateTextBuffer((where + ": " + source.error).c_str(), errors);
    return D3DXERR_INVALIDDATA;
  }
  d3dx8pure::AsmOutput out = d3dx8pure::AssembleShader(source.text);
  if (!out.ok) {
    // The assembler counts lines in the preprocessed text, so its line number goes through
    // source.Where to be reported.
    if (errors) D3DXCreateTextBuffer((source.Where(out.error.line) + ": " + out.error.message).c_str(), errors);
    return D3DXERR_INVALIDDATA;
  }
  HRESULT hr = S_OK;
  // Tokens are four bytes each, hence the factor.
  if (shader) hr = CopyToBuffer(out.tokens.data(), out.tokens.size() * 4, shader);
  // A shader without constant declarations succeeds with constants left null, so callers must test
  // the pointer.
  if (SUCCEEDED(hr) && constants && !out.declConstants.empty())
    hr = CopyToBuffer(out.declConstants.data(), out.declConstants.size() * 4, constants);
  // Both buffers or neither: if the constants fail after the shader was made, the shader is
  // released too.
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
  return Assemble(static_cast<const char*>(srcData), srcDataLen, std::string(), constants, compiledShader,
                  compilationErrors);
}

HRESULT WINAPI D3DXAssembleShaderFromFileA(LPCSTR srcFile, DWORD /*flags*/,
                                           LPD3DXBUFFER* constants, LPD3DXBUFFER* compiledShader,
                                           LPD3DXBUFFER* compilationErrors) {
  if (compilationErrors) *compilationErrors = nullptr;
  std::string text;
  // A null srcFile fails here as well, so it never reaches the string conversion in the call to
  // Assemble.
  if (!d3dx8::ReadWholeFile(srcFile, text)) {
    // Assemble is not reached on this path, so its clearing of the outputs is done here.
    if (constants) *constants = nullptr;
    if (compiledShader) *compiledShader = nullptr;
    return D3DXERR_INVALIDDATA;
  }
  return Assemble(text.data(), text.size(), srcFile, constants, compiledShader, compilationErrors);
}
