// Prints, for each file kind, the time of our load against the platform's D3DX 9 loading the
// same bytes into a system-memory surface of the same format, and their ratio (ours / theirs;
// below 1 is faster). Each side's best of seven rounds counts.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "d3dx8.h"
#include "d3dx8pure/image_convert.h"
#include "d3dx8pure/image_filter.h"
#include "d3dx8pure/image_pixels.h"
#include "d3dx9_reference.h"
#include "test_support/image_fixtures.h"

namespace {

using fixtures::Bytes;

// Seconds since the first call. A Direct3D device puts the FPU into single precision, where a
// counter that has run for hours would only tell milliseconds: the span is taken in whole ticks.
double Now() {
  // The lambda runs once, on the first call, and stores the tick count that later calls subtract,
  // so the first result is close to zero.
  static LARGE_INTEGER origin = [] {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t;
  }();
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart - origin.QuadPart) / double(f.QuadPart);
}

// Returns null when the window, the runtime object or the device can't be had: device starts null
// and the HRESULT of CreateDevice is not consulted, so the caller tests the pointer.
IDirect3DDevice8* MakeDevice() {
  HWND window = CreateWindowA("STATIC", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (!d3d || !window) return nullptr;
  D3DDISPLAYMODE mode;
  d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 64;
  pp.BackBufferHeight = 64;
  // A windowed Direct3D 8 device needs a back buffer in the desktop's own format, hence the
  // display mode query above.
  pp.BackBufferFormat = mode.Format;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  IDirect3DDevice8* device = nullptr;
  d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
  return device;
}

// Returns the seconds for all repeat loads together, or -1 when the surface can't be made or a
// load fails; callers divide by repeat themselves. One surface is reused and is created before the
// clock starts, so only decoding and copying are measured. With D3DX_FILTER_NONE nothing is
// scaled, so w and h have to be the size of the picture in the file.
double OurLoads(IDirect3DDevice8* device, const Bytes& file, D3DFORMAT format, UINT w, UINT h, int repeat) {
  IDirect3DSurface8* s = nullptr;
  if (FAILED(device->CreateImageSurface(w, h, format, &s))) return -1;
  double t0 = Now();
  bool ok = true;
  // Having ok in the condition ends the loop at the first failed load; the time taken so far is
  // then discarded for -1.
  for (int i = 0; i < repeat && ok; ++i)
    ok = SUCCEEDED(D3DXLoadSurfaceFromFileInMemory(s, nullptr, nullptr, file.data(), UINT(file.size()), nullptr,
                                                   D3DX_FILTER_NONE, 0, nullptr));
  double t = Now() - t0;
  s->Release();
  return ok ? t : -1;
}

// A picture with smooth areas and detail, so neither PNG nor DXT meets a trivial case.
fixtures::Picture Scene(uint32_t side) {
  fixtures::Picture p{side, side, {}};
  p.argb.reserve(size_t(side) * side);
  // The seed is fixed, so each run of the program encodes and loads the same picture.
  uint32_t noise = 12345;
  for (uint32_t y = 0; y < side; ++y)
    for (uint32_t x = 0; x < side; ++x) {
      // A linear congruential step; the unsigned product wraps modulo 2^32, which is well defined
      // and part of the sequence.
      noise = noise * 1103515245u + 12345u;
      // Each channel stays within 8 bits, so the shifts below can't spill into a neighbour: for
      // side 1024 red and green end at 1023 * 255 / 1024 = 254, and blue is at most 63 + 7 = 70.
      uint32_t r = (x * 255 / side), g = (y * 255 / side), b = ((x ^ y) & 0x3F) + ((noise >> 28) & 7);
      // Alpha is a checkerboard of 32-pixel tiles: pixel (0, 0) gives 0 + 0, even, so 128; pixel
      // (32, 0) gives 1 + 0, odd, so 255.
      uint32_t a = ((x / 32 + y / 32) % 2) ? 255 : 128;
      p.argb.push_back((a << 24) | (r << 16) | (g << 8) | b);
    }
  return p;
}

// Unlike OurLoads, each pass makes and releases its own texture, so that cost is part of the time.
// The size and the format are left to the file. The result is again the total in seconds, or -1
// after a failure.
double OurTextureLoads(IDirect3DDevice8* device, const Bytes& file, D3DPOOL pool, int repeat) {
  double t0 = Now();
  bool ok = true;
  for (int i = 0; i < repeat && ok; ++i) {
    IDirect3DTexture8* t = nullptr;
    ok = SUCCEEDED(D3DXCreateTextureFromFileInMemoryEx(device, file.data(), UINT(file.size()), D3DX_DEFAULT,
                                                       D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, pool,
                                                       D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &t));
    if (t) t->Release();
  }
  double t = Now() - t0;
  return ok ? t : -1;
}

// A DXT5 file of the picture with its whole mip chain, each level halved from the one above.
Bytes MipmappedDxt5File(const fixtures::Picture& p) {
  d3dx8pure::ArgbImage level;
  level.Allocate(p.width, p.height);
  level.pixels = p.argb;
  Bytes data;
  uint32_t levels = 0;
  // Appends the levels from largest to smallest, the order a DDS file stores them in, and stops
  // after the 1 x 1 level has been added. A 1024 x 1024 picture gives 11 levels.
  for (;;) {
    d3dx8pure::Image blocks;
    blocks.Allocate(d3dx8pure::PixelFormat::DXT5, level.width, level.height);
    d3dx8pure::FromArgb(level, blocks.view(), false);
    data.insert(data.end(), blocks.bytes.begin(), blocks.bytes.end());
    ++levels;
    if (level.width == 1 && level.height == 1) break;
    d3dx8pure::ArgbImage half;
    // Each side is held at 1 once it gets there, so a picture that isn't square still ends at 1 x
    // 1: 4 x 1 becomes 2 x 1, then 1 x 1. The result goes into a separate image because level is
    // the source being read.
    d3dx8pure::Resample(level, level.width > 1 ? level.width / 2 : 1, level.height > 1 ? level.height / 2 : 1,
                        d3dx8pure::kFilterBox, half);
    level = half;
  }
  return fixtures::Dds(p.width, p.height, levels, fixtures::DdsFourCC("DXT5"), data);
}

// The single-level DXT1 counterpart of MipmappedDxt5File: the picture is encoded once and the
// header declares one level.
Bytes DxtFile(const fixtures::Picture& p) {
  d3dx8pure::ArgbImage argb;
  argb.Allocate(p.width, p.height);
  argb.pixels = p.argb;
  d3dx8pure::Image blocks;
  blocks.Allocate(d3dx8pure::PixelFormat::DXT1, p.width, p.height);
  d3dx8pure::FromArgb(argb, blocks.view(), false);
  return fixtures::Dds(p.width, p.height, 1, fixtures::DdsFourCC("DXT1"), blocks.bytes);
}

}  // namespace

