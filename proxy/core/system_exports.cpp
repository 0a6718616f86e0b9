// ValidateVertexShader, ValidatePixelShader and DebugSetMute: straight through to the system
// runtime with the caller's arguments. A missing runtime or export fails the validators and
// makes the mute a no-op.
#include "core/system_exports.h"

#include "core/core_state.h"

namespace {

using ValidateVertexShaderFn = HRESULT(WINAPI*)(const DWORD*, const DWORD*, const D3DCAPS8*, BOOL, char**);
using ValidatePixelShaderFn = HRESULT(WINAPI*)(const DWORD*, const D3DCAPS8*, BOOL, char**);
using DebugSetMuteFn = void(WINAPI*)();

template <class Fn>
Fn SystemRuntimeExport(const char* name) {
  return reinterpret_cast<Fn>(FindSystemRuntimeExport(name));
}

}  // namespace

FARPROC FindSystemRuntimeExport(const char* name) {
  // The library stays loaded, as for Direct3DCreate8: a returned error text may live in it.
  return FindSystemExport(LoadSystemLibrary("d3d8.dll"), name);
}

extern "C" HRESULT WINAPI ValidateVertexShader(const DWORD* shaderTokens, const DWORD* declaration,
                                               const D3DCAPS8* caps, BOOL returnErrors, char** errorText) {
  auto real = SystemRuntimeExport<ValidateVertexShaderFn>("ValidateVertexShader");
  return real ? real(shaderTokens, declaration, caps, returnErrors, errorText) : E_FAIL;
}

extern "C" HRESULT WINAPI ValidatePixelShader(const DWORD* shaderTokens, const D3DCAPS8* caps, BOOL returnErrors,
                                              char** errorText) {
  auto real = SystemRuntimeExport<ValidatePixelShaderFn>("ValidatePixelShader");
  return real ? real(shaderTokens, caps, returnErrors, errorText) : E_FAIL;
}

extern "C" void WINAPI DebugSetMute() {
  if (auto real = SystemRuntimeExport<DebugSetMuteFn>("DebugSetMute")) real();
}
