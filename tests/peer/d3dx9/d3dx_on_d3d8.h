/* The Direct3D 9 and D3DX 9 names the platform's conformance tests use, carried out on a
 * Direct3D 8 device and our D3DX 8. Interfaces and methods of the runtime map onto their
 * Direct3D 8 twins. A D3DX function we provide goes to bridge.cpp, which calls ours; one
 * we do not provide (or a D3DX 9 argument that D3DX 8 has no room for, such as macros and
 * include handlers of the assembler) is a stub that marks the checks after it as not
 * applicable and fails. Written for C, as the tests are. */
#ifndef PEER_D3DX_ON_D3D8_H
#define PEER_D3DX_ON_D3D8_H

#define COBJMACROS
#include <windows.h>
#include <d3d8.h>
#include <math.h>
#include <float.h>
#include <limits.h>
#include <stdint.h>

/* ---- Direct3D 9 as Direct3D 8 ---- */
#define IDirect3D9 IDirect3D8
/* The preprocessor replaces whole tokens only, so renaming the interface does not rename its
   method macros: IDirect3DDevice9_Release is a token of its own and needs its own line further
   down. */
#define IDirect3DDevice9 IDirect3DDevice8
#define IDirect3DSurface9 IDirect3DSurface8
#define IDirect3DBaseTexture9 IDirect3DBaseTexture8
#define IDirect3DTexture9 IDirect3DTexture8
#define IDirect3DCubeTexture9 IDirect3DCubeTexture8
#define IDirect3DVolumeTexture9 IDirect3DVolumeTexture8
#define IDirect3DVolume9 IDirect3DVolume8
#define IDirect3DResource9 IDirect3DResource8
/* The LP pointer names are separate tokens as well, so each needs its own mapping beside the
   interface name. */
#define LPDIRECT3DDEVICE9 LPDIRECT3DDEVICE8
#define LPDIRECT3DSURFACE9 LPDIRECT3DSURFACE8
#define LPDIRECT3DTEXTURE9 LPDIRECT3DTEXTURE8
#define LPDIRECT3DBASETEXTURE9 LPDIRECT3DBASETEXTURE8
#define LPDIRECT3DCUBETEXTURE9 LPDIRECT3DCUBETEXTURE8
#define LPDIRECT3DVOLUMETEXTURE9 LPDIRECT3DVOLUMETEXTURE8
/* The structure becomes the Direct3D 8 one, so a test can read only the capability fields that
   exist there; a field known only to Direct3D 9 stops the build. */
#define D3DCAPS9 D3DCAPS8
#define D3DVIEWPORT9 D3DVIEWPORT8

/* The version argument is dropped without being evaluated, and the D3D_SDK_VERSION of d3d8.h is
   passed instead, because Direct3DCreate8 expects the number of its own SDK. */
#define Direct3DCreate9(version) Direct3DCreate8(D3D_SDK_VERSION)
/* Direct3D 8 wants a windowed back buffer in the display's format, where 9 takes UNKNOWN. */
HRESULT WINAPI peer_CreateDevice(IDirect3D8 *d3d, UINT adapter, D3DDEVTYPE type, HWND window, DWORD flags,
                                 D3DPRESENT_PARAMETERS *pp, IDirect3DDevice8 **device);
/* The bridge function takes the interface as its first argument, just as the COBJMACROS method
   macros do, so the call sites need no change. */
#define IDirect3D9_CreateDevice peer_CreateDevice
/* A name without a parameter list is enough where both versions take the same arguments: the
   preprocessor rescans the replacement and then applies the Direct3D 8 method macro to the
   arguments that follow. */
#define IDirect3D9_Release IDirect3D8_Release
#define IDirect3D9_CheckDeviceFormat IDirect3D8_CheckDeviceFormat
#define IDirect3D9_GetAdapterDisplayMode IDirect3D8_GetAdapterDisplayMode

/* Methods with equal argument lists are plain aliases. Those for which Direct3D 9 added parameters
   are written with a parameter list, so that the additional arguments can be left out. */
#define IDirect3DDevice9_Release IDirect3DDevice8_Release
#define IDirect3DDevice9_GetDeviceCaps IDirect3DDevice8_GetDeviceCaps
#define IDirect3DDevice9_GetDirect3D IDirect3DDevice8_GetDirect3D
#define IDirect3DDevice9_GetCreationParameters IDirect3DDevice8_GetCreationParameters
/* Direct3D 8 has no swap chain index on this method. The argument is discarded unevaluated, and
   the mode is that of the device. */
#define IDirect3DDevice9_GetDisplayMode(d, swapchain, mode) IDirect3DDevice8_GetDisplayMode(d, mode)
/* Direct3D 8 has a single render target, so the index is dropped: whatever index a test passes, it
   receives that one target. */
#define IDirect3DDevice9_GetRenderTarget(d, index, surface) IDirect3DDevice8_GetRenderTarget(d, surface)
/* The shared handle exists only in Direct3D 9. It is dropped here and in the other creation
   macros, so a handle variable passed by address is not written. */
#define IDirect3DDevice9_CreateTexture(d, w, h, levels, usage, format, pool, texture, shared) \
    IDirect3DDevice8_CreateTexture(d, w, h, levels, usage, format, pool, texture)
#define IDirect3DDevice9_CreateCubeTexture(d, size, levels, usage, format, pool, texture, shared) \
    IDirect3DDevice8_CreateCubeTexture(d, size, levels, usage, format, pool, texture)
/* Depth stays between height and levels as in Direct3D 9; only the trailing shared handle goes. */
#define IDirect3DDevice9_CreateVolumeTexture(d, w, h, depth, levels, usage, format, pool, texture, shared) \
    IDirect3DDevice8_CreateVolumeTexture(d, w, h, depth, levels, usage, format, pool, texture)
/* An offscreen plain surface is an image surface in Direct3D 8 (lockable, in system memory). */
#define IDirect3DDevice9_CreateOffscreenPlainSurface(d, w, h, format, pool, surface, shared) \
    IDirect3DDevice8_CreateImageSurface(d, w, h, format, surface)
/* Keeps the multisample type but drops the quality level, which Direct3D 8 does not take, along
   with the shared handle. */
#define IDirect3DDevice9_CreateRenderTarget(d, w, h, format, ms, quality, lockable, surface, shared) \
    IDirect3DDevice8_CreateRenderTarget(d, w, h, format, ms, lockable, surface)
/* NULL rectangles with a count of 0 ask CopyRects for the whole source surface. Both rectangles
   and the filter are discarded and CopyRects neither scales nor converts, so this serves for
   copies between surfaces of equal size and format. */
#define IDirect3DDevice9_StretchRect(d, src, srcRect, dst, dstRect, filter) \
    IDirect3DDevice8_CopyRects(d, src, NULL, 0, dst, NULL)

#define IDirect3DSurface9_Release IDirect3DSurface8_Release
/* Fills the D3DSURFACE_DESC of d3d8.h, which has a Size field and no MultiSampleQuality, so tests
   are confined to the members the two versions share. */
#define IDirect3DSurface9_GetDesc IDirect3DSurface8_GetDesc
#define IDirect3DSurface9_LockRect IDirect3DSurface8_LockRect
#define IDirect3DSurface9_UnlockRect IDirect3DSurface8_UnlockRect
/* In C an IDirect3DTexture8 pointer does not convert to the base type by itself, so tests cast
   before they use this macro. */
