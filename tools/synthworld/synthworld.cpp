// synthworld: makes the synthetic world's distant land in the current folder, as the
// settings program would: the cell mesh files and the default cell (which the settings
// program gets from elsewhere), then through a d3d8.dll's exports the world mesh, the cell
// textures and the world texture. The folder must hold the shipped effects under
// "data files\shaders\distantland".
//
//   synthworld [--dll d3d8.dll] [--cells 16] [--cell-texture 256] [--world-texture 2048]
//              [--tiles 4] [--mesh-per-cell 8] [--mipmaps 1] [--compress 1]
// The world covers cells -cells/2 .. cells/2 - 1 along x and y.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bmp_image.h"
#include "cell_files.h"
#include "generation_exports.h"
#include "world_model.h"

namespace {

using namespace synthworld;

// With these defaults the world is 16 * 8192 = 131072 units wide, from -65536 to 65536, and its
// mesh has 16 * 8 = 128 samples a side.
struct Options {
  std::string dll = "d3d8.dll";
  int cells = 16;
  DWORD cellTexture = 256, worldTexture = 2048, tiles = 4, meshPerCell = 8, mipmaps = 1, compress = 1;
};

// Reads the arguments as key and value pairs. A key left without a value is not seen by the loop;
// the odd argc test at the end refuses it. Text that is no number becomes 0, which the range
// checks refuse for the cells, the tiles, the mesh and the cell texture.
bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    const DWORD n = DWORD(std::strtoul(value.c_str(), nullptr, 10));
    if (key == "--dll") o->dll = value;
    else if (key == "--cells") o->cells = int(n);
    else if (key == "--cell-texture") o->cellTexture = n;
    else if (key == "--world-texture") o->worldTexture = n;
    else if (key == "--tiles") o->tiles = n;
    else if (key == "--mesh-per-cell") o->meshPerCell = n;
    else if (key == "--mipmaps") o->mipmaps = n;
    else if (key == "--compress") o->compress = n;
    else return false;
  }
  // The number of cells must be even because the world runs from -cells/2 to cells/2 - 1, which
  // halves it with integer division.
  return argc % 2 == 1 && o->cells >= 2 && o->cells % 2 == 0 && o->tiles >= 1 && o->meshPerCell >= 1 &&
         o->cellTexture >= 64;
}

// Runs the generation steps on one device and stops at the first that fails. It keeps references
// to the options and the exports, so both must outlive it.
class Run {
 public:
  Run(const Options& o, GenerationExports& dl) : o_(o), dl_(dl) {}

  bool Fail(const char* step) {
    std::printf("synthworld: %s failed: %s\n", step, dl_.LastError().c_str());
    return false;
  }

  // The BYTE exports return 0 on success, so a nonzero result leads to Fail. The order matters:
  // the device comes first, and the ground textures must exist before CellTextures draws with
  // them. The && chain skips the remaining steps after a failure.
  bool Generate(HWND window) {
    if (dl_.CreateDevice(window, 0)) return Fail("Vyr_DL_CreateDevice");
    const DWORD meshSize = DWORD(o_.cells) * o_.meshPerCell;
    if (dl_.Validate(o_.cellTexture, o_.worldTexture, meshSize, o_.mipmaps)) return Fail("Vyr_DL_Validate");
    return WorldMesh(meshSize) && LoadGroundTextures() && CellTextures() && WorldTexture();
  }

 private:
  // Milliseconds since the previous call, or since construction for the first one, so each printed
  // time also covers unprinted work before it, such as loading the ground textures. The unsigned
  // difference stays right when the tick count wraps to 0.
  unsigned long Elapsed() {
    const DWORD now = GetTickCount(), ms = now - mark_;
    mark_ = now;
    return ms;
  }
  // The integer division is done first and is exact for an even count: -16 / 2 * 8192 = -65536.
  float WorldMin() const { return -o_.cells / 2 * kCellUnits; }

