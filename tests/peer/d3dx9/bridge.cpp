// The conformance tests' calls of the D3DX functions we provide, passed to our D3DX 8. Each
// call clears the not-applicable mark that a call of a function we do not provide sets, so
// the checks that follow count again. C linkage and plain pointer types, as the tests are C.
#include <cstdio>

#include "d3dx8.h"

extern "C" {

// Stays 1 from a stub call until the next call that goes through Provided(), so one stub call
// covers the whole run of checks that follows it. It starts at 0, so checks made before any D3DX
// call count.
int peer_not_applicable = 0;

// Answers for the stubs that return an HRESULT, and for the assembler calls refused below.
// E_NOTIMPL is a failure code, so a test that branches on FAILED() takes its failure path.
HRESULT peer_na_hr(const char* name) {
  (void)name;
  peer_not_applicable = 1;
  return E_NOTIMPL;
}

// Hands back the caller's own output pointer, as the D3DX maths functions do, so that nested calls
// and pointer comparisons still work. Nothing is written through it: the caller's buffer keeps its
// old contents.
void* peer_na_ptr(const char* name, void* out) {
  (void)name;
  peer_not_applicable = 1;
  return out;
}

// Zero is only a placeholder for the result; the mark is what tells the checks to disregard it.
FLOAT peer_na_float(const char* name) {
  (void)name;
  peer_not_applicable = 1;
  return 0.0f;
}

// Runs before the real call in each wrapper that uses it, so the mark is already clear when the
// test looks at the result, whether the call succeeds or fails.
static void Provided() { peer_not_applicable = 0; }

// Does not touch the not-applicable mark, because creating a device is a runtime call and not a
// D3DX one.
HRESULT WINAPI peer_CreateDevice(IDirect3D8* d3d, UINT adapter, D3DDEVTYPE type, HWND window, DWORD flags,
                                 D3DPRESENT_PARAMETERS* pp, IDirect3DDevice8** device) {
  // Left unset here; it is read only after GetAdapterDisplayMode has succeeded, which the order of
  // the conditions below ensures.
  D3DDISPLAYMODE mode;
  // Only a windowed request with an UNKNOWN format is changed. On an X8R8G8B8 desktop, UNKNOWN
  // becomes X8R8G8B8; a full-screen request or an explicit format goes through as given. The write
  // lands in the caller's own structure, so the test sees the replaced format afterwards. If the
  // mode query fails, UNKNOWN is passed on and the runtime decides.
  if (pp && pp->Windowed && pp->BackBufferFormat == D3DFMT_UNKNOWN &&
      SUCCEEDED(d3d->GetAdapterDisplayMode(adapter, &mode)))
    pp->BackBufferFormat = mode.Format;
  return d3d->CreateDevice(adapter, type, window, flags, pp, device);
}

HRESULT WINAPI peer_D3DXLoadSurfaceFromFileA(IDirect3DSurface8* dst, const PALETTEENTRY* dstPalette,
                                             const RECT* dstRect, const char* file, const RECT* srcRect,
                                             DWORD filter, D3DCOLOR key, D3DXIMAGE_INFO* info) {
  // Arguments and result pass through unchanged in this and the following image wrappers, so the
  // tests judge the D3DX 8 code itself and not the bridge.
  Provided();
  return D3DXLoadSurfaceFromFileA(dst, dstPalette, dstRect, file, srcRect, filter, key, info);
}

HRESULT WINAPI peer_D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface8* dst, const PALETTEENTRY* dstPalette,
                                                    const RECT* dstRect, const void* data, UINT size,
                                                    const RECT* srcRect, DWORD filter, D3DCOLOR key,
                                                    D3DXIMAGE_INFO* info) {
  Provided();
  return D3DXLoadSurfaceFromFileInMemory(dst, dstPalette, dstRect, data, size, srcRect, filter, key, info);
}