#define IDirect3DBaseTexture9_GetLevelCount IDirect3DBaseTexture8_GetLevelCount
#define IDirect3DTexture9_Release IDirect3DTexture8_Release
#define IDirect3DTexture9_GetType IDirect3DTexture8_GetType
#define IDirect3DTexture9_GetLevelCount IDirect3DTexture8_GetLevelCount
#define IDirect3DTexture9_GetLevelDesc IDirect3DTexture8_GetLevelDesc
/* The surface returned carries a reference of its own, which the caller gives back with
   IDirect3DSurface9_Release. */
#define IDirect3DTexture9_GetSurfaceLevel IDirect3DTexture8_GetSurfaceLevel
#define IDirect3DTexture9_LockRect IDirect3DTexture8_LockRect
#define IDirect3DTexture9_UnlockRect IDirect3DTexture8_UnlockRect
#define IDirect3DCubeTexture9_Release IDirect3DCubeTexture8_Release
#define IDirect3DCubeTexture9_GetLevelCount IDirect3DCubeTexture8_GetLevelCount
#define IDirect3DCubeTexture9_GetLevelDesc IDirect3DCubeTexture8_GetLevelDesc
/* Cube textures take a face before the level, in both versions alike, so an alias is enough. */
#define IDirect3DCubeTexture9_LockRect IDirect3DCubeTexture8_LockRect
#define IDirect3DCubeTexture9_UnlockRect IDirect3DCubeTexture8_UnlockRect
#define IDirect3DVolumeTexture9_Release IDirect3DVolumeTexture8_Release
#define IDirect3DVolumeTexture9_GetLevelCount IDirect3DVolumeTexture8_GetLevelCount
#define IDirect3DVolumeTexture9_GetLevelDesc IDirect3DVolumeTexture8_GetLevelDesc
/* Volumes lock a box instead of a rectangle: the D3DLOCKED_BOX it fills has a slice pitch besides
   the row pitch. */
#define IDirect3DVolumeTexture9_LockBox IDirect3DVolumeTexture8_LockBox
#define IDirect3DVolumeTexture9_UnlockBox IDirect3DVolumeTexture8_UnlockBox

/* Direct3D 9 names Direct3D 8 lacks, numbered as Direct3D 9 numbers them: the runtime
 * refuses them, as it should. */
#define D3DFMT_A2R10G10B10 ((D3DFORMAT)35)
/* The casts let these numbers be used wherever a D3DFORMAT is expected, although the enum of
   d3d8.h has no such names. */
#define D3DFMT_A8B8G8R8 ((D3DFORMAT)32)
#define D3DFMT_X8B8G8R8 ((D3DFORMAT)33)
#define D3DFMT_A16B16G16R16 ((D3DFORMAT)36)
#define D3DFMT_L16 ((D3DFORMAT)81)
#define D3DFMT_A16B16G16R16F ((D3DFORMAT)113)
#define D3DFMT_A32B32G32R32F ((D3DFORMAT)116)
/* MAKEFOURCC puts its first character in the lowest byte, so 'R', 'G', 'B', 'G' gives 0x47424752.
   Changing the order of the letters makes it a different format. */
#define D3DFMT_R8G8_B8G8 ((D3DFORMAT)MAKEFOURCC('R', 'G', 'B', 'G'))
#define D3DFMT_G8R8_G8B8 ((D3DFORMAT)MAKEFOURCC('G', 'R', 'G', 'B'))
/* A usage bit for the creation calls; the capability bit after it is the one a test looks for in
   Caps2 before using this. */
#define D3DUSAGE_AUTOGENMIPMAP 0x00000400L
#define D3DCAPS2_CANAUTOGENMIPMAP 0x40000000L
#ifndef D3DPTEXTURECAPS_NONPOW2CONDITIONAL
/* Guarded because a d3d8.h may define this name already, and a second definition with another
   spelling would draw a warning. */
#define D3DPTEXTURECAPS_NONPOW2CONDITIONAL 0x00000100L
#endif

/* ---- D3DX types ---- */
#define D3DX_DEFAULT ((UINT)-1)
/* The cast keeps expressions with this constant in single precision, where it rounds to about
   3.14159274. */
#define D3DX_PI ((FLOAT)3.141592654f)
/* The filters 1 to 5 are consecutive numbers and not separate bits: LINEAR is 3, which is also
   NONE | POINT. Choose one of them and combine it only with the flags from 0x00010000 upwards. */
#define D3DX_FILTER_NONE 1
#define D3DX_FILTER_POINT 2
#define D3DX_FILTER_LINEAR 3
#define D3DX_FILTER_TRIANGLE 4
#define D3DX_FILTER_BOX 5
#define D3DX_FILTER_MIRROR_U 0x00010000
#define D3DX_FILTER_MIRROR_V 0x00020000
#define D3DX_FILTER_MIRROR_W 0x00040000
/* The three axis flags together: 0x10000 | 0x20000 | 0x40000 = 0x70000. */
#define D3DX_FILTER_MIRROR 0x00070000
#define D3DX_FILTER_DITHER 0x00080000
/* Packs the number of levels to skip into bits 26 to 30, above the filter and its flags. Skipping
   2 levels with the box filter gives (2 << 26) | 5 = 0x08000005. The mask keeps five bits, so a
   count of 33 would wrap to 1. */
#define D3DX_SKIP_DDS_MIP_LEVELS(levels, filter) ((((levels) & 0x1f) << 26) | (filter))
/* Severity 1, facility 0x876 and code 2905 (0xB59) combine to 0x88760B59, so FAILED() is true for
   it. */
#define D3DXERR_INVALIDDATA MAKE_HRESULT(1, 0x876, 2905)
#define D3DXSHADER_SKIPVALIDATION 0x2
/* Spherical harmonics of order n have n * n coefficients, so orders 2 to 6 mean 4 to 36 floats.
   The functions that work on them are stubs below; these limits are here for the tests' loops and
   array sizes. */
#define D3DXSH_MINORDER 2
#define D3DXSH_MAXORDER 6

/* The value travels to D3DXSaveSurfaceToFileA as a bare number, and bridge.cpp takes its own enum
   from d3dx8.h, so the numbering must agree on both sides. */
typedef enum _D3DXIMAGE_FILEFORMAT {
    /* Position sets the value: BMP is 0, PNG 3, DDS 4, PFM 8. Add new formats after PFM, because
       one placed earlier would shift those behind it. */
    D3DXIFF_BMP, D3DXIFF_JPG, D3DXIFF_TGA, D3DXIFF_PNG, D3DXIFF_DDS, D3DXIFF_PPM, D3DXIFF_DIB, D3DXIFF_HDR,
    /* The large last value makes the enum occupy 32 bits. */
    D3DXIFF_PFM, D3DXIFF_FORCE_DWORD = 0x7fffffff
} D3DXIMAGE_FILEFORMAT;

/* D3DX fills this structure through a pointer, so its layout must match the one in d3dx8.h: seven
   32-bit fields, 28 bytes. Reordering or resizing a field here would make the tests read the wrong
   values without any build error. */
typedef struct _D3DXIMAGE_INFO {
    UINT Width, Height, Depth, MipLevels;
    D3DFORMAT Format;
    D3DRESOURCETYPE ResourceType;
    D3DXIMAGE_FILEFORMAT ImageFileFormat;
} D3DXIMAGE_INFO;

