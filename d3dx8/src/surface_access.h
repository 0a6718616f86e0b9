#pragma once
// Reading and writing the pixels of a Direct3D 8 surface, including surfaces that cannot be
// locked (render targets, default-pool textures): those go through an image surface and
// CopyRects, which the runtime allows in both directions.
#include <d3d8.h>

#include <functional>
#include <vector>

#include "d3dx8pure/image_pixels.h"

namespace d3dx8glue {

// A copy of the surface's pixels in its own format.
HRESULT ReadSurface(IDirect3DSurface8* surface, d3dx8pure::Image& out);

// Calls fill with the pixels of rect (the whole surface when null), then stores them.
HRESULT WriteSurface(IDirect3DSurface8* surface, const RECT* rect,
                     const std::function<bool(d3dx8pure::Pixels)>& fill);

// A view of rect inside a level; false when the rect lies outside it or, for the block
// formats, does not fall on block edges.
bool SubView(const d3dx8pure::ConstPixels& whole, const RECT* rect, d3dx8pure::ConstPixels& out);

// PALETTEENTRY holds its alpha in peFlags, as Direct3D 8's palettes do.
std::vector<uint32_t> PaletteToArgb(const PALETTEENTRY* palette);

}  // namespace d3dx8glue
