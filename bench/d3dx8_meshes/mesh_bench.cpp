// Loading a 100,000-triangle binary .x file and D3DXComputeNormals on a 1024 x 1024 grid.
// Prints, for each case, our time against the platform's D3DX 9 doing the same work in the
// same run, and their ratio (ours / theirs; below 1 is faster). Each side's best of five
// rounds counts, the side that goes first alternating.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "d3dx8.h"
#include "d3dx9_mesh.h"
#include "test_support/test_window.h"

namespace {

// The counter's absolute value in seconds, with no origin taken off; only the difference between
// two calls means anything.
double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(f.QuadPart);
}

// Null is returned if the window, the runtime object or the device is missing, and main gives up
// on it.
IDirect3DDevice8* MakeDevice() {
  HWND window = dvtest::OpenTestWindow("mesh bench", 0, 0, 64, 64, WS_POPUP);
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (!d3d || !window) return nullptr;
  D3DDISPLAYMODE mode;
  d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 64;
  pp.BackBufferHeight = 64;
  // Windowed mode in Direct3D 8 requires the back buffer to have the desktop's format.
  pp.BackBufferFormat = mode.Format;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  IDirect3DDevice8* device = nullptr;
  d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
  return device;
}

// An n x n grid of vertices (position, normal, texture coordinate) over rolling ground, two
// triangles a cell, as the distant-land generator lays it out.
ID3DXMesh* Grid(IDirect3DDevice8* device, DWORD n) {
  // n has to be at least 2, or there are no cells and the texture coordinates below divide by
  // zero. For n = 225 this gives 2 * 224 * 224 = 100,352 faces and 50,625 vertices.
  const DWORD faces = 2 * (n - 1) * (n - 1), vertices = n * n;
  ID3DXMesh* mesh = nullptr;
  // 16-bit indices reach only vertex 65,535. The 225 grid fits with its 50,625 vertices; the 1024
  // grid has 1,048,576 and gets 32-bit indices.
  const DWORD options = D3DXMESH_SYSTEMMEM | (vertices > 0xFFFF ? D3DXMESH_32BIT : 0);
  if (FAILED(D3DXCreateMeshFVF(faces, vertices, options, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, device, &mesh)))
    return nullptr;
  float* v = nullptr;
  mesh->LockVertexBuffer(0, reinterpret_cast<BYTE**>(&v));
  for (DWORD i = 0; i < n; ++i)
    for (DWORD j = 0; j < n; ++j) {
      // Eight floats a vertex, in the order the FVF demands: three of position, three of normal,
      // two of texture coordinate. Changing the FVF means changing this stride and the offsets
      // below.
      float* p = v + (size_t(i) * n + j) * 8;
      p[0] = float(j), p[1] = float(i), p[2] = 8 * std::sin(float(i) * 0.05f) * std::cos(float(j) * 0.07f);
      // Normals start at zero and hold nothing useful until D3DXComputeNormals has run on the
      // mesh.
      p[3] = p[4] = p[5] = 0;
      p[6] = float(j) / float(n - 1), p[7] = float(i) / float(n - 1);
    }
  mesh->UnlockVertexBuffer();
  BYTE* ib = nullptr;
  mesh->LockIndexBuffer(0, &ib);
  size_t at = 0;
  // Comparing r + 1 with n, rather than r with n - 1, keeps the unsigned arithmetic from wrapping
  // when n is 0.
  for (DWORD r = 0; r + 1 < n; ++r)
    for (DWORD c = 0; c + 1 < n; ++c) {
      const DWORD k = r * n + c;
      // The two triangles share the diagonal from k + 1 to k + n and run along it in opposite
      // directions, so both face the same way. For n = 1024 the first cell gives 0, 1024, 1 and 1,
      // 1024, 1025.
      for (DWORD index : {k, k + n, k + 1, k + 1, k + n, k + n + 1}) {
        // The index width must follow the option the mesh was created with. at counts indices, not
        // bytes, so it serves both branches.
        if (options & D3DXMESH_32BIT) {
          reinterpret_cast<DWORD*>(ib)[at++] = index;
        } else {
          reinterpret_cast<WORD*>(ib)[at++] = WORD(index);
        }
      }
    }
  mesh->UnlockIndexBuffer();
  return mesh;
}

