// The world mesh from the settings program's grid of heights, with normals from its
// adjacency, written as the renderer's world mesh file.
#include <cstdio>
#include <vector>

#include "core/build_variant.h"
#include "graphics/graphics_state.h"
#include "tools/d3d8/generation_state.h"
#include "tools/d3d8/generation_texts.h"
#include "tools/d3d8/world_mesh_layout.h"

namespace {

// Releases the mesh on every way out of Vyr_DL_CreateMesh, the early failures included. It must
// not be copied, since both copies would release the same mesh.
struct MeshRef {
  ID3DXMesh* mesh = nullptr;
  ~MeshRef() {
    if (mesh) mesh->Release();
  }
};

// Writes two 32-bit counts, vertices then triangles, followed by the vertex array and the index
// array with nothing between them. Both buffers stay locked until the file is closed, because
// fwrite reads straight from them.
bool WriteWorldFile(ID3DXMesh* mesh, const WorldMeshCounts& counts) {
  BYTE* vertices = nullptr;
  BYTE* indices = nullptr;
  if (FAILED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertices))) return false;
  if (FAILED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &indices))) {
    mesh->UnlockVertexBuffer();
    return false;
  }
  bool ok = false;
  if (FILE* f = std::fopen(gentext::kWorldMeshFile, "wb")) {
    const uint32_t header[2] = {counts.vertices, counts.triangles};
    // Three indices per triangle: 100 triangles take 600 bytes with 16-bit indices and 1200 with
    // 32-bit ones.
    const size_t indexBytes = size_t(counts.triangles) * 3 * (counts.wideIndices ? 4 : 2);
    ok = std::fwrite(header, sizeof(header), 1, f) == 1 &&
         std::fwrite(vertices, sizeof(DistantVertex), counts.vertices, f) == counts.vertices &&
         std::fwrite(indices, 1, indexBytes, f) == indexBytes;
    // fclose stands first so the file is closed even after a failed write. Its result counts too,
    // as buffered data may fail to reach the disk only at this point.
    ok = std::fclose(f) == 0 && ok;
  }
  mesh->UnlockIndexBuffer();
  mesh->UnlockVertexBuffer();
  return ok;
}

}  // namespace

// The steps depend on each other: adjacency needs finished vertices and indices, normals need the
// adjacency, and the file comes last so that it contains the normals.
extern "C" BYTE WINAPI Vyr_DL_CreateMesh(const int32_t* heights, int32_t meshSize, int32_t origin, int32_t spacing) {
  if (kReducedBuild) return GenerationNotInThisBuild();
  // Sizes whose counts would not fit the buffers fail as the mesh creation would.
  if (!realDevice || !heights || !WorldMeshSizeValid(meshSize)) {
    return FailGeneration(gentext::kCreateMesh, D3DERR_INVALIDCALL);
  }
  const uint32_t n = static_cast<uint32_t>(meshSize);
  const WorldMeshCounts counts = CountWorldMesh(n);
  MeshRef ref;
  // System memory is enough, as the mesh is only computed and saved here, never drawn. The
  // wideIndices flag also steers FillWorldIndices and the byte count in WriteWorldFile; the three
  // have to agree.
  HRESULT hr = D3DXCreateMeshFVF(counts.triangles, counts.vertices,
                                 D3DXMESH_SYSTEMMEM | (counts.wideIndices ? D3DXMESH_32BIT : 0), kDistantVertexFvf,
                                 realDevice, &ref.mesh);
  if (FAILED(hr)) return FailGeneration(gentext::kCreateMesh, hr);
  BYTE* bytes = nullptr;
  hr = ref.mesh->LockVertexBuffer(0, &bytes);
  if (FAILED(hr)) return FailGeneration(gentext::kLockMeshVertices, hr);
  FillWorldVertices(heights, n, origin, spacing, reinterpret_cast<DistantVertex*>(bytes));
  ref.mesh->UnlockVertexBuffer();
  hr = ref.mesh->LockIndexBuffer(0, &bytes);
  if (FAILED(hr)) return FailGeneration(gentext::kLockMeshIndices, hr);
  FillWorldIndices(n, counts.wideIndices, bytes);
  ref.mesh->UnlockIndexBuffer();
  // GenerateAdjacency writes one entry per triangle edge, so three for each triangle.
  std::vector<DWORD> adjacency(size_t(counts.triangles) * 3);
  // With a tolerance of 0 only vertices at exactly equal positions count as the same point.
  hr = ref.mesh->GenerateAdjacency(0.0f, adjacency.data());
  if (FAILED(hr)) return FailGeneration(gentext::kAdjacency, hr);
  hr = D3DXComputeNormals(ref.mesh, adjacency.data());
  if (FAILED(hr)) return FailGeneration(gentext::kNormals, hr);
  // A world mesh that did not reach the disk is a failed run, not a finished one.
  if (!WriteWorldFile(ref.mesh, counts)) return FailGeneration(gentext::kWriteWorldMesh, E_FAIL);
  return 0;
}