/* Declared ahead of its definition because the method table below takes pointers to it. */
typedef struct ID3DXBuffer ID3DXBuffer;
/* A C view of a COM method table. The buffers are made by C++ code, so the order of these entries
   is the binary interface: the three IUnknown methods in slots 0 to 2, then GetBufferPointer in
   slot 3 and GetBufferSize in slot 4. */
typedef struct ID3DXBufferVtbl {
    HRESULT (WINAPI *QueryInterface)(ID3DXBuffer *, REFIID, void **);
    ULONG (WINAPI *AddRef)(ID3DXBuffer *);
    ULONG (WINAPI *Release)(ID3DXBuffer *);
    /* The memory belongs to the buffer object: the pointer must not be used after the last
       Release, nor freed by itself. */
    void *(WINAPI *GetBufferPointer)(ID3DXBuffer *);
    DWORD (WINAPI *GetBufferSize)(ID3DXBuffer *);
} ID3DXBufferVtbl;
/* The table pointer has to be the first member, because that is where a COM object keeps it. */
struct ID3DXBuffer { const ID3DXBufferVtbl *lpVtbl; };
typedef ID3DXBuffer *LPD3DXBUFFER;
/* These macros expand p twice, once to find the table and once as the object argument, so p must
   not have side effects. */
#define ID3DXBuffer_AddRef(p) (p)->lpVtbl->AddRef(p)
#define ID3DXBuffer_Release(p) (p)->lpVtbl->Release(p)
#define ID3DXBuffer_GetBufferPointer(p) (p)->lpVtbl->GetBufferPointer(p)
#define ID3DXBuffer_GetBufferSize(p) (p)->lpVtbl->GetBufferSize(p)

/* By D3DX convention a macro list is an array that ends with a null Name. Its entries are not read
   here, since the assembler bridge refuses a call with a list on seeing the pointer. */
typedef struct _D3DXMACRO { const char *Name, *Definition; } D3DXMACRO;
/* LOCAL stands for an include in quotes and SYSTEM for one in angle brackets. */
typedef enum _D3DXINCLUDE_TYPE { D3DXINC_LOCAL, D3DXINC_SYSTEM, D3DXINC_FORCE_DWORD = 0x7fffffff } D3DXINCLUDE_TYPE;
typedef struct ID3DXInclude ID3DXInclude;
/* Unlike ID3DXBuffer this table does not begin with the IUnknown methods: Open is slot 0 and Close
   slot 1. The tests implement the interface themselves; the bridge refuses a call that passes one,
   so it does not call these entries. */
typedef struct ID3DXIncludeVtbl {
    HRESULT (WINAPI *Open)(ID3DXInclude *, D3DXINCLUDE_TYPE, const char *, const void *, const void **, UINT *);
    HRESULT (WINAPI *Close)(ID3DXInclude *, const void *);
} ID3DXIncludeVtbl;
struct ID3DXInclude { const ID3DXIncludeVtbl *lpVtbl; };
/* The letters are Open's arguments in order: include type, file name, parent data, then the
   outputs for data and size. p is expanded twice here too. */
#define ID3DXInclude_Open(p, a, b, c, d, e) (p)->lpVtbl->Open(p, a, b, c, d, e)
#define ID3DXInclude_Close(p, a) (p)->lpVtbl->Close(p, a)

/* Matrices and three-component vectors are the runtime's own types, so a test can hand the same
   variable to a device call and to a D3DX call without a cast. */
typedef D3DMATRIX D3DXMATRIX, *LPD3DXMATRIX;
typedef D3DVECTOR D3DXVECTOR3, *LPD3DXVECTOR3;
typedef struct D3DXVECTOR2 { FLOAT x, y; } D3DXVECTOR2, *LPD3DXVECTOR2;
/* Four plain floats in this order. Pointers to it reach the D3DX 8 code through the bridge, so it
   must keep the size and order used there. */
typedef struct D3DXVECTOR4 { FLOAT x, y, z, w; } D3DXVECTOR4, *LPD3DXVECTOR4;
/* Laid out like D3DXVECTOR4 but kept as a type of its own, so the C compiler can warn when a test
   mixes the two. */
typedef struct D3DXQUATERNION { FLOAT x, y, z, w; } D3DXQUATERNION, *LPD3DXQUATERNION;
typedef struct D3DXPLANE { FLOAT a, b, c, d; } D3DXPLANE, *LPD3DXPLANE;
typedef struct D3DXCOLOR { FLOAT r, g, b, a; } D3DXCOLOR, *LPD3DXCOLOR;
/* Holds the raw 16 bits of a half float. No arithmetic applies to it directly, and both array
   conversions are stubs below. */
typedef struct D3DXFLOAT16 { WORD value; } D3DXFLOAT16;

/* Interfaces of functions we do not provide: declared so the tests compile; never made. */
typedef struct ID3DXMatrixStack ID3DXMatrixStack;
/* A handle is a string pointer, so a test can pass a constant's name where a handle is expected. */
typedef const char *D3DXHANDLE;
typedef enum _D3DXPARAMETER_CLASS { D3DXPC_SCALAR, D3DXPC_VECTOR, D3DXPC_MATRIX_ROWS, D3DXPC_MATRIX_COLUMNS,
                                    D3DXPC_OBJECT, D3DXPC_STRUCT } D3DXPARAMETER_CLASS;
typedef enum _D3DXREGISTER_SET { D3DXRS_BOOL, D3DXRS_INT4, D3DXRS_FLOAT4, D3DXRS_SAMPLER } D3DXREGISTER_SET;
/* This and the constant description below only give the tests' member accesses something to
   compile against; the calls that would fill them belong to the texture shader, whose creation is
   a stub. */
typedef struct _D3DXCONSTANTTABLE_DESC { const char *Creator; DWORD Version; UINT Constants; } D3DXCONSTANTTABLE_DESC;
typedef struct _D3DXCONSTANT_DESC {
    const char *Name;
    D3DXREGISTER_SET RegisterSet;
    UINT RegisterIndex, RegisterCount;
    D3DXPARAMETER_CLASS Class;
    DWORD Type;
    UINT Rows, Columns, Elements, StructMembers, Bytes;
    const void *DefaultValue;
} D3DXCONSTANT_DESC;
typedef struct ID3DXTextureShader ID3DXTextureShader;
/* QueryInterface and AddRef are plain pointers because they only hold slots 0 and 1, which keeps
   Release in slot 2. To call either through this table, give it a proper function type first. */
typedef struct ID3DXTextureShaderVtbl {
    void *QueryInterface, *AddRef;
    ULONG (WINAPI *Release)(ID3DXTextureShader *);
    HRESULT (WINAPI *GetFunction)(ID3DXTextureShader *, ID3DXBuffer **);
    HRESULT (WINAPI *GetConstantBuffer)(ID3DXTextureShader *, ID3DXBuffer **);
    HRESULT (WINAPI *GetDesc)(ID3DXTextureShader *, D3DXCONSTANTTABLE_DESC *);
    /* The UINT pointer follows the D3DX pattern of capacity on entry and number of descriptions on
       return. */
    HRESULT (WINAPI *GetConstantDesc)(ID3DXTextureShader *, D3DXHANDLE, D3DXCONSTANT_DESC *, UINT *);
    D3DXHANDLE (WINAPI *GetConstant)(ID3DXTextureShader *, D3DXHANDLE, UINT);
    D3DXHANDLE (WINAPI *GetConstantByName)(ID3DXTextureShader *, D3DXHANDLE, const char *);
    D3DXHANDLE (WINAPI *GetConstantElement)(ID3DXTextureShader *, D3DXHANDLE, UINT);
} ID3DXTextureShaderVtbl;
struct ID3DXTextureShader { const ID3DXTextureShaderVtbl *lpVtbl; };
/* The callback receives the output value, the texture coordinate, the texel size and the caller's
   data pointer. The fill functions are stubs that discard their arguments, so a test's callback is
   not run. */
