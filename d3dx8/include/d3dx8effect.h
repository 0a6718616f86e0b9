#pragma once
// Effects: techniques and passes of device state and shaders, read from effect text (the
// language is written down in d3dx8/EFFECT_LANGUAGE.md).
#include <d3d8.h>

#include "d3dx8core.h"
#include "d3dx8math.h"

// Begin flag: leave the device state the passes change as they left it.
#define D3DXFX_DONOTSAVESTATE 1

typedef enum _D3DXPARAMETERTYPE {
  D3DXPT_DWORD = 0,
  D3DXPT_FLOAT = 1,
  D3DXPT_VECTOR = 2,
  D3DXPT_MATRIX = 3,
  D3DXPT_TEXTURE = 4,
  D3DXPT_VERTEXSHADER = 5,
  D3DXPT_PIXELSHADER = 6,
  D3DXPT_CONSTANT = 7,
  D3DXPT_STRING = 8,
  D3DXPT_FORCE_DWORD = 0x7fffffff
} D3DXPARAMETERTYPE;

typedef struct _D3DXEFFECT_DESC {
  UINT Parameters;
  UINT Techniques;
} D3DXEFFECT_DESC;

typedef struct _D3DXPARAMETER_DESC {
  LPCSTR Name;
  LPCSTR Index;  // always "": names are strings, there is no separate index
  D3DXPARAMETERTYPE Type;
} D3DXPARAMETER_DESC;

typedef struct _D3DXTECHNIQUE_DESC {
  LPCSTR Name;
  LPCSTR Index;  // always ""
  UINT Passes;
} D3DXTECHNIQUE_DESC;

EXTERN_C const GUID IID_ID3DXEffect;

// Names are case-sensitive. Name and Index pointers stay valid for the effect's lifetime.
struct ID3DXEffect : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetDevice(LPDIRECT3DDEVICE8* device) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDesc(D3DXEFFECT_DESC* desc) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetParameterDesc(LPCSTR name, D3DXPARAMETER_DESC* desc) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTechniqueDesc(LPCSTR name, D3DXTECHNIQUE_DESC* desc) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDword(LPCSTR name, DWORD value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDword(LPCSTR name, DWORD* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFloat(LPCSTR name, FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFloat(LPCSTR name, FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVector(LPCSTR name, const D3DXVECTOR4* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVector(LPCSTR name, D3DXVECTOR4* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMatrix(LPCSTR name, const D3DMATRIX* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMatrix(LPCSTR name, D3DMATRIX* value) = 0;
  // The effect holds a reference to the texture until it is replaced or the effect dies;
  // GetTexture adds a reference for the caller.
  virtual HRESULT STDMETHODCALLTYPE SetTexture(LPCSTR name, LPDIRECT3DBASETEXTURE8 value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTexture(LPCSTR name, LPDIRECT3DBASETEXTURE8* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetString(LPCSTR name, LPCSTR value) = 0;
  // The string stays valid until the parameter is set again or the effect dies.
  virtual HRESULT STDMETHODCALLTYPE GetString(LPCSTR name, LPCSTR* value) = 0;
  // S_OK when the current technique refers to the parameter, S_FALSE otherwise.
  virtual HRESULT STDMETHODCALLTYPE IsParameterUsed(LPCSTR name) = 0;
  // The first valid technique after `technique` (null: from the first one).
  virtual HRESULT STDMETHODCALLTYPE FindNextValidTechnique(LPCSTR technique,
                                                           D3DXTECHNIQUE_DESC* desc) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTechnique(LPCSTR technique) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTechnique(LPCSTR* technique) = 0;
  // Whether the device can run the current technique: its shaders fit the device's shader
  // versions and were created, and every pass passes ValidateDevice.
  virtual HRESULT STDMETHODCALLTYPE Validate() = 0;
  virtual HRESULT STDMETHODCALLTYPE Begin(UINT* passes, DWORD flags) = 0;
  // Applies pass `pass`, reading parameter values now.
  virtual HRESULT STDMETHODCALLTYPE Pass(UINT pass) = 0;
  virtual HRESULT STDMETHODCALLTYPE End() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLostDevice() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnResetDevice() = 0;
};
typedef ID3DXEffect* LPD3DXEFFECT;

// errors receives "file(line): message" when the text does not compile (from memory the file
// is named "memory").
HRESULT WINAPI D3DXCreateEffect(LPDIRECT3DDEVICE8 device, LPCVOID srcData, UINT srcDataSize,
                                LPD3DXEFFECT* effect, LPD3DXBUFFER* compilationErrors);
HRESULT WINAPI D3DXCreateEffectFromFileA(LPDIRECT3DDEVICE8 device, LPCSTR srcFile,
                                         LPD3DXEFFECT* effect, LPD3DXBUFFER* compilationErrors);
