#pragma once
// A whole-surface copy on Direct3D 9, which has one copy operation per pair of memory kinds
// where Direct3D 8 had CopyRects (translation_rules.h chooses it from the two usages).
#include "d3d9/d3d8_interfaces.h"

// False when either description cannot be read; otherwise `result` holds the copy's result.
bool CopyBetweenSurfaces(IDirect3DDevice9* device, IDirect3DSurface9* from, IDirect3DSurface9* to, HRESULT* result);
