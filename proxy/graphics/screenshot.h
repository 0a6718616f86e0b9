#pragma once
// Screenshots: the front buffer saved to the first free "Vyr Screenshot <n>" file of the game
// folder in the format chosen by screenshotFormat.
#include "graphics/device_calls.h"

#include <cstddef>
#include <cstdint>

constexpr int kMaxScreenshotNumber = 31999;

// The extension of each screenshotFormat, 4 characters and a zero; null past the table.
const char* ScreenshotExtension(uint8_t format);
// "Vyr Screenshot <n><extension>"; false when it does not fit.
bool ScreenshotName(int n, const char* extension, char* out, size_t size);

HRESULT TakeScreenshot();

// Re-encodes a bmp file with the image encoder of screenshotFormat's MIME type; 0 on success
// (a GDI+ status otherwise). Always fails in the builds without GDI+.
int ConvertWithImageEncoder(const char* sourceBmpPath, const char* targetPath);
// The surface (or its area) as a temporary "<name>.bmp", re-encoded to name; the temporary file is removed
// whatever the outcome.
bool SaveThroughImageEncoder(const char* name, D3DSurface* surface, const RECT* area);
// D3DX's writer for bmp (0) and dds (4); area null saves the whole surface.
HRESULT SaveSurfaceWithD3DX(const char* path, uint8_t format, D3DSurface* surface, const RECT* area);