typedef void (WINAPI *LPD3DXFILL2D)(D3DXVECTOR4 *, const D3DXVECTOR2 *, const D3DXVECTOR2 *, void *);
/* The same callback for cube and volume textures, with three coordinates instead of two. */
typedef void (WINAPI *LPD3DXFILL3D)(D3DXVECTOR4 *, const D3DXVECTOR3 *, const D3DXVECTOR3 *, void *);

/* ---- what is not applicable ---- */
extern int peer_not_applicable;
/* One helper for each kind of result a stub has to give: an HRESULT, a pointer or a float. They
   are declared without WINAPI, as bridge.cpp defines them, and the two must stay alike. */
HRESULT peer_na_hr(const char *name);
void *peer_na_ptr(const char *name, void *out);
FLOAT peer_na_float(const char *name);
/* The # operator turns the name into a string without expanding it first, so the helper receives
   the D3DX name itself even though that name is a macro. */
#define PEER_NA_HR(name) (peer_na_hr(#name))
/* Casts the caller's pointer to void * for the helper and the result back to the function's own
   return type, so the stub can stand in an expression like the real call. out is evaluated once. */
#define PEER_NA_OUT(name, type, out) ((type *)peer_na_ptr(#name, (void *)(out)))
#define PEER_NA_FLOAT(name) (peer_na_float(#name))
/* The comparison matters: E_NOTIMPL is not zero, so casting it straight to BOOL would read as
   true. Compared with S_OK it gives FALSE. */
#define PEER_NA_BOOL(name) ((BOOL)(peer_na_hr(#name) == S_OK))

/* ---- D3DX functions we provide (bridge.cpp) ---- */
HRESULT WINAPI peer_D3DXLoadSurfaceFromFileA(IDirect3DSurface8 *, const PALETTEENTRY *, const RECT *, const char *,
                                             const RECT *, DWORD, D3DCOLOR, D3DXIMAGE_INFO *);
/* bridge.cpp includes d3dx8.h and not this header, so the compiler does not compare these
   prototypes with the definitions. A change to a parameter list must be made by hand in both
   places. */
HRESULT WINAPI peer_D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface8 *, const PALETTEENTRY *, const RECT *,
                                                    const void *, UINT, const RECT *, DWORD, D3DCOLOR,
                                                    D3DXIMAGE_INFO *);
HRESULT WINAPI peer_D3DXLoadSurfaceFromSurface(IDirect3DSurface8 *, const PALETTEENTRY *, const RECT *,
                                               IDirect3DSurface8 *, const PALETTEENTRY *, const RECT *, DWORD,
                                               D3DCOLOR);
/* The UINT after the format is the source pitch in bytes per row, or per row of blocks for
   compressed formats. */
HRESULT WINAPI peer_D3DXLoadSurfaceFromMemory(IDirect3DSurface8 *, const PALETTEENTRY *, const RECT *, const void *,
                                              D3DFORMAT, UINT, const PALETTEENTRY *, const RECT *, DWORD, D3DCOLOR);
HRESULT WINAPI peer_D3DXSaveSurfaceToFileA(const char *, D3DXIMAGE_FILEFORMAT, IDirect3DSurface8 *,
                                           const PALETTEENTRY *, const RECT *);
HRESULT WINAPI peer_D3DXCreateTextureFromFileInMemory(IDirect3DDevice8 *, const void *, UINT, IDirect3DTexture8 **);
/* The four UINTs in a row are the data size, width, height and level count; exchanging two of them
   would compile without complaint. */
HRESULT WINAPI peer_D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8 *, const void *, UINT, UINT, UINT, UINT,
                                                        DWORD, D3DFORMAT, D3DPOOL, DWORD, DWORD, D3DCOLOR,
                                                        D3DXIMAGE_INFO *, PALETTEENTRY *, IDirect3DTexture8 **);
/* Typed pointers for macros and include handler let the compiler check the tests' arguments; the
   definition takes both as const void * and only asks whether they are null. */
HRESULT WINAPI peer_D3DXAssembleShader(const char *, UINT, const D3DXMACRO *, ID3DXInclude *, DWORD, ID3DXBuffer **,
                                       ID3DXBuffer **);
HRESULT WINAPI peer_D3DXAssembleShaderFromFileA(const char *, const D3DXMACRO *, ID3DXInclude *, DWORD,
                                                ID3DXBuffer **, ID3DXBuffer **);
/* From here on the D3DX names in a test mean the bridge functions. These defines have no parameter
   list, so taking a function's address works as well as calling it. */
#define D3DXLoadSurfaceFromFileA peer_D3DXLoadSurfaceFromFileA
/* The name without a suffix goes to the ANSI version, so the tests' file names are char strings
   whatever the UNICODE setting. */
#define D3DXLoadSurfaceFromFile peer_D3DXLoadSurfaceFromFileA
#define D3DXLoadSurfaceFromFileInMemory peer_D3DXLoadSurfaceFromFileInMemory
#define D3DXLoadSurfaceFromSurface peer_D3DXLoadSurfaceFromSurface
#define D3DXLoadSurfaceFromMemory peer_D3DXLoadSurfaceFromMemory
#define D3DXSaveSurfaceToFileA peer_D3DXSaveSurfaceToFileA
#define D3DXSaveSurfaceToFile peer_D3DXSaveSurfaceToFileA
#define D3DXCreateTextureFromFileInMemory peer_D3DXCreateTextureFromFileInMemory
#define D3DXCreateTextureFromFileInMemoryEx peer_D3DXCreateTextureFromFileInMemoryEx
#define D3DXAssembleShader peer_D3DXAssembleShader
#define D3DXAssembleShaderFromFileA peer_D3DXAssembleShaderFromFileA
#define D3DXAssembleShaderFromFile peer_D3DXAssembleShaderFromFileA

D3DXMATRIX *WINAPI peer_D3DXMatrixMultiply(D3DXMATRIX *, const D3DXMATRIX *, const D3DXMATRIX *);
D3DXMATRIX *WINAPI peer_D3DXMatrixIdentity(D3DXMATRIX *);
D3DXMATRIX *WINAPI peer_D3DXMatrixTranspose(D3DXMATRIX *, const D3DXMATRIX *);
/* The FLOAT pointer receives the determinant. D3DXMatrixDeterminant itself is a stub, so this is
   the way a determinant gets tested. */