  bool WorldMesh(DWORD n) {
    const int32_t spacing = int32_t(kCellUnits) / int32_t(o_.meshPerCell);
    const int32_t origin = int32_t(WorldMin());
    std::vector<int32_t> heights(size_t(n) * n);
    for (DWORD j = 0; j < n; ++j) {
      for (DWORD i = 0; i < n; ++i) {
        // Samples lie in the middle of their mesh squares: with a spacing of 1024 and an origin of
        // -65536 the first is at -65024. The outer index j goes with x and the inner i with y, so
        // neighbours in the array are neighbours along y.
        const float x = origin + spacing * (j + 0.5f), y = origin + spacing * (i + 0.5f);
        // Heights are handed over in steps of 8 game units: 6000 becomes 750, and the sea's -20
        // becomes -2.5, which lround takes away from zero to -3.
        heights[size_t(j) * n + i] = int32_t(std::lround(Height(x, y) / 8));
      }
    }
    if (dl_.CreateMesh(heights.data(), int32_t(n), origin, spacing)) return Fail("Vyr_DL_CreateMesh");
    std::printf("synthworld: world mesh %lu x %lu (%lu ms)\n", (unsigned long)n, (unsigned long)n, Elapsed());
    return true;
  }

  bool LoadGroundTextures() {
    const uint32_t size = kGroundTextureSize;
    for (int k = 0; k < kGroundKinds; ++k) {
      std::vector<uint32_t> texels(size * size);
      for (uint32_t v = 0; v < size; ++v) {
        for (uint32_t u = 0; u < size; ++u) texels[v * size + u] = GroundTexel(Ground(k), u, v);
      }
      const std::vector<uint8_t> bmp = BmpFile(texels, size, size);
      // The export gets a complete BMP file in memory. Unlike the BYTE exports it signals failure
      // by a null result.
      ground_[k] = dl_.CreateTexture(bmp.data(), UINT(bmp.size()));
      if (!ground_[k]) return Fail("Vyr_DL_CreateTexture");
    }
    return true;
  }

  // One square: the four grounds with the largest shares, each colour its share in grey.
  bool Square(const GroundMix& mix, DWORD column, DWORD row) {
    int order[kGroundKinds];
    for (int k = 0; k < kGroundKinds; ++k) order[k] = k;
    // Sorts the indices and leaves the weights alone, since the index is also needed to pick the
    // texture. Grounds with equal shares may come in either order.
    std::sort(order, order + kGroundKinds, [&](int a, int b) { return mix.weight[a] > mix.weight[b]; });
    float total = 0;
    for (int i = 0; i < 4; ++i) total += mix.weight[order[i]];
    DWORD colours[4];
    for (int i = 0; i < 4; ++i) {
      // The shares are scaled to the four that are kept, so that dropping the two smallest does
      // not darken the square. Shares 0.5, 0.25, 0.15 and 0.05 add up to 0.95 and give greys 134,
      // 67, 40 and 13. The divisor 1 avoids dividing by zero.
      const DWORD g = DWORD(std::lround(255 * mix.weight[order[i]] / (total > 0 ? total : 1)));
      colours[i] = 0xFF000000u | g << 16 | g << 8 | g;
    }
    return dl_.RenderCellTexture(ground_[order[0]], ground_[order[1]], ground_[order[2]], ground_[order[3]],
                                 colours[0], colours[1], colours[2], colours[3], column, row) == 0;
  }

