#pragma once
// ID3DXBuffer, error texts and the D3DX result codes.
#include <d3d8.h>

#ifndef D3DX_DEFAULT
#define D3DX_DEFAULT ((UINT)-1)
#endif

#define D3DXERR_CODE(n) MAKE_HRESULT(1, 0x876, n)
#define D3DXERR_CANNOTMODIFYINDEXBUFFER D3DXERR_CODE(2900)
#define D3DXERR_INVALIDMESH D3DXERR_CODE(2901)
#define D3DXERR_CANNOTATTRSORT D3DXERR_CODE(2902)
#define D3DXERR_SKINNINGNOTSUPPORTED D3DXERR_CODE(2903)
#define D3DXERR_TOOMANYINFLUENCES D3DXERR_CODE(2904)
#define D3DXERR_INVALIDDATA D3DXERR_CODE(2905)
#define D3DXERR_LOADEDMESHASNODATA D3DXERR_CODE(2906)

// {932E6A7E-C68E-45dd-A7BF-53D19C86DB1F}
DEFINE_GUID(IID_ID3DXBuffer, 0x932e6a7e, 0xc68e, 0x45dd, 0xa7, 0xbf, 0x53, 0xd1, 0x9c, 0x86, 0xdb, 0x1f);

struct ID3DXBuffer : public IUnknown {
  virtual LPVOID STDMETHODCALLTYPE GetBufferPointer() = 0;
  virtual DWORD STDMETHODCALLTYPE GetBufferSize() = 0;
};
typedef ID3DXBuffer* LPD3DXBUFFER;

HRESULT WINAPI D3DXCreateBuffer(DWORD numBytes, LPD3DXBUFFER* buffer);
// A buffer holding text and its terminating zero (compiler and assembler messages).
HRESULT D3DXCreateTextBuffer(const char* text, LPD3DXBUFFER* buffer);
