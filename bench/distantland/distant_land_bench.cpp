// Distant land's costs, measured in one run on the real runtime:
//   - grid moves at radius 10: a one-cell move (21 cells read) against a full reload (441),
//     wall time and files opened; a move must read no more than the new edge;
//   - one frame with distant land at radius 10 against the same frame without it;
//   - world-mesh generation at 1024 x 1024 heights with normals, and the cell-texture job for
//     100 cells, through the generation exports.
//
//   distant_land_bench [--reps=N]
#include <d3d8.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "graphics/graphics_state.h"
#include "support/device_work.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "test_support/test_window.h"
#include "bmp_image.h"
#include "world_folder.h"

extern "C" {
BYTE WINAPI Vyr_DL_CreateDevice(HWND window, DWORD reserved);
BYTE WINAPI Vyr_DL_CreateMesh(const int32_t* heights, int32_t meshSize, int32_t origin, int32_t spacing);
IDirect3DTexture8* WINAPI Vyr_DL_CreateTexture(const void* data, UINT size);
void WINAPI Vyr_DL_ReleaseTexture(IDirect3DTexture8* texture);
void WINAPI Vyr_DL_CloseDevice();
const char* WINAPI Vyr_DL_GetLastError();
BYTE WINAPI Vyr_DL_BeginCellTexCreation(DWORD compress, DWORD mipmaps, DWORD size);
BYTE WINAPI Vyr_DL_RenderCellTexture(IDirect3DTexture8* t1, IDirect3DTexture8* t2, IDirect3DTexture8* t3,
                                     IDirect3DTexture8* t4, D3DCOLOR c1, D3DCOLOR c2, D3DCOLOR c3, D3DCOLOR c4,
                                     DWORD column, DWORD row);
BYTE WINAPI Vyr_DL_SaveCellTexture(const char* path);
void WINAPI Vyr_DL_EndCellTexCreation();
}