  bool CellTextures() {
    if (dl_.BeginCellTexCreation(o_.compress, o_.mipmaps, o_.cellTexture)) return Fail("Vyr_DL_BeginCellTexCreation");
    // The default texture is all water. GroundMix{} zeroes the other shares, so Square gives water
    // the grey 255 and its other three textures 0.
    GroundMix sea{};
    sea.weight[kWater] = 1;
    for (DWORD c = 0; c < 64; ++c) {
      for (DWORD r = 0; r < 64; ++r) {
        if (!Square(sea, c, r)) return Fail("Vyr_DL_RenderCellTexture");
      }
    }
    if (dl_.SaveCellTexture(kDefaultTexturePath)) return Fail("Vyr_DL_SaveCellTexture");
    const int half = o_.cells / 2;
    for (int cy = -half; cy < half; ++cy) {
      for (int cx = -half; cx < half; ++cx) {
        // Square (c, r) is grid point (c, 63 - r): rows run down from the cell's top edge.
        const LandGrid grid(cx * kCellUnits + 64, cy * kCellUnits + 64, kSlopeStep, 64);
        // The grid's 64 points are 128 units apart and start 64 units in, so they are the centres
        // of the squares, 64 to 8128 units from the cell's edge. The grid shares heights between
        // neighbouring points: 66 * 66 = 4356 evaluations a cell, where calling Mix for each
        // square would take 5 * 4096 = 20480.
        for (DWORD c = 0; c < 64; ++c) {
          for (DWORD r = 0; r < 64; ++r) {
            if (!Square(grid.MixAt(int(c), 63 - int(r)), c, r)) return Fail("Vyr_DL_RenderCellTexture");
          }
        }
        if (dl_.SaveCellTexture(CellTexturePath(cx, cy).c_str())) return Fail("Vyr_DL_SaveCellTexture");
      }
    }
    dl_.EndCellTexCreation();
    // The one added to the count is the default texture: 16 * 16 + 1 = 257.
    std::printf("synthworld: %d cell textures of %lu pixels (%lu ms)\n", o_.cells * o_.cells + 1,
                (unsigned long)o_.cellTexture, Elapsed());
    return true;
  }

  // Tiles of the world texture, left to right and top (the largest y) down, each drawn from
  // its own image file as the settings program draws them.
  bool WorldTexture() {
    const DWORD tilePixels = o_.worldTexture / o_.tiles;
    const float spacing = kCellUnits / o_.meshPerCell;
    const float n = float(o_.cells) * o_.meshPerCell;
    // The picture spans the mesh samples, not the world's border: by default from -65024 over 1024
    // * 127 = 130048 units to 65024, so its edges fall on the outermost samples.
    const float first = WorldMin() + spacing / 2, span = spacing * (n - 1);
    if (dl_.BeginWorldTexCreation(1.0f / o_.tiles, o_.compress, o_.mipmaps, o_.worldTexture)) {
      return Fail("Vyr_DL_BeginWorldTexCreation");
    }
    // The colours on a grid of every fourth pixel, in between interpolated: seen from afar
    // the ground needs no more.
    const DWORD every = 4, points = o_.worldTexture / every + 1;
    std::vector<uint32_t> coarse(size_t(points) * points);
    for (DWORD gy = 0; gy < points; ++gy) {
      for (DWORD gx = 0; gx < points; ++gx) {
        const float u = float(gx * every) / o_.worldTexture, v = float(gy * every) / o_.worldTexture;
        // Row 0 is the top of the picture and so the largest y, hence 1 - v.
        coarse[size_t(gy) * points + gx] = DistantGroundColour(first + u * span, first + (1 - v) * span);
      }
    }
    auto colourAt = [&](DWORD x, DWORD y) {
      // The clamp keeps gx + 1 and gy + 1 inside the grid. Pixel 2047 falls on point 511 with s =
      // 3 / 4 and blends with point 512, the last one.
      const DWORD gx = std::min(x / every, points - 2), gy = std::min(y / every, points - 2);
      const float s = float(x - gx * every) / every, t = float(y - gy * every) / every;
      uint32_t out = 0;
      // Blue, green and red are blended one at a time, because interpolating the packed number
      // would carry one channel into the next. Adding 0.5 rounds to the nearest value.
      for (int shift = 0; shift <= 16; shift += 8) {
        auto ch = [&](DWORD ix, DWORD iy) { return float(coarse[size_t(iy) * points + ix] >> shift & 0xFF); };
        const float top = ch(gx, gy) + (ch(gx + 1, gy) - ch(gx, gy)) * s;
        const float bottom = ch(gx, gy + 1) + (ch(gx + 1, gy + 1) - ch(gx, gy + 1)) * s;
        out |= uint32_t(top + (bottom - top) * t + 0.5f) << shift;
      }
      return out;
    };
    // One file serves all the tiles in turn and is deleted after the last one.
    const std::string tile = "synthworld tile.bmp";
    for (DWORD ty = 0; ty < o_.tiles; ++ty) {
      for (DWORD tx = 0; tx < o_.tiles; ++tx) {
        std::vector<uint32_t> pixels(size_t(tilePixels) * tilePixels);
        for (DWORD py = 0; py < tilePixels; ++py) {
          for (DWORD px = 0; px < tilePixels; ++px) {
            pixels[size_t(py) * tilePixels + px] = colourAt(tx * tilePixels + px, ty * tilePixels + py);
          }
        }
        const std::vector<uint8_t> bmp = BmpFile(pixels, tilePixels, tilePixels);
        FILE* f = std::fopen(tile.c_str(), "wb");
        if (!f || std::fwrite(bmp.data(), 1, bmp.size(), f) != bmp.size()) {
          if (f) std::fclose(f);
          std::printf("synthworld: cannot write %s\n", tile.c_str());
          return false;
        }
        // Must come before the export reads the file by name, as part of the picture may still be
        // in the stream's buffer.
        std::fclose(f);
        // The tile's place is given as a fraction of the whole texture: the second of four columns
        // is at 0.25.
        if (dl_.RenderWorldTexture(tile.c_str(), float(tx) / o_.tiles, float(ty) / o_.tiles)) {
          return Fail("Vyr_DL_RenderWorldTexture");
        }
      }
    }
    dl_.EndWorldTexCreation();
    DeleteFileA(tile.c_str());
    std::printf("synthworld: world texture of %lu pixels (%lu ms)\n", (unsigned long)o_.worldTexture, Elapsed());
    return true;
  }