D3DXMATRIX *WINAPI peer_D3DXMatrixInverse(D3DXMATRIX *, FLOAT *, const D3DXMATRIX *);
D3DXMATRIX *WINAPI peer_D3DXMatrixTranslation(D3DXMATRIX *, FLOAT, FLOAT, FLOAT);
D3DXMATRIX *WINAPI peer_D3DXMatrixScaling(D3DXMATRIX *, FLOAT, FLOAT, FLOAT);
D3DXMATRIX *WINAPI peer_D3DXMatrixRotationX(D3DXMATRIX *, FLOAT);
D3DXMATRIX *WINAPI peer_D3DXMatrixRotationY(D3DXMATRIX *, FLOAT);
D3DXMATRIX *WINAPI peer_D3DXMatrixRotationZ(D3DXMATRIX *, FLOAT);
D3DXMATRIX *WINAPI peer_D3DXMatrixRotationYawPitchRoll(D3DXMATRIX *, FLOAT, FLOAT, FLOAT);
/* Field of view, aspect ratio, near plane and far plane, in that order. This is the one projection
   function that reaches our library; the others are stubs below. */
D3DXMATRIX *WINAPI peer_D3DXMatrixPerspectiveFovLH(D3DXMATRIX *, FLOAT, FLOAT, FLOAT, FLOAT);
FLOAT WINAPI peer_D3DXVec3Dot(const D3DXVECTOR3 *, const D3DXVECTOR3 *);
D3DXVECTOR3 *WINAPI peer_D3DXVec3Cross(D3DXVECTOR3 *, const D3DXVECTOR3 *, const D3DXVECTOR3 *);
FLOAT WINAPI peer_D3DXVec3Length(const D3DXVECTOR3 *);
D3DXVECTOR3 *WINAPI peer_D3DXVec3Normalize(D3DXVECTOR3 *, const D3DXVECTOR3 *);
D3DXVECTOR4 *WINAPI peer_D3DXVec4Normalize(D3DXVECTOR4 *, const D3DXVECTOR4 *);
D3DXVECTOR3 *WINAPI peer_D3DXVec3TransformCoord(D3DXVECTOR3 *, const D3DXVECTOR3 *, const D3DXMATRIX *);
D3DXVECTOR3 *WINAPI peer_D3DXVec3TransformNormal(D3DXVECTOR3 *, const D3DXVECTOR3 *, const D3DXMATRIX *);
/* Writes four floats from a three-component input, unlike the Coord and Normal variants above,
   whose output is a D3DXVECTOR3. */
D3DXVECTOR4 *WINAPI peer_D3DXVec3Transform(D3DXVECTOR4 *, const D3DXVECTOR3 *, const D3DXMATRIX *);
D3DXVECTOR4 *WINAPI peer_D3DXVec4Transform(D3DXVECTOR4 *, const D3DXVECTOR4 *, const D3DXMATRIX *);
#define D3DXMatrixMultiply peer_D3DXMatrixMultiply
#define D3DXMatrixIdentity peer_D3DXMatrixIdentity
#define D3DXMatrixTranspose peer_D3DXMatrixTranspose
#define D3DXMatrixInverse peer_D3DXMatrixInverse
#define D3DXMatrixTranslation peer_D3DXMatrixTranslation
#define D3DXMatrixScaling peer_D3DXMatrixScaling
#define D3DXMatrixRotationX peer_D3DXMatrixRotationX
#define D3DXMatrixRotationY peer_D3DXMatrixRotationY
#define D3DXMatrixRotationZ peer_D3DXMatrixRotationZ
#define D3DXMatrixRotationYawPitchRoll peer_D3DXMatrixRotationYawPitchRoll
#define D3DXMatrixPerspectiveFovLH peer_D3DXMatrixPerspectiveFovLH
#define D3DXVec3Dot peer_D3DXVec3Dot
#define D3DXVec3Cross peer_D3DXVec3Cross
#define D3DXVec3Length peer_D3DXVec3Length
#define D3DXVec3Normalize peer_D3DXVec3Normalize
#define D3DXVec4Normalize peer_D3DXVec4Normalize
#define D3DXVec3TransformCoord peer_D3DXVec3TransformCoord
#define D3DXVec3TransformNormal peer_D3DXVec3TransformNormal
#define D3DXVec3Transform peer_D3DXVec3Transform
#define D3DXVec4Transform peer_D3DXVec4Transform

/* ---- D3DX functions we do not provide ---- */
#define D3DXGetImageInfoFromFileInMemory(...) PEER_NA_HR(D3DXGetImageInfoFromFileInMemory)
/* The arguments of a stub vanish in the expansion and are not evaluated: an increment or a nested
   call among them does not happen, and output variables keep what the test put there. Unlike the
   aliases above, a stub takes effect only when its name is followed by parentheses. */
#define D3DXGetImageInfoFromFileA(...) PEER_NA_HR(D3DXGetImageInfoFromFileA)
#define D3DXGetImageInfoFromFile(...) PEER_NA_HR(D3DXGetImageInfoFromFile)
#define D3DXGetImageInfoFromResourceA(...) PEER_NA_HR(D3DXGetImageInfoFromResourceA)
#define D3DXGetImageInfoFromResource(...) PEER_NA_HR(D3DXGetImageInfoFromResource)
#define D3DXLoadSurfaceFromResourceA(...) PEER_NA_HR(D3DXLoadSurfaceFromResourceA)
#define D3DXLoadSurfaceFromResource(...) PEER_NA_HR(D3DXLoadSurfaceFromResource)
#define D3DXSaveSurfaceToFileInMemory(...) PEER_NA_HR(D3DXSaveSurfaceToFileInMemory)
#define D3DXSaveTextureToFileInMemory(...) PEER_NA_HR(D3DXSaveTextureToFileInMemory)
/* The check functions normally adjust size, level count and format through pointers. As stubs they
   leave those values as the test set them, and the mark covers the comparisons that follow. */
#define D3DXCheckTextureRequirements(...) PEER_NA_HR(D3DXCheckTextureRequirements)
#define D3DXCheckCubeTextureRequirements(...) PEER_NA_HR(D3DXCheckCubeTextureRequirements)
#define D3DXCheckVolumeTextureRequirements(...) PEER_NA_HR(D3DXCheckVolumeTextureRequirements)
/* No texture is made and the output pointer is not written, so a test that goes on to use it
   relies on the value it had before the call. */
#define D3DXCreateTexture(...) PEER_NA_HR(D3DXCreateTexture)
#define D3DXFilterTexture(...) PEER_NA_HR(D3DXFilterTexture)
#define D3DXFillTexture(...) PEER_NA_HR(D3DXFillTexture)
#define D3DXFillCubeTexture(...) PEER_NA_HR(D3DXFillCubeTexture)
#define D3DXFillVolumeTexture(...) PEER_NA_HR(D3DXFillVolumeTexture)
#define D3DXFillTextureTX(...) PEER_NA_HR(D3DXFillTextureTX)
#define D3DXFillCubeTextureTX(...) PEER_NA_HR(D3DXFillCubeTextureTX)
#define D3DXFillVolumeTextureTX(...) PEER_NA_HR(D3DXFillVolumeTextureTX)
#define D3DXCreateTextureFromResourceA(...) PEER_NA_HR(D3DXCreateTextureFromResourceA)
#define D3DXCreateTextureFromResource(...) PEER_NA_HR(D3DXCreateTextureFromResource)
#define D3DXCreateTextureFromResourceExA(...) PEER_NA_HR(D3DXCreateTextureFromResourceExA)
#define D3DXCreateTextureFromResourceEx(...) PEER_NA_HR(D3DXCreateTextureFromResourceEx)
/* Only two-dimensional textures can be created from a file in memory through the bridge; the cube
   and volume versions are refused. */
