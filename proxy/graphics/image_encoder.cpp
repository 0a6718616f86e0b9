// GDI+ re-encoding of a bmp file for the jpg, gif, tif and png screenshots.
#include <windows.h>

#include "core/build_variant.h"
#include "graphics/screenshot.h"

#if PROXY_REDUCED

int ConvertWithImageEncoder(const char*, const char*) { return 1; }

#else

#include <gdiplus.h>

#include <cwchar>
#include <vector>

#include "core/graphics_settings.h"

namespace {

using namespace Gdiplus;

const wchar_t* MimeType(uint8_t format) {
  switch (format) {
    case 1: return L"image/jpeg";
    case 2: return L"image/gif";
    case 3: return L"image/tiff";
    case 5: return L"image/png";
    default: return nullptr;
  }
}

bool Widen(const char* text, wchar_t (&out)[256]) {
  return MultiByteToWideChar(CP_ACP, 0, text, -1, out, 256) > 0;
}

HRESULT FindEncoder(const wchar_t* mime, CLSID* clsid) {
  UINT count = 0, size = 0;
  DllExports::GdipGetImageEncodersSize(&count, &size);
  if (size == 0 || !mime) return D3DERR_INVALIDCALL;
  std::vector<BYTE> buffer;
  try {
    buffer.resize(size);
  } catch (...) {
    return D3DERR_INVALIDCALL;
  }
  auto* encoders = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  if (DllExports::GdipGetImageEncoders(count, size, encoders) != Ok) return D3DERR_INVALIDCALL;
  for (UINT i = 0; i < count; ++i) {
    if (encoders[i].MimeType && std::wcscmp(encoders[i].MimeType, mime) == 0) {
      *clsid = encoders[i].Clsid;
      return D3D_OK;
    }
  }
  return D3DERR_INVALIDCALL;
}

}  // namespace

int ConvertWithImageEncoder(const char* source, const char* target) {
  wchar_t wideSource[256], wideTarget[256];
  if (!Widen(source, wideSource) || !Widen(target, wideTarget)) return InvalidParameter;
  GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (GdiplusStartup(&token, &input, nullptr) != Ok) return GenericError;
  GpImage* image = nullptr;
  Status result = DllExports::GdipLoadImageFromFile(wideSource, &image);
  CLSID clsid;
  if (result == Ok) {
    result = SUCCEEDED(FindEncoder(MimeType(settings.screenshotFormat), &clsid))
                 ? DllExports::GdipSaveImageToFile(image, wideTarget, &clsid, nullptr)
                 : GenericError;
  }
  if (image) DllExports::GdipDisposeImage(image);
  GdiplusShutdown(token);
  return result;
}

#endif
