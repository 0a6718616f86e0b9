#pragma once
// The system runtime's exports besides Direct3DCreate8. A d3d8.dll in a program's folder
// stands in for the whole system library, so programs that take these by name must find
// them; each one is handed to the system runtime unchanged and touches no proxy state.
#include <d3d8.h>

// The export `name` of <system directory>\d3d8.dll, loaded exactly as Direct3DCreate8 loads
// it (never this module); null when the library or the export is missing.
FARPROC FindSystemRuntimeExport(const char* name);

// The first pointer is the shader's token stream: that is how the system runtime reads it.
extern "C" HRESULT WINAPI ValidateVertexShader(const DWORD* shaderTokens, const DWORD* declaration,
                                               const D3DCAPS8* caps, BOOL returnErrors, char** errorText);
extern "C" HRESULT WINAPI ValidatePixelShader(const DWORD* shaderTokens, const D3DCAPS8* caps, BOOL returnErrors,
                                              char** errorText);
extern "C" void WINAPI DebugSetMute();