#define D3DXCreateCubeTextureFromFileInMemory(...) PEER_NA_HR(D3DXCreateCubeTextureFromFileInMemory)
#define D3DXCreateCubeTextureFromFileInMemoryEx(...) PEER_NA_HR(D3DXCreateCubeTextureFromFileInMemoryEx)
#define D3DXCreateVolumeTextureFromFileInMemory(...) PEER_NA_HR(D3DXCreateVolumeTextureFromFileInMemory)
#define D3DXCreateVolumeTextureFromFileInMemoryEx(...) PEER_NA_HR(D3DXCreateVolumeTextureFromFileInMemoryEx)
#define D3DXCreateTextureShader(...) PEER_NA_HR(D3DXCreateTextureShader)
/* The wide-character version is a stub while the ANSI one goes to the bridge, so a single test can
   have checks of both kinds. */
#define D3DXAssembleShaderFromFileW(...) PEER_NA_HR(D3DXAssembleShaderFromFileW)
#define D3DXAssembleShaderFromResourceA(...) PEER_NA_HR(D3DXAssembleShaderFromResourceA)
#define D3DXAssembleShaderFromResource(...) PEER_NA_HR(D3DXAssembleShaderFromResource)
#define D3DXPreprocessShader(...) PEER_NA_HR(D3DXPreprocessShader)
#define D3DXPreprocessShaderFromFileA(...) PEER_NA_HR(D3DXPreprocessShaderFromFileA)
#define D3DXPreprocessShaderFromFile(...) PEER_NA_HR(D3DXPreprocessShaderFromFile)
#define D3DXPreprocessShaderFromFileW(...) PEER_NA_HR(D3DXPreprocessShaderFromFileW)
#define D3DXPreprocessShaderFromResourceA(...) PEER_NA_HR(D3DXPreprocessShaderFromResourceA)
#define D3DXPreprocessShaderFromResource(...) PEER_NA_HR(D3DXPreprocessShaderFromResource)
/* Creation fails, so the stack methods below are stubs too and do not touch the stack pointer they
   are given. */
#define D3DXCreateMatrixStack(...) PEER_NA_HR(D3DXCreateMatrixStack)
/* The result is E_NOTIMPL and not a reference count, so a comparison with 0 does not hold; the
   mark takes it out of account. */
#define ID3DXMatrixStack_Release(...) PEER_NA_HR(ID3DXMatrixStack_Release)
#define ID3DXMatrixStack_Push(...) PEER_NA_HR(ID3DXMatrixStack_Push)
#define ID3DXMatrixStack_Pop(...) PEER_NA_HR(ID3DXMatrixStack_Pop)
#define ID3DXMatrixStack_LoadIdentity(...) PEER_NA_HR(ID3DXMatrixStack_LoadIdentity)
#define ID3DXMatrixStack_LoadMatrix(...) PEER_NA_HR(ID3DXMatrixStack_LoadMatrix)
/* GetTop has no output parameter to hand back, so the stub returns a null matrix pointer, which
   must not be dereferenced. */
#define ID3DXMatrixStack_GetTop(...) PEER_NA_OUT(ID3DXMatrixStack_GetTop, D3DXMATRIX, 0)
/* Stubs of this shape name their first argument because the real function returns it. The
   remaining arguments are dropped, and the buffer behind out is left as it was. */
#define D3DXFloat16To32Array(out, ...) PEER_NA_OUT(D3DXFloat16To32Array, FLOAT, out)
#define D3DXFloat32To16Array(out, ...) PEER_NA_OUT(D3DXFloat32To16Array, D3DXFLOAT16, out)
#define D3DXSHProjectCubeMap(...) PEER_NA_HR(D3DXSHProjectCubeMap)
#define D3DXSHEvalConeLight(...) PEER_NA_HR(D3DXSHEvalConeLight)
#define D3DXSHEvalDirectionalLight(...) PEER_NA_HR(D3DXSHEvalDirectionalLight)
#define D3DXSHEvalHemisphereLight(...) PEER_NA_HR(D3DXSHEvalHemisphereLight)
#define D3DXSHEvalSphericalLight(...) PEER_NA_HR(D3DXSHEvalSphericalLight)
#define D3DXSHAdd(out, ...) PEER_NA_OUT(D3DXSHAdd, FLOAT, out)
/* A scalar result has no output pointer to return, so this form drops all its arguments and gives
   0.0f. */
#define D3DXSHDot(...) PEER_NA_FLOAT(D3DXSHDot)
#define D3DXSHEvalDirection(out, ...) PEER_NA_OUT(D3DXSHEvalDirection, FLOAT, out)
#define D3DXSHMultiply2(out, ...) PEER_NA_OUT(D3DXSHMultiply2, FLOAT, out)
#define D3DXSHMultiply3(out, ...) PEER_NA_OUT(D3DXSHMultiply3, FLOAT, out)
#define D3DXSHMultiply4(out, ...) PEER_NA_OUT(D3DXSHMultiply4, FLOAT, out)
#define D3DXSHRotate(out, ...) PEER_NA_OUT(D3DXSHRotate, FLOAT, out)
#define D3DXSHRotateZ(out, ...) PEER_NA_OUT(D3DXSHRotateZ, FLOAT, out)
#define D3DXSHScale(out, ...) PEER_NA_OUT(D3DXSHScale, FLOAT, out)
#define D3DXFresnelTerm(...) PEER_NA_FLOAT(D3DXFresnelTerm)

/* The colour functions are refused as a group; each returns its output pointer with the D3DXCOLOR
   behind it unwritten. */
#define D3DXColorAdd(out, ...) PEER_NA_OUT(D3DXColorAdd, D3DXCOLOR, out)
#define D3DXColorAdjustContrast(out, ...) PEER_NA_OUT(D3DXColorAdjustContrast, D3DXCOLOR, out)
#define D3DXColorAdjustSaturation(out, ...) PEER_NA_OUT(D3DXColorAdjustSaturation, D3DXCOLOR, out)
#define D3DXColorLerp(out, ...) PEER_NA_OUT(D3DXColorLerp, D3DXCOLOR, out)
#define D3DXColorModulate(out, ...) PEER_NA_OUT(D3DXColorModulate, D3DXCOLOR, out)
#define D3DXColorNegative(out, ...) PEER_NA_OUT(D3DXColorNegative, D3DXCOLOR, out)
#define D3DXColorScale(out, ...) PEER_NA_OUT(D3DXColorScale, D3DXCOLOR, out)
#define D3DXColorSubtract(out, ...) PEER_NA_OUT(D3DXColorSubtract, D3DXCOLOR, out)

#define D3DXMatrixAffineTransformation(out, ...) PEER_NA_OUT(D3DXMatrixAffineTransformation, D3DXMATRIX, out)
#define D3DXMatrixAffineTransformation2D(out, ...) PEER_NA_OUT(D3DXMatrixAffineTransformation2D, D3DXMATRIX, out)
/* Reports through an HRESULT and has three outputs, scale, rotation and translation, so it takes
   the HRESULT form and not the one that returns out. */
