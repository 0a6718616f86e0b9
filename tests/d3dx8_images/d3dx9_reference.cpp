/*
 * Runs image loads, saves, conversions and timings through the platform's D3DX 9, so that tests
 * have results to compare with. The first use loads the library, looks up its functions and
 * fetches a device, and one static record keeps the outcome for the rest of the program. The
 * public functions check that record first and then work on a temporary system-memory surface,
 * except for the texture timing, which creates textures instead. Pixels cross between vectors and
 * locked surfaces row by row, because a surface's pitch may be larger than its row of pixels.
 */
#include "d3dx9_reference.h"

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstring>

#include "test_support/test_device9.h"

namespace dx9ref {

namespace {

using LoadFn = decltype(&D3DXLoadSurfaceFromFileInMemory);
using SaveFn = decltype(&D3DXSaveSurfaceToFileA);
using InfoFn = decltype(&D3DXGetImageInfoFromFileInMemory);

// Pointers stay null until the lookup succeeds, so a null member marks what is unavailable. The
// module is never unloaded here, which keeps the function pointers valid.
struct Library {
  HMODULE module = nullptr;
  IDirect3DDevice9* device = nullptr;
  LoadFn load = nullptr;
  SaveFn save = nullptr;
  InfoFn info = nullptr;
  bool tried = false;
};

Library lib;

Library& Lib() {
  if (lib.tried) return lib;
  // Set before the attempt, so a failed load is not repeated on each call: later callers get the
  // same record with its null pointers.
  lib.tried = true;
  lib.module = LoadLibraryA("d3dx9_28.dll");
  if (!lib.module) return lib;
  lib.load = reinterpret_cast<LoadFn>(GetProcAddress(lib.module, "D3DXLoadSurfaceFromFileInMemory"));
  lib.save = reinterpret_cast<SaveFn>(GetProcAddress(lib.module, "D3DXSaveSurfaceToFileA"));
  lib.info = reinterpret_cast<InfoFn>(GetProcAddress(lib.module, "D3DXGetImageInfoFromFileInMemory"));
  lib.device = dvtest::ProgramTestDevice9();
  return lib;
}

// Uses the device without a null check, so callers must have passed Available() first. The caller
// releases the surface; null means it could not be created.
IDirect3DSurface9* MakeSurface(uint32_t width, uint32_t height, D3DFORMAT format) {
  IDirect3DSurface9* s = nullptr;
  if (FAILED(Lib().device->CreateOffscreenPlainSurface(width, height, format, D3DPOOL_SYSTEMMEM, &s, nullptr)))
    return nullptr;
  return s;
}

}  // namespace

// Covers only the three functions kept in the record. Convert and TimeTextureLoads look up one
// more function each and check it themselves.
bool Available() {
  Library& lib = Lib();
  return lib.device && lib.load && lib.save && lib.info;
}

// The file's header is read first because the surface must have the image's exact size: with no
// filter nothing is scaled. The result is written only once the pixels are locked, so a failure
// leaves it untouched.
bool Load(const std::vector<uint8_t>& file, Loaded& out) {
  if (!Available()) return false;
  D3DXIMAGE_INFO info;
  if (FAILED(Lib().info(file.data(), UINT(file.size()), &info))) return false;
  IDirect3DSurface9* s = MakeSurface(info.Width, info.Height, D3DFMT_A8R8G8B8);
  if (!s) return false;
  bool ok = SUCCEEDED(Lib().load(s, nullptr, nullptr, file.data(), UINT(file.size()), nullptr, D3DX_FILTER_NONE, 0,
                                 nullptr));
  D3DLOCKED_RECT locked;
  if (ok && SUCCEEDED(s->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    out.width = info.Width;
    out.height = info.Height;
    out.fileFormat = info.ImageFileFormat;
    out.format = info.Format;
    out.argb.resize(size_t(info.Width) * info.Height);
    for (UINT y = 0; y < info.Height; ++y)
      std::memcpy(&out.argb[size_t(y) * info.Width], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch,
                  info.Width * 4);
    s->UnlockRect();
  } else {
    ok = false;
  }
  s->Release();
  return ok;
}

// The vector must hold at least width * height pixels, row after row without gaps.
bool Save(const std::string& path, uint32_t fileFormat, uint32_t width, uint32_t height,
          const std::vector<uint32_t>& argb) {
  if (!Available()) return false;
  IDirect3DSurface9* s = MakeSurface(width, height, D3DFMT_A8R8G8B8);
  if (!s) return false;
  D3DLOCKED_RECT locked;
  s->LockRect(&locked, nullptr, 0);
  for (UINT y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, &argb[size_t(y) * width], width * 4);
  s->UnlockRect();
  bool ok = SUCCEEDED(Lib().save(path.c_str(), D3DXIMAGE_FILEFORMAT(fileFormat), s, nullptr, nullptr));
  s->Release();
  return ok;
}

// Copying one surface row per pixel row suits formats that store whole bytes per pixel, not
// block-compressed ones.
bool Convert(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height, uint32_t format,
             uint32_t bytesPerPixel, std::vector<uint8_t>& out) {
  if (!Available()) return false;
  IDirect3DSurface9* s = MakeSurface(width, height, D3DFORMAT(format));
  if (!s) return false;
  using FromMemoryFn = decltype(&D3DXLoadSurfaceFromMemory);
  auto fromMemory = reinterpret_cast<FromMemoryFn>(GetProcAddress(Lib().module, "D3DXLoadSurfaceFromMemory"));
  // Raw memory carries no dimensions, so the source rectangle is what tells the library the
  // picture's size.
  RECT r = {0, 0, LONG(width), LONG(height)};
  bool ok = fromMemory && SUCCEEDED(fromMemory(s, nullptr, nullptr, argb.data(), D3DFMT_A8R8G8B8, width * 4, nullptr,
                                               &r, D3DX_FILTER_NONE, 0));
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  if (ok && SUCCEEDED(s->GetDesc(&desc)) && SUCCEEDED(s->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    const UINT row = width * bytesPerPixel;
    out.resize(size_t(row) * height);
    for (UINT y = 0; y < height; ++y)
      std::memcpy(&out[size_t(y) * row], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, row);
    s->UnlockRect();
  } else {
    ok = false;
  }
  s->Release();
  return ok;
}

// The surface is created before the clock starts and released after it stops, so only the loads
// count. The first failure ends the loop and gives -1. Ticks are divided by ticks per second:
// 30000 ticks at 10000000 per second are 0.003 seconds.
double TimeLoads(const std::vector<uint8_t>& file, uint32_t format, uint32_t width, uint32_t height, int repeat) {
  if (!Available()) return -1;
  IDirect3DSurface9* s = MakeSurface(width, height, D3DFORMAT(format));
  if (!s) return -1;
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  bool ok = true;
  for (int i = 0; i < repeat && ok; ++i)
    ok = SUCCEEDED(Lib().load(s, nullptr, nullptr, file.data(), UINT(file.size()), nullptr, D3DX_FILTER_NONE, 0,
                              nullptr));
  QueryPerformanceCounter(&t1);
  s->Release();
  return ok ? double(t1.QuadPart - t0.QuadPart) / double(f.QuadPart) : -1;
}

double TimeTextureLoads(const std::vector<uint8_t>& file, uint32_t pool, int repeat) {
  if (!Available()) return -1;
  using TextureFn = decltype(&D3DXCreateTextureFromFileInMemoryEx);
  auto create = reinterpret_cast<TextureFn>(GetProcAddress(Lib().module, "D3DXCreateTextureFromFileInMemoryEx"));
  if (!create) return -1;
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  bool ok = true;
  for (int i = 0; i < repeat && ok; ++i) {
    IDirect3DTexture9* t = nullptr;
    ok = SUCCEEDED(create(Lib().device, file.data(), UINT(file.size()), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                          D3DFMT_UNKNOWN, D3DPOOL(pool), D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &t));
    // The release lies inside the timed span, so it is part of the measured cost.
    if (t) t->Release();
  }
  QueryPerformanceCounter(&t1);
  return ok ? double(t1.QuadPart - t0.QuadPart) / double(f.QuadPart) : -1;
}

}  // namespace dx9ref
