#include "graphics/screenshot.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/graphics_settings.h"
#include "graphics/graphics_messages.h"
#include "graphics/graphics_state.h"
#include "graphics/hotkeys.h"

namespace {

const char kExtensions[6][5] = {".bmp", ".jpg", ".gif", ".tif", ".dds", ".png"};

bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool WrittenByD3DX(uint8_t format) { return format == 0 || format == 4; }

bool SaveToFirstFreeName(IDirect3DSurface8* surface) {
  const char* extension = ScreenshotExtension(settings.screenshotFormat);
  if (!extension) return false;
  char name[32];
  for (int n = 1; n <= kMaxScreenshotNumber; ++n) {
    if (!ScreenshotName(n, extension, name, sizeof(name)) || FileExists(name)) continue;
    if (WrittenByD3DX(settings.screenshotFormat)) {
      return SUCCEEDED(SaveSurfaceWithD3DX(name, settings.screenshotFormat, surface));
    }
    return SaveThroughImageEncoder(name, surface);
  }
  return false;
}

}  // namespace

bool SaveThroughImageEncoder(const char* name, IDirect3DSurface8* surface) {
  char temporary[MAX_PATH];
  if (std::snprintf(temporary, sizeof(temporary), "%s.bmp", name) >= static_cast<int>(sizeof(temporary))) return false;
  bool ok = SUCCEEDED(SaveSurfaceWithD3DX(temporary, 0, surface)) && ConvertWithImageEncoder(temporary, name) == 0;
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
  IDirect3DSurface8* surface = nullptr;
  HRESULT hr = realDevice->CreateImageSurface(deviceResources.backBufferWidth, deviceResources.backBufferHeight,
                                              D3DFMT_A8R8G8B8, &surface);
  if (FAILED(hr) || !surface) return FAILED(hr) ? hr : D3DERR_INVALIDCALL;
  hr = realDevice->GetFrontBuffer(surface);
  if (FAILED(hr)) {
    ShowStatus(msg::kScreenshotFailed);
  } else {
    ShowStatus(SaveToFirstFreeName(surface) ? msg::kScreenshotSaved : msg::kScreenshotFailed);
  }
  surface->Release();
  return hr;
}

void TakeScreenshotHotkey() { TakeScreenshot(); }

HRESULT SaveSurfaceWithD3DX(const char* path, uint8_t format, IDirect3DSurface8* surface) {
  // D3DXSaveSurfaceToFileA(path, D3DXIFF_BMP or D3DXIFF_DDS, surface, null, null) writes the
  // file here once our D3DX 8 has it.
  (void)path;
  (void)format;
  (void)surface;
  return E_NOTIMPL;
}
