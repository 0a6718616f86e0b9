#pragma once
// The Direct3D 9 back-end speaks two interfaces at once: Direct3D 9 beneath, the Direct3D 8
// interfaces the game was written for above. The platform headers of the two declare the same
// type names with different layouts (D3DSURFACE_DESC, D3DPRESENT_PARAMETERS, D3DCAPS ...), so
// here Direct3D 9 keeps the plain names and the Direct3D 8 declarations live in namespace d3d8.
// Macros are not scoped: where the two define one differently (D3D_SDK_VERSION,
// D3DFVF_POSITION_MASK) this layer writes the number it means.
#include <objbase.h>
#include <stdlib.h>
#include <windows.h>

#include <d3d9.h>

namespace d3d8 {
#include <d3d8.h>
}  // namespace d3d8
// The interface method lists (interfaces/) name the Direct3D 8 types through this.
#define DV_D8 d3d8::

// The two layouts the back-end passes through unchanged; the casts between them rely on this.
static_assert(sizeof(d3d8::D3DVIEWPORT8) == sizeof(D3DVIEWPORT9), "viewport");
static_assert(sizeof(d3d8::D3DMATERIAL8) == sizeof(D3DMATERIAL9), "material");
static_assert(sizeof(d3d8::D3DLIGHT8) == sizeof(D3DLIGHT9), "light");
static_assert(sizeof(d3d8::D3DDISPLAYMODE) == sizeof(D3DDISPLAYMODE), "display mode");
static_assert(sizeof(d3d8::D3DRECTPATCH_INFO) == sizeof(D3DRECTPATCH_INFO), "rect patch");
static_assert(sizeof(d3d8::D3DTRIPATCH_INFO) == sizeof(D3DTRIPATCH_INFO), "tri patch");
static_assert(sizeof(d3d8::D3DCAPS8) == 212, "the Direct3D 8 capabilities");