  const Options& o_;
  GenerationExports& dl_;
  IDirect3DTexture8* ground_[kGroundKinds] = {};
  DWORD mark_ = GetTickCount();
};

}  // namespace

// Returns 0 when the world is done, 1 when a step failed and 2 for wrong arguments.
int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::printf("usage: synthworld [--dll d3d8.dll] [--cells even] [--cell-texture pixels] [--world-texture pixels]"
                " [--tiles n] [--mesh-per-cell n] [--mipmaps 0|1] [--compress 0|1]\n");
    return 2;
  }
  const DWORD start = GetTickCount();
  if (!WriteCellMeshes(o.cells)) {
    std::printf("synthworld: cannot write the cell meshes (is there a \"data files\\distantland\" folder?)\n");
    return 1;
  }
  GenerationExports dl;
  std::string missing;
  if (!dl.Load(o.dll, &missing)) {
    std::printf("synthworld: %s: missing %s\n", o.dll.c_str(), missing.c_str());
    return 1;
  }
  // The window only gives the device a handle to be created on. It is never shown, and no message
  // loop runs for it.
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "synthworld";
  RegisterClassA(&wc);
  HWND window = CreateWindowA("synthworld", "synthworld", WS_OVERLAPPEDWINDOW, 0, 0, 512, 512, nullptr, nullptr,
                              wc.hInstance, nullptr);
  Run run(o, dl);
  const bool ok = run.Generate(window);
  // Runs after a failed Generate too. Fail has printed the library's error texts by then, and the
  // window is still there while the device is closed.
  dl.CloseDevice();
  DestroyWindow(window);
  std::printf("synthworld: %s in %lu ms\n", ok ? "done" : "stopped", (unsigned long)(GetTickCount() - start));
  return ok ? 0 : 1;
}
