/*
 * Copies the front buffer into a system-memory surface and saves it, or just the game's client
 * area of it, under a numbered name. TakeScreenshot works out the area, creates and fills the
 * surface and passes it to SaveToFirstFreeName. That picks the name and one of two writers: D3DX
 * directly, or a temporary bmp that the image encoder converts. Once the surface exists, the
 * outcome is shown as a status message; failing to create it is only traced.
 */
#include "graphics/screenshot.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/graphics_settings.h"
#include "core/trace.h"
#include "graphics/device_calls.h"
#include "graphics/graphics_messages.h"
#include "graphics/graphics_state.h"
#include "graphics/hotkeys.h"

namespace {

// Indexed by screenshotFormat. WrittenByD3DX and D3DXFormatOf test the same numbers, so a change
// of order here has to be made there too.
const char kExtensions[6][5] = {".bmp", ".jpg", ".gif", ".tif", ".dds", ".png"};

// A folder of that name counts as well, so its number is passed over.
bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// bmp and dds; D3DX 9 writes jpg and png as well.
bool WrittenByD3DX(uint8_t format) { return format == 0 || format == 4 || (kD3D9Build && (format == 1 || format == 5)); }

D3DXIMAGE_FILEFORMAT D3DXFormatOf(uint8_t format) {
  switch (format) {
    case 1: return D3DXIFF_JPG;
    case 4: return D3DXIFF_DDS;
    case 5: return D3DXIFF_PNG;
    default: return D3DXIFF_BMP;
  }
}

// The search starts at 1 each time, so a number freed by deleting a file is used again. A failed
// write ends the search instead of moving on to the next number.
bool SaveToFirstFreeName(D3DSurface* surface, const RECT* area) {
  const char* extension = ScreenshotExtension(settings.screenshotFormat);
  if (!extension) {
    Trace("screenshot failed: no image format %u", settings.screenshotFormat);
    return false;
  }
  char name[32];
  for (int n = 1; n <= kMaxScreenshotNumber; ++n) {
    if (!ScreenshotName(n, extension, name, sizeof(name)) || FileExists(name)) continue;
    const bool saved = WrittenByD3DX(settings.screenshotFormat)
                           ? SUCCEEDED(SaveSurfaceWithD3DX(name, settings.screenshotFormat, surface, area))
                           : SaveThroughImageEncoder(name, surface, area);
    if (!saved) Trace("screenshot failed: %s not written", name);
    return saved;
  }
  Trace("screenshot failed: every name up to %d is taken", kMaxScreenshotNumber);
  return false;
}

// The front buffer of a fullscreen device is the back buffer's size. A windowed device's
// front buffer is the whole desktop, of which the game's client area is saved.
struct FrontBufferArea {
  UINT width, height;
  RECT client;
  bool clipped;
};

// Every early return leaves clipped false, which makes TakeScreenshot save the whole surface. The
// size must match what the front buffer copy delivers: the back buffer's when fullscreen, the
// desktop's when windowed.
FrontBufferArea AreaToCapture() {
  FrontBufferArea a{deviceResources.backBufferWidth, deviceResources.backBufferHeight, {}, false};
  D3DDISPLAYMODE mode{};
  if (!deviceResources.windowed || FAILED(GetDeviceDisplayMode(&mode))) return a;
  a.width = mode.Width;
  a.height = mode.Height;
  RECT client{};
  POINT origin{0, 0};
  if (!GetClientRect(deviceResources.deviceWindow, &client) || !ClientToScreen(deviceResources.deviceWindow, &origin)) {
    return a;
  }
  // GetClientRect reports a rectangle starting at 0, 0; the shift puts it in screen coordinates,
  // as the desktop surface needs.
  OffsetRect(&client, origin.x, origin.y);
  RECT desktop{0, 0, static_cast<LONG>(mode.Width), static_cast<LONG>(mode.Height)};
  // Cuts off what hangs over the desktop's edge: an 800x600 client area at 1500, 700 on a
  // 1920x1080 desktop leaves 420x380. Without any overlap clipped is false.
  a.clipped = IntersectRect(&a.client, &client, &desktop) != FALSE;
  return a;
}

}  // namespace