#define D3DXMatrixDecompose(...) PEER_NA_HR(D3DXMatrixDecompose)
#define D3DXMatrixDeterminant(...) PEER_NA_FLOAT(D3DXMatrixDeterminant)
/* Gives FALSE even for an identity matrix, a result that means nothing while the mark is set. */
#define D3DXMatrixIsIdentity(...) PEER_NA_BOOL(D3DXMatrixIsIdentity)
#define D3DXMatrixLookAtLH(out, ...) PEER_NA_OUT(D3DXMatrixLookAtLH, D3DXMATRIX, out)
#define D3DXMatrixLookAtRH(out, ...) PEER_NA_OUT(D3DXMatrixLookAtRH, D3DXMATRIX, out)
#define D3DXMatrixMultiplyTranspose(out, ...) PEER_NA_OUT(D3DXMatrixMultiplyTranspose, D3DXMATRIX, out)
#define D3DXMatrixOrthoLH(out, ...) PEER_NA_OUT(D3DXMatrixOrthoLH, D3DXMATRIX, out)
#define D3DXMatrixOrthoOffCenterLH(out, ...) PEER_NA_OUT(D3DXMatrixOrthoOffCenterLH, D3DXMATRIX, out)
#define D3DXMatrixOrthoOffCenterRH(out, ...) PEER_NA_OUT(D3DXMatrixOrthoOffCenterRH, D3DXMATRIX, out)
#define D3DXMatrixOrthoRH(out, ...) PEER_NA_OUT(D3DXMatrixOrthoRH, D3DXMATRIX, out)
#define D3DXMatrixPerspectiveFovRH(out, ...) PEER_NA_OUT(D3DXMatrixPerspectiveFovRH, D3DXMATRIX, out)
#define D3DXMatrixPerspectiveLH(out, ...) PEER_NA_OUT(D3DXMatrixPerspectiveLH, D3DXMATRIX, out)
#define D3DXMatrixPerspectiveOffCenterLH(out, ...) PEER_NA_OUT(D3DXMatrixPerspectiveOffCenterLH, D3DXMATRIX, out)
#define D3DXMatrixPerspectiveOffCenterRH(out, ...) PEER_NA_OUT(D3DXMatrixPerspectiveOffCenterRH, D3DXMATRIX, out)
#define D3DXMatrixPerspectiveRH(out, ...) PEER_NA_OUT(D3DXMatrixPerspectiveRH, D3DXMATRIX, out)
#define D3DXMatrixReflect(out, ...) PEER_NA_OUT(D3DXMatrixReflect, D3DXMATRIX, out)
#define D3DXMatrixRotationAxis(out, ...) PEER_NA_OUT(D3DXMatrixRotationAxis, D3DXMATRIX, out)
#define D3DXMatrixRotationQuaternion(out, ...) PEER_NA_OUT(D3DXMatrixRotationQuaternion, D3DXMATRIX, out)
#define D3DXMatrixShadow(out, ...) PEER_NA_OUT(D3DXMatrixShadow, D3DXMATRIX, out)
#define D3DXMatrixTransformation(out, ...) PEER_NA_OUT(D3DXMatrixTransformation, D3DXMATRIX, out)
#define D3DXMatrixTransformation2D(out, ...) PEER_NA_OUT(D3DXMatrixTransformation2D, D3DXMATRIX, out)

#define D3DXPlaneDot(...) PEER_NA_FLOAT(D3DXPlaneDot)
#define D3DXPlaneDotCoord(...) PEER_NA_FLOAT(D3DXPlaneDotCoord)
#define D3DXPlaneDotNormal(...) PEER_NA_FLOAT(D3DXPlaneDotNormal)
#define D3DXPlaneFromPointNormal(out, ...) PEER_NA_OUT(D3DXPlaneFromPointNormal, D3DXPLANE, out)
#define D3DXPlaneFromPoints(out, ...) PEER_NA_OUT(D3DXPlaneFromPoints, D3DXPLANE, out)
/* The intersection is a point, so the pointer type is D3DXVECTOR3 although the function belongs to
   the plane group. */
#define D3DXPlaneIntersectLine(out, ...) PEER_NA_OUT(D3DXPlaneIntersectLine, D3DXVECTOR3, out)
#define D3DXPlaneNormalize(out, ...) PEER_NA_OUT(D3DXPlaneNormalize, D3DXPLANE, out)
#define D3DXPlaneTransform(out, ...) PEER_NA_OUT(D3DXPlaneTransform, D3DXPLANE, out)
/* For the array functions out is the start of the output array, which is also what the real
   functions return. */
#define D3DXPlaneTransformArray(out, ...) PEER_NA_OUT(D3DXPlaneTransformArray, D3DXPLANE, out)

#define D3DXQuaternionBaryCentric(out, ...) PEER_NA_OUT(D3DXQuaternionBaryCentric, D3DXQUATERNION, out)
#define D3DXQuaternionConjugate(out, ...) PEER_NA_OUT(D3DXQuaternionConjugate, D3DXQUATERNION, out)
#define D3DXQuaternionDot(...) PEER_NA_FLOAT(D3DXQuaternionDot)
#define D3DXQuaternionExp(out, ...) PEER_NA_OUT(D3DXQuaternionExp, D3DXQUATERNION, out)
/* The real function takes only the output, so the variable part is empty here; GCC and Clang
   accept that. */
#define D3DXQuaternionIdentity(out, ...) PEER_NA_OUT(D3DXQuaternionIdentity, D3DXQUATERNION, out)
#define D3DXQuaternionInverse(out, ...) PEER_NA_OUT(D3DXQuaternionInverse, D3DXQUATERNION, out)
#define D3DXQuaternionIsIdentity(...) PEER_NA_BOOL(D3DXQuaternionIsIdentity)
#define D3DXQuaternionLength(...) PEER_NA_FLOAT(D3DXQuaternionLength)
#define D3DXQuaternionLengthSq(...) PEER_NA_FLOAT(D3DXQuaternionLengthSq)
#define D3DXQuaternionLn(out, ...) PEER_NA_OUT(D3DXQuaternionLn, D3DXQUATERNION, out)
#define D3DXQuaternionMultiply(out, ...) PEER_NA_OUT(D3DXQuaternionMultiply, D3DXQUATERNION, out)
#define D3DXQuaternionNormalize(out, ...) PEER_NA_OUT(D3DXQuaternionNormalize, D3DXQUATERNION, out)
#define D3DXQuaternionRotationAxis(out, ...) PEER_NA_OUT(D3DXQuaternionRotationAxis, D3DXQUATERNION, out)
#define D3DXQuaternionRotationMatrix(out, ...) PEER_NA_OUT(D3DXQuaternionRotationMatrix, D3DXQUATERNION, out)
#define D3DXQuaternionRotationYawPitchRoll(out, ...) \
    PEER_NA_OUT(D3DXQuaternionRotationYawPitchRoll, D3DXQUATERNION, out)
#define D3DXQuaternionSlerp(out, ...) PEER_NA_OUT(D3DXQuaternionSlerp, D3DXQUATERNION, out)
#define D3DXQuaternionSquad(out, ...) PEER_NA_OUT(D3DXQuaternionSquad, D3DXQUATERNION, out)
/* The real functions return nothing, so the cast to void keeps a test from using the helper's
   HRESULT. These two call the helper directly and therefore spell their names as strings. */
#define D3DXQuaternionSquadSetup(...) ((void)peer_na_hr("D3DXQuaternionSquadSetup"))
#define D3DXQuaternionToAxisAngle(...) ((void)peer_na_hr("D3DXQuaternionToAxisAngle"))