namespace {

constexpr uint8_t kRadius = 10;
constexpr int kCells = 2 * kRadius + 1;

double Now() {
  LARGE_INTEGER c, f;
  QueryPerformanceCounter(&c);
  QueryPerformanceFrequency(&f);
  return double(c.QuadPart) / double(f.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

IDirect3DDevice8* CreateGameDevice(HWND window) {
  IDirect3D8* d3d = dvtest::SystemDirect3D8();
  if (!d3d) return nullptr;
  D3DPRESENT_PARAMETERS pp = bench::WindowedGameParameters(window, 640, 480);
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  IDirect3DDevice8* device = nullptr;
  d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
  return device;
}

void GridMoves(int reps) {
  std::vector<double> moveTimes, reloadTimes;
  uint32_t moveOpens = 0, reloadOpens = 0;
  for (int i = 0; i < reps; ++i) {
    // A jump reloads every slot; a step of one cell reads the new edge only.
    const uint32_t before = distantLandState.cellFileOpens;
    double t = Now();
    MoveCellGrid(0, 0);
    reloadTimes.push_back(Now() - t);
    reloadOpens = distantLandState.cellFileOpens - before;
    const uint32_t between = distantLandState.cellFileOpens;
    t = Now();
    MoveCellGrid(1, 0);
    moveTimes.push_back(Now() - t);
    moveOpens = distantLandState.cellFileOpens - between;
    MoveCellGrid(-1, -1);  // away again, so the next reload is a jump
  }
  const double move = Median(moveTimes), reload = Median(reloadTimes);
  std::printf("grid move, radius %d: one cell %.2f ms (%u files), full reload %.2f ms (%u files)\n", kRadius,
              move * 1e3, moveOpens, reload * 1e3, reloadOpens);
  std::printf("  move / reload: %.3f (reported, no target; the new edge is %d of %d cells: %.3f)\n", move / reload, kCells,
              kCells * kCells, double(kCells) / (kCells * kCells));
  const uint32_t bound = 2 * kCells;  // a mesh and a texture per cell of the new edge
  std::printf("  target: a move opens at most %u files: %s\n", bound, moveOpens <= bound ? "met" : "NOT met");
}

// The game's frame: a clear, a few hundred triangles of its own, Present; with distant land
// the renderer draws first, as at the game's first depth-write switch.
void FrameCost(IDirect3DDevice8* device, int reps) {
  struct V {
    float x, y, z, rhw;
    D3DCOLOR c;
  };
  std::vector<V> tris;
  for (int i = 0; i < 300; ++i) {
    const float x = float(i % 20) * 32, y = 300 + float(i / 20) * 10;
    tris.push_back({x, y, 0.5f, 1, 0xFF806040});
    tris.push_back({x + 30, y, 0.5f, 1, 0xFF806040});
    tris.push_back({x, y + 9, 0.5f, 1, 0xFF806040});
  }
  // Reading a pixel back (a copy, then a lock of the copy) waits for the frame to be
  // rendered, so each frame pays for its own drawing and not for the one before.
  IDirect3DSurface8* pixel = nullptr;
  device->CreateImageSurface(1, 1, D3DFMT_X8R8G8B8, &pixel);
  const RECT one{0, 0, 1, 1};
  const POINT origin{0, 0};
  auto frameOnce = [&](bool distant) {
    const double t = Now();
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF8090A0, 1.0f, 0);
    if (distant) DrawDistantLand();
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    device->SetTexture(0, nullptr);
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(tris.size() / 3), tris.data(), sizeof(V));
    device->EndScene();
    device->CopyRects(deviceResources.backBuffer, &one, 1, pixel, &origin);
    D3DLOCKED_RECT lr{};
    if (SUCCEEDED(pixel->LockRect(&lr, nullptr, D3DLOCK_READONLY))) pixel->UnlockRect();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    return Now() - t;
  };
  frameOnce(true);
  frameOnce(false);
  std::vector<double> ratios, with, without;
  for (int i = 0; i < reps; ++i) {
    const double a = frameOnce(true), b = frameOnce(false);
    with.push_back(a);
    without.push_back(b);
    ratios.push_back(a / b);
  }
  std::printf("frame at radius %d (%d cells of 8192 triangles and the world mesh): %.2f ms, without: %.2f ms\n",
              kRadius, kCells * kCells, Median(with) * 1e3, Median(without) * 1e3);
  std::printf("  with / without: %.1f (median of %d paired frames; reported, no target)\n", Median(ratios), reps);
  pixel->Release();
}

bool Generation(HWND window) {
  if (Vyr_DL_CreateDevice(window, 0)) return false;
  const int32_t n = 1024;
  std::vector<int32_t> heights(size_t(n) * n);
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t i = 0; i < n; ++i) heights[size_t(j) * n + i] = (j * 37 + i * 11) % 500 + (i * j) % 97;
  }
  double t = Now();
  const BYTE mesh = Vyr_DL_CreateMesh(heights.data(), n, -n * 512, 1024);
  const double meshTime = Now() - t;
  if (mesh) {
    std::printf("world mesh: %s\n", Vyr_DL_GetLastError());
    return false;
  }
  std::printf("world mesh %d x %d with adjacency and normals, written: %.0f ms\n", n, n, meshTime * 1e3);

  const std::vector<uint8_t> bmp = BmpFile(std::vector<uint32_t>(64 * 64, 0x708040), 64, 64);
  IDirect3DTexture8* ground = Vyr_DL_CreateTexture(bmp.data(), UINT(bmp.size()));
  if (!ground || Vyr_DL_BeginCellTexCreation(1, 1, 256)) {
    std::printf("cell textures: %s\n", Vyr_DL_GetLastError());
    return false;
  }
  t = Now();
  for (int cell = 0; cell < 100; ++cell) {
    for (DWORD c = 0; c < 64; ++c) {
      for (DWORD r = 0; r < 64; ++r) {
        Vyr_DL_RenderCellTexture(ground, ground, ground, ground, 0xFF404040, 0xFF202020, 0xFF101010, 0xFF303030, c, r);
      }
    }
    Vyr_DL_SaveCellTexture(("data files\\distantland\\bench_" + std::to_string(cell) + ".dds").c_str());
  }
  const double cells = Now() - t;
  Vyr_DL_EndCellTexCreation();
  Vyr_DL_ReleaseTexture(ground);
  Vyr_DL_CloseDevice();
  std::printf("cell textures, 100 cells of 4096 squares, 256 pixels, DXT1 with mipmaps: %.0f ms (%.1f ms a cell)\n",
              cells * 1e3, cells * 10);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 15;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--reps=", 7) == 0) reps = std::max(1, std::atoi(argv[i] + 7));
  }
  const std::string dir = dvtest::FreshTempDir("distantland_bench");
  dltest::WorldFolderOptions options;
  options.cellRadius = kRadius + 2;
  dltest::MakeWorldFolder(dir, options);
  dvtest::CopyTo(DV_SHIPPED_DATA "\\shaders\\distantland\\CellTexBlend.fx",
                 dir + "\\Data files\\shaders\\distantland\\CellTexBlend.fx");
  SetCurrentDirectoryA(dir.c_str());
  HWND window = dvtest::OpenTestWindow("distant_land_bench", 0, 0, 640, 480);

  ResetProxyState();
  if (!Generation(window)) std::printf("generation failed\n");

  ResetProxyState();
  IDirect3DDevice8* device = CreateGameDevice(window);
  if (!device) {
    std::printf("distant_land_bench: no device\n");
    return 1;
  }
  realDevice = device;
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &deviceResources.backBuffer);
  frame.renderingToBackBuffer = true;
  settings.distantLand = 1;
  settings.distantLandRadius = kRadius;
  settings.distantLandFogEnd = 20;
  D3DXMatrixPerspectiveFovLH(&frame.projMatrix, 1.3f, 4.0f / 3.0f, 1.0f, 10000.0f);
  // From 2000 units above cell (0, 0) along +x, the ground ahead: x right is -y, y up is z.
  D3DXMatrixIdentity(&frame.viewMatrix);
  frame.viewMatrix._11 = 0, frame.viewMatrix._12 = 0, frame.viewMatrix._13 = 1;
  frame.viewMatrix._21 = -1, frame.viewMatrix._22 = 0, frame.viewMatrix._23 = 0;
  frame.viewMatrix._31 = 0, frame.viewMatrix._32 = 1, frame.viewMatrix._33 = 0;
  frame.viewMatrix._41 = 4096, frame.viewMatrix._42 = -2000, frame.viewMatrix._43 = -4096;
  LoadDistantLand();
  GridMoves(reps);
  MoveCellGrid(0, 0);
  FrameCost(device, reps);
  ReleaseDistantLand();
  return 0;
}