HRESULT WINAPI peer_D3DXLoadSurfaceFromSurface(IDirect3DSurface8* dst, const PALETTEENTRY* dstPalette,
                                               const RECT* dstRect, IDirect3DSurface8* src,
                                               const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                               D3DCOLOR key) {
  Provided();
  return D3DXLoadSurfaceFromSurface(dst, dstPalette, dstRect, src, srcPalette, srcRect, filter, key);
}

HRESULT WINAPI peer_D3DXLoadSurfaceFromMemory(IDirect3DSurface8* dst, const PALETTEENTRY* dstPalette,
                                              const RECT* dstRect, const void* src, D3DFORMAT format, UINT pitch,
                                              const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                              D3DCOLOR key) {
  // Here the source is raw memory, so format and pitch have to come from the caller; the surface
  // variant above has a source object that knows both.
  Provided();
  return D3DXLoadSurfaceFromMemory(dst, dstPalette, dstRect, src, format, pitch, srcPalette, srcRect, filter, key);
}

HRESULT WINAPI peer_D3DXSaveSurfaceToFileA(const char* file, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface8* src,
                                           const PALETTEENTRY* palette, const RECT* rect) {
  Provided();
  return D3DXSaveSurfaceToFileA(file, format, src, palette, rect);
}

HRESULT WINAPI peer_D3DXCreateTextureFromFileInMemory(IDirect3DDevice8* device, const void* data, UINT size,
                                                      IDirect3DTexture8** texture) {
  Provided();
  return D3DXCreateTextureFromFileInMemory(device, data, size, texture);
}

HRESULT WINAPI peer_D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, UINT size,
                                                        UINT width, UINT height, UINT levels, DWORD usage,
                                                        D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                                        DWORD mipFilter, D3DCOLOR key, D3DXIMAGE_INFO* info,
                                                        PALETTEENTRY* palette, IDirect3DTexture8** texture) {
  Provided();
  return D3DXCreateTextureFromFileInMemoryEx(device, data, size, width, height, levels, usage, format, pool, filter,
                                             mipFilter, key, info, palette, texture);
}

// D3DX 8's assembler has no macro list and no include handler: a call that passes either
// asks for something D3DX 8 does not have.
HRESULT WINAPI peer_D3DXAssembleShader(const char* src, UINT length, const void* defines, const void* include,
                                       DWORD flags, ID3DXBuffer** shader, ID3DXBuffer** errors) {
  // Tested before Provided(), so a refused call leaves the mark set and writes neither output
  // buffer. The C header declares these two parameters with their D3DX types; C linkage ignores
  // parameter types, so the untyped pointers here still link.
  if (defines || include) return peer_na_hr("D3DXAssembleShader with macros or an include handler");
  Provided();
  // The nullptr fills D3DX 8's constants output, for which the D3DX 9 argument list has no
  // counterpart.
  return D3DXAssembleShader(src, length, flags, nullptr, shader, errors);
}

HRESULT WINAPI peer_D3DXAssembleShaderFromFileA(const char* file, const void* defines, const void* include,
                                                DWORD flags, ID3DXBuffer** shader, ID3DXBuffer** errors) {
  // The same refusal as for source in memory, made before the file is opened.
  if (defines || include) return peer_na_hr("D3DXAssembleShaderFromFile with macros or an include handler");
  Provided();
  return D3DXAssembleShaderFromFileA(file, flags, nullptr, shader, errors);
}