// Copies the mesh into plain vectors, so the D3DX 9 side can work on the same vertices and
// triangles without touching a Direct3D 8 object.
dx9mesh::MeshData DataOf(ID3DXMesh* mesh) {
  dx9mesh::MeshData d;
  d.fvf = mesh->GetFVF();
  d.numVertices = mesh->GetNumVertices();
  d.vertices.resize(size_t(d.numVertices) * D3DXGetFVFVertexSize(d.fvf));
  BYTE* p = nullptr;
  mesh->LockVertexBuffer(D3DLOCK_READONLY, &p);
  std::memcpy(d.vertices.data(), p, d.vertices.size());
  mesh->UnlockVertexBuffer();
  d.indices.resize(size_t(mesh->GetNumFaces()) * 3);
  mesh->LockIndexBuffer(D3DLOCK_READONLY, &p);
  // 16-bit indices are widened here, so the copy has one index type whatever the mesh uses.
  const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
  for (size_t i = 0; i < d.indices.size(); ++i)
    d.indices[i] = wide ? reinterpret_cast<DWORD*>(p)[i] : reinterpret_cast<WORD*>(p)[i];
  mesh->UnlockIndexBuffer();
  // One attribute per face, all zero: the whole mesh counts as a single subset.
  d.attributes.assign(mesh->GetNumFaces(), 0);
  return d;
}

// A file that can't be opened gives an empty vector, the same result as an empty file.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> bytes;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(f, nullptr));
  DWORD read = 0;
  ReadFile(f, bytes.data(), DWORD(bytes.size()), &read, nullptr);
  CloseHandle(f);
  return bytes;
}

// ours and theirs each do the work repeat times and return the total in seconds, or a negative
// number on failure. Run divides by repeat only for printing.
struct Case {
  const char* name;
  std::function<double()> ours, theirs;
  int repeat;
  double target;
};

// False means that a side failed, not that the target was missed; a missed target is printed and
// still returns true. Our side goes first in rounds 0, 2 and 4, the platform's in 1 and 3.
bool Run(const Case& c) {
  double ours = 1e30, theirs = 1e30;
  for (int round = 0; round < 5; ++round) {
    double a, b;
    if (round % 2) {
      b = c.theirs();
      a = c.ours();
    } else {
      a = c.ours();
      b = c.theirs();
    }
    if (a < 0 || b < 0) {
      std::printf("%-44s failed (ours %s, d3dx9 %s)\n", c.name, a < 0 ? "failed" : "ok", b < 0 ? "failed" : "ok");
      return false;
    }
    if (a < ours) ours = a;
    if (b < theirs) theirs = b;
  }
  const double ratio = ours / theirs;
  std::printf("%-44s ours %9.2f ms  d3dx9 %9.2f ms  ratio %.3f (target at most %.1f: %s)\n", c.name,
              ours * 1000 / c.repeat, theirs * 1000 / c.repeat, ratio, c.target, ratio <= c.target ? "met" : "NOT met");
  return true;
}

}  // namespace