// The exit code is 1 when the benchmark can't run or a load failed. A missed target is only
// printed and leaves it at 0.
int main() {
  IDirect3DDevice8* device = MakeDevice();
  if (!device || !dx9ref::Available()) {
    std::printf("no Direct3D 8 device or no d3dx9_28\n");
    return 1;
  }
  const fixtures::Picture big = Scene(1024), small = Scene(512);
  // side is used for both the width and the height of the target surface, so it must match the
  // picture the file was made from. Both libraries do the same repeat loads per round, so repeat
  // cancels out of the ratio.
  struct Case {
    const char* name;
    Bytes file;
    D3DFORMAT format;
    UINT side;
    int repeat;
    double target;
  };
  Case cases[] = {
      {"DDS DXT1 1024x1024", DxtFile(big), D3DFMT_DXT1, 1024, 400, 1.0},
      {"TGA 32-bit 1024x1024", fixtures::Tga(big, 2, 32, false, false, 8), D3DFMT_A8R8G8B8, 1024, 10, 1.0},
      {"PNG 512x512", fixtures::Png(small), D3DFMT_A8R8G8B8, 512, 10, 1.5},
  };
  int failures = 0;
  for (const Case& c : cases) {
    // 1e30 stands for "no time yet". If the very first round fails it is still there after the
    // loop, and the case is skipped without a ratio.
    double ours = 1e30, theirs = 1e30;
    // Seven rounds, the side that goes first alternating, so neither profits from a warm cache.
    for (int round = 0; round < 7; ++round) {
      double a, b;
      if (round % 2) {
        // The format travels as a plain number, which works because the D3DFORMAT values used here
        // are the same in Direct3D 8 and 9.
        b = dx9ref::TimeLoads(c.file, uint32_t(c.format), c.side, c.side, c.repeat);
        a = OurLoads(device, c.file, c.format, c.side, c.side, c.repeat);
      } else {
        a = OurLoads(device, c.file, c.format, c.side, c.side, c.repeat);
        b = dx9ref::TimeLoads(c.file, uint32_t(c.format), c.side, c.side, c.repeat);
      }
      if (a < 0 || b < 0) {
        std::printf("%-22s load failed (ours %s, d3dx9 %s)\n", c.name, a < 0 ? "failed" : "ok", b < 0 ? "failed" : "ok");
        ++failures;
        break;
      }
      if (a < ours) ours = a;
      if (b < theirs) theirs = b;
    }
    if (ours > 1e29 || theirs > 1e29) continue;
    double ratio = ours / theirs;
    // Best round in seconds to milliseconds per load: 0.8 s for 400 loads prints as 2.000 ms.
    std::printf("%-22s ours %8.3f ms  d3dx9 %8.3f ms  ratio %.3f (target at most %.1f: %s)\n", c.name,
                ours * 1000 / c.repeat, theirs * 1000 / c.repeat, ratio, c.target, ratio <= c.target ? "met" : "NOT met");
  }

  // Textures from a DDS file that carries its own mip chain, in the two pools a game uses.
  const Bytes mipmapped = MipmappedDxt5File(big);
  struct TextureCase {
    const char* name;
    D3DPOOL pool;
  };
  for (const TextureCase& c : {TextureCase{"DDS DXT5+mips managed", D3DPOOL_MANAGED},
                               TextureCase{"DDS DXT5+mips default", D3DPOOL_DEFAULT}}) {
    const int repeat = 40;
    double ours = 1e30, theirs = 1e30;
    for (int round = 0; round < 7; ++round) {
      double a, b;
      if (round % 2) {
        // The pool is passed as a number too; D3DPOOL_DEFAULT and D3DPOOL_MANAGED have the same
        // values in both versions.
        b = dx9ref::TimeTextureLoads(mipmapped, uint32_t(c.pool), repeat);
        a = OurTextureLoads(device, mipmapped, c.pool, repeat);
      } else {
        a = OurTextureLoads(device, mipmapped, c.pool, repeat);
        b = dx9ref::TimeTextureLoads(mipmapped, uint32_t(c.pool), repeat);
      }
      if (a < 0 || b < 0) {
        std::printf("%-22s load failed (ours %s, d3dx9 %s)\n", c.name, a < 0 ? "failed" : "ok", b < 0 ? "failed" : "ok");
        ++failures;
        break;
      }
      if (a < ours) ours = a;
      if (b < theirs) theirs = b;
    }
    if (ours > 1e29 || theirs > 1e29) continue;
    const double ratio = ours / theirs, target = 1.0;
    std::printf("%-22s ours %8.3f ms  d3dx9 %8.3f ms  ratio %.3f (target at most %.1f: %s)\n", c.name,
                ours * 1000 / repeat, theirs * 1000 / repeat, ratio, target, ratio <= target ? "met" : "NOT met");
  }

  // DXT1 encoding of a 1024x1024 picture, best of three.
  d3dx8pure::ArgbImage argb;
  // The source copy and the block buffer are set up ahead of the clock, so the rounds below time
  // FromArgb alone.
  argb.Allocate(1024, 1024);
  argb.pixels = big.argb;
  d3dx8pure::Image blocks;
  blocks.Allocate(d3dx8pure::PixelFormat::DXT1, 1024, 1024);
  double best = 1e30;
  for (int round = 0; round < 3; ++round) {
    double t0 = Now();
    d3dx8pure::FromArgb(argb, blocks.view(), false);
    double t = Now() - t0;
    if (t < best) best = t;
  }
  // The picture is exactly one binary megapixel (1024 * 1024), so the rate is simply the inverse
  // of the seconds: 0.02 s gives 50.0 Mpixel/s.
  std::printf("DXT1 encode 1024x1024  %8.3f ms  (%.1f Mpixel/s)\n", best * 1000, 1.0 / best);
  device->Release();
  return failures ? 1 : 0;
}