// The maths wrappers return what D3DX returns instead of o, so a wrong return pointer in our
// library shows up in the tests. Matrices and vectors cross from C to C++ by address, so both
// sides must lay them out alike.
D3DXMATRIX* WINAPI peer_D3DXMatrixMultiply(D3DXMATRIX* o, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  Provided();
  return D3DXMatrixMultiply(o, a, b);
}
D3DXMATRIX* WINAPI peer_D3DXMatrixIdentity(D3DXMATRIX* o) {
  Provided();
  return D3DXMatrixIdentity(o);
}
D3DXMATRIX* WINAPI peer_D3DXMatrixTranspose(D3DXMATRIX* o, const D3DXMATRIX* m) {
  Provided();
  return D3DXMatrixTranspose(o, m);
}
// d is the optional determinant output and is forwarded as it is, null included.
D3DXMATRIX* WINAPI peer_D3DXMatrixInverse(D3DXMATRIX* o, FLOAT* d, const D3DXMATRIX* m) {
  Provided();
  return D3DXMatrixInverse(o, d, m);
}
D3DXMATRIX* WINAPI peer_D3DXMatrixTranslation(D3DXMATRIX* o, FLOAT x, FLOAT y, FLOAT z) {
  Provided();
  return D3DXMatrixTranslation(o, x, y, z);
}
D3DXMATRIX* WINAPI peer_D3DXMatrixScaling(D3DXMATRIX* o, FLOAT x, FLOAT y, FLOAT z) {
  Provided();
  return D3DXMatrixScaling(o, x, y, z);
}
D3DXMATRIX* WINAPI peer_D3DXMatrixRotationX(D3DXMATRIX* o, FLOAT a) {
  Provided();
  return D3DXMatrixRotationX(o, a);
}
D3DXMATRIX* WINAPI peer_D3DXMatrixRotationY(D3DXMATRIX* o, FLOAT a) {
  Provided();
  return D3DXMatrixRotationY(o, a);
}
D3DXMATRIX* WINAPI peer_D3DXMatrixRotationZ(D3DXMATRIX* o, FLOAT a) {
  Provided();
  return D3DXMatrixRotationZ(o, a);
}
// The angles are yaw, pitch and roll in that order, which is not the x, y, z order of the axes
// they turn about.
D3DXMATRIX* WINAPI peer_D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* o, FLOAT y, FLOAT p, FLOAT r) {
  Provided();
  return D3DXMatrixRotationYawPitchRoll(o, y, p, r);
}
D3DXMATRIX* WINAPI peer_D3DXMatrixPerspectiveFovLH(D3DXMATRIX* o, FLOAT fov, FLOAT aspect, FLOAT zn, FLOAT zf) {
  Provided();
  return D3DXMatrixPerspectiveFovLH(o, fov, aspect, zn, zf);
}
FLOAT WINAPI peer_D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  Provided();
  return D3DXVec3Dot(a, b);
}
D3DXVECTOR3* WINAPI peer_D3DXVec3Cross(D3DXVECTOR3* o, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  Provided();
  return D3DXVec3Cross(o, a, b);
}
FLOAT WINAPI peer_D3DXVec3Length(const D3DXVECTOR3* v) {
  Provided();
  return D3DXVec3Length(v);
}
D3DXVECTOR3* WINAPI peer_D3DXVec3Normalize(D3DXVECTOR3* o, const D3DXVECTOR3* v) {
  Provided();
  return D3DXVec3Normalize(o, v);
}
D3DXVECTOR4* WINAPI peer_D3DXVec4Normalize(D3DXVECTOR4* o, const D3DXVECTOR4* v) {
  Provided();
  return D3DXVec4Normalize(o, v);
}
D3DXVECTOR3* WINAPI peer_D3DXVec3TransformCoord(D3DXVECTOR3* o, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  Provided();
  return D3DXVec3TransformCoord(o, v, m);
}
D3DXVECTOR3* WINAPI peer_D3DXVec3TransformNormal(D3DXVECTOR3* o, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  Provided();
  return D3DXVec3TransformNormal(o, v, m);
}
// The result has four components even though the input has three, so o must point to a full
// D3DXVECTOR4.
D3DXVECTOR4* WINAPI peer_D3DXVec3Transform(D3DXVECTOR4* o, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  Provided();
  return D3DXVec3Transform(o, v, m);
}
D3DXVECTOR4* WINAPI peer_D3DXVec4Transform(D3DXVECTOR4* o, const D3DXVECTOR4* v, const D3DXMATRIX* m) {
  Provided();
  return D3DXVec4Transform(o, v, m);
}

}  // extern "C"