bool SaveThroughImageEncoder(const char* name, D3DSurface* surface, const RECT* area) {
  char temporary[MAX_PATH];
  // snprintf returns the length the full name needs, so a result of the buffer size or more means
  // that it was cut short.
  if (std::snprintf(temporary, sizeof(temporary), "%s.bmp", name) >= static_cast<int>(sizeof(temporary))) return false;
  // Format 0 is bmp. The encoder runs only if the bmp was written.
  bool ok = SUCCEEDED(SaveSurfaceWithD3DX(temporary, 0, surface, area)) && ConvertWithImageEncoder(temporary, name) == 0;
  DeleteFileA(temporary);
  return ok;
}

const char* ScreenshotExtension(uint8_t format) { return format < 6 ? kExtensions[format] : nullptr; }

bool ScreenshotName(int n, const char* extension, char* out, size_t size) {
  int written = std::snprintf(out, size, "%s%d%s", msg::kScreenshotPrefix, n, extension);
  return written > 0 && static_cast<size_t>(written) < size;
}

HRESULT TakeScreenshot() {
  if (!realDevice) return D3D_OK;
  const FrontBufferArea area = AreaToCapture();
  D3DSurface* surface = nullptr;
  // Direct3D delivers front buffer copies in this format whatever the display mode is.
  HRESULT hr = CreateSystemMemorySurface(area.width, area.height, D3DFMT_A8R8G8B8, &surface);
  if (FAILED(hr) || !surface) {
    Trace("screenshot failed: no %ux%u surface to copy into (0x%08lx)", area.width, area.height,
          static_cast<unsigned long>(hr));
    // A success code without a surface is turned into an error, so the caller does not take it for
    // a screenshot.
    return FAILED(hr) ? hr : D3DERR_INVALIDCALL;
  }
  hr = CopyFrontBuffer(surface);
  if (FAILED(hr)) {
    Trace("screenshot failed: the front buffer was not copied (0x%08lx)", static_cast<unsigned long>(hr));
    ShowStatus(msg::kScreenshotFailed);
  } else {
    ShowStatus(SaveToFirstFreeName(surface, area.clipped ? &area.client : nullptr) ? msg::kScreenshotSaved
                                                                                   : msg::kScreenshotFailed);
  }
  surface->Release();
  // Reports the copy only; a file that could not be written shows in the status message and the
  // trace.
  return hr;
}

void TakeScreenshotHotkey() { TakeScreenshot(); }

// A part of a surface is saved from a surface of its own: D3DX 9 writes no part of a surface
// as dds.
HRESULT SaveSurfaceWithD3DX(const char* path, uint8_t format, D3DSurface* surface, const RECT* area) {
  if (!area) return D3DXSaveSurfaceToFileA(path, D3DXFormatOf(format), surface, nullptr, nullptr);
  D3DSURFACE_DESC desc{};
  D3DSurface* part = nullptr;
  HRESULT hr = surface->GetDesc(&desc);
  if (SUCCEEDED(hr)) {
    // The part has the area's size and the source's format, so the load below copies pixel for
    // pixel without scaling.
    hr = CreateSystemMemorySurface(area->right - area->left, area->bottom - area->top, desc.Format, &part);
  }
  if (SUCCEEDED(hr)) hr = D3DXLoadSurfaceFromSurface(part, nullptr, nullptr, surface, nullptr, area, D3DX_FILTER_NONE, 0);
  if (SUCCEEDED(hr)) hr = D3DXSaveSurfaceToFileA(path, D3DXFormatOf(format), part, nullptr, nullptr);
  // Reached after a failure at any step above, so the part is released in each case.
  if (part) part->Release();
  return hr;
}