int main() {
  IDirect3DDevice8* device = MakeDevice();
  if (!device || !dx9mesh::Available()) {
    std::printf("no Direct3D 8 device or no d3dx9_36\n");
    return 1;
  }
  int failures = 0;

  // 225 x 225 vertices: 100,352 triangles, written by our D3DXSaveMeshToX in binary.
  ID3DXMesh* file = Grid(device, 225);
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + "d3dx8_meshes_bench.x";
  D3DXMATERIAL material = {};
  material.MatD3D.Diffuse = {1, 1, 1, 1};
  // The order matters: the null test guards both calls, and the normals must be computed before
  // saving or the file would carry the zeros Grid wrote.
  if (!file || FAILED(D3DXComputeNormals(file, nullptr)) ||
      FAILED(D3DXSaveMeshToX(path.c_str(), file, nullptr, &material, 1, DXFILEFORMAT_BINARY))) {
    std::printf("could not write the benchmark file\n");
    return 1;
  }
  std::printf("binary .x file: %lu triangles, %lu vertices, %zu bytes\n", file->GetNumFaces(), file->GetNumVertices(),
              ReadAll(path).size());
  file->Release();
  // The file is held in memory and deleted before timing starts, so neither side's figure contains
  // disk access.
  const std::vector<uint8_t> bytes = ReadAll(path);
  DeleteFileA(path.c_str());
  const int loads = 5;
  // The lambdas capture by reference, so bytes, loads and device have to outlive this case.
  Case load{"D3DXLoadMeshFromX, 100,352-triangle binary",
            [&] {
              const double t0 = Now();
              for (int i = 0; i < loads; ++i) {
                ID3DXMesh* mesh = nullptr;
                LPD3DXBUFFER adjacency = nullptr, materials = nullptr;
                DWORD count = 0;
                // All three results are released in each pass, inside the timed span, so the time
                // covers cleanup as well as parsing.
                if (FAILED(D3DXLoadMeshFromXInMemory(bytes.data(), DWORD(bytes.size()), D3DXMESH_SYSTEMMEM, device,
                                                     &adjacency, &materials, &count, &mesh)))
                  return -1.0;
                mesh->Release();
                adjacency->Release();
                materials->Release();
              }
              return Now() - t0;
            },
            [&] { return dx9mesh::TimeLoadX(bytes, loads); }, loads, 1.0};
  failures += !Run(load);

  // 1024 x 1024 vertices, 2,093,058 triangles.
  ID3DXMesh* grid = Grid(device, 1024);
  if (!grid) {
    std::printf("could not make the grid\n");
    return 1;
  }
  // Three entries per face, one for each edge: 2,093,058 faces make 6,279,174 entries. They are
  // filled outside any timing for the normals case that takes adjacency.
  std::vector<DWORD> adjacency(grid->GetNumFaces() * 3);
  grid->GenerateAdjacency(0.0f, adjacency.data());
  // Taken before our D3DXComputeNormals writes to the grid, so the platform works from an
  // independent copy whose normals are still zero.
  const dx9mesh::MeshData data = DataOf(grid);
  // DWORD is unsigned long on Windows, a different type from uint32_t, so the vector has to be
  // copied element by element to be passed on.
  const std::vector<uint32_t> adj(adjacency.begin(), adjacency.end());
  for (bool withAdjacency : {true, false}) {
    const int repeat = 1;
    Case normals{withAdjacency ? "D3DXComputeNormals, 1024x1024 grid, adjacency" : "D3DXComputeNormals, 1024x1024 grid",
                 [&] {
                   const double t0 = Now();
                   for (int i = 0; i < repeat; ++i)
                     if (FAILED(D3DXComputeNormals(grid, withAdjacency ? adjacency.data() : nullptr))) return -1.0;
                   return Now() - t0;
                 },
                 [&] { return dx9mesh::TimeComputeNormals(data, withAdjacency ? &adj : nullptr, repeat); }, repeat,
                 1.0};
    failures += !Run(normals);
  }
  // Not a target of its own, but the distant-land generator runs it on the same grid.
  Case adjacencyCase{"GenerateAdjacency(0), 1024x1024 grid",
                     [&] {
                       const double t0 = Now();
                       // Writes over the adjacency vector that the normals cases used, so this
                       // case has to come after them; the platform's adj is a separate copy.
                       if (FAILED(grid->GenerateAdjacency(0.0f, adjacency.data()))) return -1.0;
                       return Now() - t0;
                     },
                     [&] { return dx9mesh::TimeGenerateAdjacency(data, 0.0f, 1); }, 1, 1.0};
  failures += !Run(adjacencyCase);
  grid->Release();
  device->Release();
  return failures ? 1 : 0;
}
