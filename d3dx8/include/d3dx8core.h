#pragma once
// ID3DXBuffer, ID3DXFont, ID3DXSprite, error texts and the D3DX result codes.
#include <d3d8.h>

#include "d3dx8math.h"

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

// Our own interface ids, defined beside their objects: nothing outside this library asks for
// these interfaces by id.
EXTERN_C const GUID IID_ID3DXFont;
EXTERN_C const GUID IID_ID3DXSprite;

// Text in a GDI font, drawn as textured quads from a glyph atlas. Format takes the GDI DT_*
// flags; DT_NOCLIP, DT_SINGLELINE and DT_CALCRECT are honoured, the others draw top-left.
// DrawText returns the height of the text, 0 on failure.
struct ID3DXFont : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** device) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLogFont(LOGFONTA* logFont) = 0;
  virtual HRESULT STDMETHODCALLTYPE Begin() = 0;
  virtual INT STDMETHODCALLTYPE DrawTextA(LPCSTR text, INT count, LPRECT rect, DWORD format,
                                          D3DCOLOR colour) = 0;
  virtual INT STDMETHODCALLTYPE DrawTextW(LPCWSTR text, INT count, LPRECT rect, DWORD format,
                                          D3DCOLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE End() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLostDevice() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnResetDevice() = 0;
};
typedef ID3DXFont* LPD3DXFONT;

// The GDI font is copied: the caller may delete its HFONT afterwards.
HRESULT WINAPI D3DXCreateFont(IDirect3DDevice8* device, HFONT font, LPD3DXFONT* out);
HRESULT WINAPI D3DXCreateFontIndirect(IDirect3DDevice8* device, const LOGFONTA* logFont,
                                      LPD3DXFONT* out);

// Screen-space textured quads. Draw places the source rectangle (null: the whole texture) with
// the transform scaling * T(-centre) * rotation * T(centre) * T(translation).
struct ID3DXSprite : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** device) = 0;
  virtual HRESULT STDMETHODCALLTYPE Begin() = 0;
  virtual HRESULT STDMETHODCALLTYPE Draw(IDirect3DTexture8* texture, const RECT* sourceRect,
                                         const D3DXVECTOR2* scaling,
                                         const D3DXVECTOR2* rotationCentre, FLOAT rotation,
                                         const D3DXVECTOR2* translation, D3DCOLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawTransform(IDirect3DTexture8* texture,
                                                  const RECT* sourceRect,
                                                  const D3DXMATRIX* transform,
                                                  D3DCOLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE End() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLostDevice() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnResetDevice() = 0;
};
typedef ID3DXSprite* LPD3DXSPRITE;

HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice8* device, LPD3DXSPRITE* out);

// The text of a result code, cut to fit and always terminated; unknown codes get their value.
HRESULT WINAPI D3DXGetErrorStringA(HRESULT code, LPSTR buffer, UINT bufferLength);