#define D3DXVec2Add(out, ...) PEER_NA_OUT(D3DXVec2Add, D3DXVECTOR2, out)
#define D3DXVec2BaryCentric(out, ...) PEER_NA_OUT(D3DXVec2BaryCentric, D3DXVECTOR2, out)
#define D3DXVec2CCW(...) PEER_NA_FLOAT(D3DXVec2CCW)
#define D3DXVec2CatmullRom(out, ...) PEER_NA_OUT(D3DXVec2CatmullRom, D3DXVECTOR2, out)
#define D3DXVec2Dot(...) PEER_NA_FLOAT(D3DXVec2Dot)
#define D3DXVec2Hermite(out, ...) PEER_NA_OUT(D3DXVec2Hermite, D3DXVECTOR2, out)
#define D3DXVec2Length(...) PEER_NA_FLOAT(D3DXVec2Length)
#define D3DXVec2LengthSq(...) PEER_NA_FLOAT(D3DXVec2LengthSq)
#define D3DXVec2Lerp(out, ...) PEER_NA_OUT(D3DXVec2Lerp, D3DXVECTOR2, out)
#define D3DXVec2Maximize(out, ...) PEER_NA_OUT(D3DXVec2Maximize, D3DXVECTOR2, out)
#define D3DXVec2Minimize(out, ...) PEER_NA_OUT(D3DXVec2Minimize, D3DXVECTOR2, out)
#define D3DXVec2Normalize(out, ...) PEER_NA_OUT(D3DXVec2Normalize, D3DXVECTOR2, out)
#define D3DXVec2Scale(out, ...) PEER_NA_OUT(D3DXVec2Scale, D3DXVECTOR2, out)
#define D3DXVec2Subtract(out, ...) PEER_NA_OUT(D3DXVec2Subtract, D3DXVECTOR2, out)
/* A full transform yields four components even from a two-component vector, hence D3DXVECTOR4; the
   Coord and Normal variants stay with D3DXVECTOR2. */
#define D3DXVec2Transform(out, ...) PEER_NA_OUT(D3DXVec2Transform, D3DXVECTOR4, out)
#define D3DXVec2TransformArray(out, ...) PEER_NA_OUT(D3DXVec2TransformArray, D3DXVECTOR4, out)
#define D3DXVec2TransformCoord(out, ...) PEER_NA_OUT(D3DXVec2TransformCoord, D3DXVECTOR2, out)
#define D3DXVec2TransformCoordArray(out, ...) PEER_NA_OUT(D3DXVec2TransformCoordArray, D3DXVECTOR2, out)
#define D3DXVec2TransformNormal(out, ...) PEER_NA_OUT(D3DXVec2TransformNormal, D3DXVECTOR2, out)
#define D3DXVec2TransformNormalArray(out, ...) PEER_NA_OUT(D3DXVec2TransformNormalArray, D3DXVECTOR2, out)
#define D3DXVec3Add(out, ...) PEER_NA_OUT(D3DXVec3Add, D3DXVECTOR3, out)
#define D3DXVec3BaryCentric(out, ...) PEER_NA_OUT(D3DXVec3BaryCentric, D3DXVECTOR3, out)
#define D3DXVec3CatmullRom(out, ...) PEER_NA_OUT(D3DXVec3CatmullRom, D3DXVECTOR3, out)
#define D3DXVec3Hermite(out, ...) PEER_NA_OUT(D3DXVec3Hermite, D3DXVECTOR3, out)
/* A stub although D3DXVec3Length is provided. A test that calls this one and then D3DXVec3Length
   sets the mark and clears it again, so the checks after the second call count. */
#define D3DXVec3LengthSq(...) PEER_NA_FLOAT(D3DXVec3LengthSq)
#define D3DXVec3Lerp(out, ...) PEER_NA_OUT(D3DXVec3Lerp, D3DXVECTOR3, out)
#define D3DXVec3Maximize(out, ...) PEER_NA_OUT(D3DXVec3Maximize, D3DXVECTOR3, out)
#define D3DXVec3Minimize(out, ...) PEER_NA_OUT(D3DXVec3Minimize, D3DXVECTOR3, out)
#define D3DXVec3Project(out, ...) PEER_NA_OUT(D3DXVec3Project, D3DXVECTOR3, out)
#define D3DXVec3ProjectArray(out, ...) PEER_NA_OUT(D3DXVec3ProjectArray, D3DXVECTOR3, out)
#define D3DXVec3Scale(out, ...) PEER_NA_OUT(D3DXVec3Scale, D3DXVECTOR3, out)
#define D3DXVec3Subtract(out, ...) PEER_NA_OUT(D3DXVec3Subtract, D3DXVECTOR3, out)
/* The array versions are stubs even where the single-vector function goes to the bridge; passing a
   test of D3DXVec3Transform says nothing about this one. */
#define D3DXVec3TransformArray(out, ...) PEER_NA_OUT(D3DXVec3TransformArray, D3DXVECTOR4, out)
#define D3DXVec3TransformCoordArray(out, ...) PEER_NA_OUT(D3DXVec3TransformCoordArray, D3DXVECTOR3, out)
#define D3DXVec3TransformNormalArray(out, ...) PEER_NA_OUT(D3DXVec3TransformNormalArray, D3DXVECTOR3, out)
#define D3DXVec3Unproject(out, ...) PEER_NA_OUT(D3DXVec3Unproject, D3DXVECTOR3, out)
#define D3DXVec3UnprojectArray(out, ...) PEER_NA_OUT(D3DXVec3UnprojectArray, D3DXVECTOR3, out)
#define D3DXVec4Add(out, ...) PEER_NA_OUT(D3DXVec4Add, D3DXVECTOR4, out)
#define D3DXVec4BaryCentric(out, ...) PEER_NA_OUT(D3DXVec4BaryCentric, D3DXVECTOR4, out)
#define D3DXVec4CatmullRom(out, ...) PEER_NA_OUT(D3DXVec4CatmullRom, D3DXVECTOR4, out)
#define D3DXVec4Cross(out, ...) PEER_NA_OUT(D3DXVec4Cross, D3DXVECTOR4, out)
/* Of the four-component functions only Normalize and Transform reach our library; this and the
   rest of the group are refused. To provide one, replace its stub with a prototype and an alias
   above, and add a wrapper that calls Provided() in bridge.cpp. */
#define D3DXVec4Dot(...) PEER_NA_FLOAT(D3DXVec4Dot)
#define D3DXVec4Hermite(out, ...) PEER_NA_OUT(D3DXVec4Hermite, D3DXVECTOR4, out)
#define D3DXVec4Length(...) PEER_NA_FLOAT(D3DXVec4Length)
#define D3DXVec4LengthSq(...) PEER_NA_FLOAT(D3DXVec4LengthSq)
#define D3DXVec4Lerp(out, ...) PEER_NA_OUT(D3DXVec4Lerp, D3DXVECTOR4, out)
#define D3DXVec4Maximize(out, ...) PEER_NA_OUT(D3DXVec4Maximize, D3DXVECTOR4, out)
#define D3DXVec4Minimize(out, ...) PEER_NA_OUT(D3DXVec4Minimize, D3DXVECTOR4, out)
#define D3DXVec4Scale(out, ...) PEER_NA_OUT(D3DXVec4Scale, D3DXVECTOR4, out)
#define D3DXVec4Subtract(out, ...) PEER_NA_OUT(D3DXVec4Subtract, D3DXVECTOR4, out)
#define D3DXVec4TransformArray(out, ...) PEER_NA_OUT(D3DXVec4TransformArray, D3DXVECTOR4, out)

#endif
