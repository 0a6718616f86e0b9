// GDI+ re-encoding of a bmp file for the jpg, gif, tif and png screenshots.
#include <windows.h>

#include "core/build_variant.h"
#include "graphics/screenshot.h"

#if PROXY_REDUCED

// Reports failure without touching the files: 1 is the number of GDI+'s GenericError, whose header
// this build does not include.
int ConvertWithImageEncoder(const char*, const char*) { return 1; }

#else

#include <gdiplus.h>

#include <cwchar>
#include <vector>

#include "core/core_state.h"
#include "core/graphics_settings.h"

namespace {

using namespace Gdiplus;

// GDI+ is loaded when the first screenshot needs it, so that the library also loads where it
// is missing; a screenshot then fails like any other.
struct ImageEncoderLibrary {
  // These types must match the GDI+ exports in calling convention and parameters, because the cast
  // from GetProcAddress() is not checked by the compiler.
  Status(WINAPI* startup)(ULONG_PTR*, const GdiplusStartupInput*, GdiplusStartupOutput*);
  void(WINAPI* shutdown)(ULONG_PTR);
  GpStatus(WINAPI* loadImage)(const WCHAR*, GpImage**);
  GpStatus(WINAPI* encodersSize)(UINT*, UINT*);
  GpStatus(WINAPI* encoders)(UINT, UINT, ImageCodecInfo*);
  GpStatus(WINAPI* saveImage)(GpImage*, const WCHAR*, const CLSID*, const EncoderParameters*);
  GpStatus(WINAPI* disposeImage)(GpImage*);
  bool loaded;
};

// Fn is deduced from the field passed in, so each lookup is cast to that field's own type; a
// missing export leaves the field null.
template <class Fn>
bool Find(HMODULE module, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(GetProcAddress(module, name));
  return out != nullptr;
}

// Loaded once and kept: GDI+ may run a thread of its own while it is started.
const ImageEncoderLibrary* EncoderLibrary() {
  // Static storage starts zeroed, so loaded is false until the first complete lookup.
  static ImageEncoderLibrary library;
  if (library.loaded) return &library;
  HMODULE module = LoadSystemLibrary("gdiplus.dll");
  if (!module) return nullptr;
  // Filled in a local copy first: if one export is missing, the static table stays unloaded and
  // the next screenshot tries again.
  ImageEncoderLibrary l{};
  if (!Find(module, "GdiplusStartup", l.startup) || !Find(module, "GdiplusShutdown", l.shutdown) ||
      !Find(module, "GdipLoadImageFromFile", l.loadImage) || !Find(module, "GdipGetImageEncodersSize", l.encodersSize) ||
      !Find(module, "GdipGetImageEncoders", l.encoders) || !Find(module, "GdipSaveImageToFile", l.saveImage) ||
      !Find(module, "GdipDisposeImage", l.disposeImage)) {
    return nullptr;
  }
  l.loaded = true;
  library = l;
  return &library;
}

// Maps settings.screenshotFormat to the name GDI+ lists its encoders under. A number not listed,
// such as 4, gives null, which FindEncoder() turns into a failure.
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
  // The length -1 converts up to and including the terminator. A path of more than 255 wide
  // characters does not fit, and the call then returns 0.
  return MultiByteToWideChar(CP_ACP, 0, text, -1, out, 256) > 0;
}

HRESULT FindEncoder(const ImageEncoderLibrary& gdip, const wchar_t* mime, CLSID* clsid) {
  UINT count = 0, size = 0;
  gdip.encodersSize(&count, &size);
  // The size is in bytes and exceeds count times the structure size, because the strings the
  // entries point to lie in the same buffer.
  if (size == 0 || !mime) return D3DERR_INVALIDCALL;
  std::vector<BYTE> buffer;
  // An allocation failure becomes an ordinary error code, so the caller still reaches its cleanup.
  try {
    buffer.resize(size);
  } catch (...) {
    return D3DERR_INVALIDCALL;
  }
  auto* encoders = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  if (gdip.encoders(count, size, encoders) != Ok) return D3DERR_INVALIDCALL;
  for (UINT i = 0; i < count; ++i) {
    // The CLSID is copied out on a match, since the buffer and its strings end with this function.
    if (encoders[i].MimeType && std::wcscmp(encoders[i].MimeType, mime) == 0) {
      *clsid = encoders[i].Clsid;
      return D3D_OK;
    }
  }
  return D3DERR_INVALIDCALL;
}

}  // namespace

// Returns a GDI+ status, 0 (Ok) on success. The encoder comes from settings.screenshotFormat, not
// from the extension of the target name.
int ConvertWithImageEncoder(const char* source, const char* target) {
  wchar_t wideSource[256], wideTarget[256];
  if (!Widen(source, wideSource) || !Widen(target, wideTarget)) return InvalidParameter;
  const ImageEncoderLibrary* gdip = EncoderLibrary();
  if (!gdip) return GenericError;
  // The default constructor already asks for GDI+ version 1.
  GdiplusStartupInput input;
  ULONG_PTR token = 0;
  // GDI+ is started and shut down for each conversion while the library stays loaded. A failed
  // start has nothing to shut down.
  if (gdip->startup(&token, &input, nullptr) != Ok) return GenericError;
  GpImage* image = nullptr;
  Status result = gdip->loadImage(wideSource, &image);
  CLSID clsid;
  if (result == Ok) {
    // The clsid is uninitialised until FindEncoder() succeeds, so saving depends on that result.
    result = SUCCEEDED(FindEncoder(*gdip, MimeType(settings.screenshotFormat), &clsid))
                 ? gdip->saveImage(image, wideTarget, &clsid, nullptr)
                 : GenericError;
  }
  // The image has to go before the shutdown, as no GDI+ call is allowed after it. A failed load
  // leaves the pointer null and skips this step.
  if (image) gdip->disposeImage(image);
  gdip->shutdown(token);
  return result;
}

#endif
