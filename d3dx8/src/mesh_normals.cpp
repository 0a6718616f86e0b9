// D3DXComputeNormals: works on any base mesh through its interface.
#include <new>
#include <vector>

#include "d3dx8mesh.h"
#include "d3dx8pure/mesh_fvf.h"
#include "d3dx8pure/mesh_topology.h"

HRESULT WINAPI D3DXComputeNormals(LPD3DXBASEMESH mesh, const DWORD* adjacency) {
  if (!mesh) return D3DERR_INVALIDCALL;
  d3dx8pure::FvfLayout layout;
  // Both a position and a normal are needed: the normals are computed from the first and stored in
  // the second. A negative offset is refused before it can be turned into a size_t.
  if (!d3dx8pure::DescribeFvf(mesh->GetFVF(), layout) || layout.normal < 0 || layout.position < 0)
    return D3DERR_INVALIDCALL;
  const DWORD faces = mesh->GetNumFaces(), vertices = mesh->GetNumVertices();
  BYTE* indexData = nullptr;
  HRESULT hr = mesh->LockIndexBuffer(D3DLOCK_READONLY, &indexData);
  if (FAILED(hr)) return hr;
  const d3dx8pure::IndexList indices{indexData, (mesh->GetOptions() & D3DXMESH_32BIT) != 0};
  BYTE* vertexData = nullptr;
  // The indices are used to address vertices, so they are checked against the vertex count before
  // the vertex buffer is even locked.
  if (!d3dx8pure::IndicesInRange(indices, faces, vertices)) {
    hr = D3DXERR_INVALIDDATA;
  } else {
    hr = mesh->LockVertexBuffer(0, &vertexData);
  }
  if (SUCCEEDED(hr)) {
    try {
      std::vector<uint32_t> reps;
      // With adjacency, reps holds a representative for each vertex; without it, reps stays empty
      // and a null pointer is passed instead.
      if (adjacency) {
        reps.resize(vertices);
        if (!d3dx8pure::PointRepsFromAdjacency(indices, faces, vertices, reinterpret_cast<const uint32_t*>(adjacency),
                                               reps.data()))
          hr = D3DERR_INVALIDCALL;
      }
      if (SUCCEEDED(hr))
        d3dx8pure::ComputeVertexNormals(vertexData, layout.size, vertices, size_t(layout.normal), indices, faces,
                                        adjacency ? reps.data() : nullptr);
    } catch (const std::bad_alloc&) {
      hr = E_OUTOFMEMORY;
    }
    // Reached only when the vertex lock succeeded, even if the work after it failed. The index
    // buffer was locked earlier and is unlocked on both paths.
    mesh->UnlockVertexBuffer();
  }
  mesh->UnlockIndexBuffer();
  return hr;
}
