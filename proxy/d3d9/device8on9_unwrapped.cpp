// The Direct3D 8 device operations that have no Direct3D 9 form here: the game ends with a
// message rather than running on a device that silently does something else.
#include "d3d9/d3d9_state.h"
#include "d3d9/device8on9.h"

// Stops the game through RaiseUnwrapped on each of these calls. The bodies have no return
// statement, which is valid as long as RaiseUnwrapped does not come back; if it ever did, the
// caller would read an undefined result. Parameters are unnamed because none is looked at, so even
// a call with bad arguments ends the game.
HRESULT STDMETHODCALLTYPE Device8On9::CreateAdditionalSwapChain(d3d8::D3DPRESENT_PARAMETERS*, d3d8::IDirect3DSwapChain8**) {
  RaiseUnwrapped();
}
HRESULT STDMETHODCALLTYPE Device8On9::CreateVolumeTexture(UINT, UINT, UINT, UINT, DWORD, d3d8::D3DFORMAT, d3d8::D3DPOOL,
                                                          d3d8::IDirect3DVolumeTexture8**) {
  RaiseUnwrapped();
}
HRESULT STDMETHODCALLTYPE Device8On9::CreateCubeTexture(UINT, UINT, DWORD, d3d8::D3DFORMAT, d3d8::D3DPOOL,
                                                        d3d8::IDirect3DCubeTexture8**) {
  RaiseUnwrapped();
}
HRESULT STDMETHODCALLTYPE Device8On9::GetFrontBuffer(d3d8::IDirect3DSurface8*) { RaiseUnwrapped(); }
// Direct3D 8 names a state block by a DWORD token, Direct3D 9 by an object. Supporting these calls
// would take a table from one to the other.
HRESULT STDMETHODCALLTYPE Device8On9::BeginStateBlock() { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::EndStateBlock(DWORD*) { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::ApplyStateBlock(DWORD) { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::CaptureStateBlock(DWORD) { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::DeleteStateBlock(DWORD) { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::CreateStateBlock(d3d8::D3DSTATEBLOCKTYPE, DWORD*) { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::SetClipStatus(const d3d8::D3DCLIPSTATUS8*) { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::GetClipStatus(d3d8::D3DCLIPSTATUS8*) { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::GetTexture(DWORD, d3d8::IDirect3DBaseTexture8**) { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::GetInfo(DWORD, void*, DWORD) { RaiseUnwrapped(); }
// The shader queries have nothing to return: CreateVertexShader and CreatePixelShader drop the
// game's code and declarations.
HRESULT STDMETHODCALLTYPE Device8On9::GetVertexShaderDeclaration(DWORD, void*, DWORD*) { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::GetVertexShaderFunction(DWORD, void*, DWORD*) { RaiseUnwrapped(); }
HRESULT STDMETHODCALLTYPE Device8On9::GetPixelShaderFunction(DWORD, void*, DWORD*) { RaiseUnwrapped(); }
