#pragma once
// The 1.x shader assembler: source text to a Direct3D 8 token stream.
#include <d3d8.h>

#include "d3dx8core.h"

#define D3DXASM_DEBUG 1
#define D3DXASM_SKIPVALIDATION 2

// The source goes through the C preprocessor first (#define, #include, #if ...); #include
// looks beside the including file, then in the current folder (from memory it finds none). constants (vertex shaders
// with `def`): constant-memory tokens to splice into the stream declaration before its end
// token; null when there are none. errors: "line N: ..." text ("FILE line N: ..." inside an
// included file).
HRESULT WINAPI D3DXAssembleShader(LPCVOID srcData, UINT srcDataLen, DWORD flags,
                                  LPD3DXBUFFER* constants, LPD3DXBUFFER* compiledShader,
                                  LPD3DXBUFFER* compilationErrors);
HRESULT WINAPI D3DXAssembleShaderFromFileA(LPCSTR srcFile, DWORD flags, LPD3DXBUFFER* constants,
                                           LPD3DXBUFFER* compiledShader,
                                           LPD3DXBUFFER* compilationErrors);
