// Reordering a mesh: faces sorted by attribute so each subset is one draw, and vertices
// renumbered by first use (or dropped when unused). Orders tuned for a vertex cache or for
// strips are not made: the attribute order is a valid result for those requests too.
#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>

#include "mesh.h"

namespace d3dx8 {

namespace {

constexpr DWORD kSortFlags = D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE | D3DXMESHOPT_STRIPREORDER;
constexpr DWORD kOptimizeFlags = kSortFlags | D3DXMESHOPT_COMPACT | D3DXMESHOPT_IGNOREVERTS | D3DXMESHOPT_DONOTSPLIT;

}  // namespace

// Works out the new face and vertex order in local arrays first, then writes the vertices, the
// indices and last the attributes and table. Arguments and indices that are refused are caught
// before the buffers are touched.
HRESULT Mesh::OptimizeInplace(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut, DWORD* faceRemap,
                              LPD3DXBUFFER* vertexRemap) {
  if (vertexRemap) *vertexRemap = nullptr;
  if ((flags & ~(kOptimizeFlags | D3DXMESHOPT_SHAREVB)) || (adjacencyOut && !adjacencyIn)) return D3DERR_INVALIDCALL;
  const bool sort = (flags & kSortFlags) != 0;
  // A sort moves vertices too unless D3DXMESHOPT_IGNOREVERTS is given, and that flag also
  // overrides D3DXMESHOPT_COMPACT.
  const bool moveVertices = (sort || (flags & D3DXMESHOPT_COMPACT)) && !(flags & D3DXMESHOPT_IGNOREVERTS);
  try {
    std::vector<uint32_t> indices;
    HRESULT hr = ReadIndices(indices);
    if (FAILED(hr)) return hr;
    if (!d3dx8pure::IndicesInRange(d3dx8pure::IndexList{indices.data(), true}, numFaces_, numVertices_))
      return D3DXERR_INVALIDDATA;

    std::vector<uint32_t> order(numFaces_);
    if (sort) {
      order = d3dx8pure::AttributeSortOrder(attributes_.data(), numFaces_);
    } else {
      std::iota(order.begin(), order.end(), 0u);
    }
    // order maps new face to old, and newFaceOf is its inverse, needed to renumber neighbours. An
    // order of {1, 2, 0} gives newFaceOf {2, 0, 1}.
    std::vector<uint32_t> newFaceOf(numFaces_);
    for (uint32_t f = 0; f < numFaces_; ++f) newFaceOf[order[f]] = f;

    // Vertices by first use in the new face order; the unused ones follow unless dropped.
    std::vector<uint32_t> newVertexOf(numVertices_, d3dx8pure::kNoFace);
    std::vector<uint32_t> oldVertexOf;
    oldVertexOf.reserve(numVertices_);
    if (moveVertices) {
      // If the first face uses vertices 5, 2, 7, these become 0, 1, 2 and oldVertexOf starts {5,
      // 2, 7}. kNoFace serves here as the mark for a vertex not met yet.
      for (uint32_t f : order)
        for (int c = 0; c < 3; ++c) {
          const uint32_t v = indices[size_t(f) * 3 + c];
          if (newVertexOf[v] == d3dx8pure::kNoFace) {
            newVertexOf[v] = uint32_t(oldVertexOf.size());
            oldVertexOf.push_back(v);
          }
        }
      if (!(flags & D3DXMESHOPT_COMPACT))
        for (uint32_t v = 0; v < numVertices_; ++v)
          if (newVertexOf[v] == d3dx8pure::kNoFace) {
            newVertexOf[v] = uint32_t(oldVertexOf.size());
            oldVertexOf.push_back(v);
          }
    } else {
      oldVertexOf.resize(numVertices_);
      std::iota(oldVertexOf.begin(), oldVertexOf.end(), 0u);
      newVertexOf = oldVertexOf;
    }
    const uint32_t newVertexCount = uint32_t(oldVertexOf.size());
    if (newVertexCount == 0) return D3DXERR_INVALIDDATA;
    // When every vertex keeps its place, the vertex buffer is left alone, which also lets a mesh
    // with shared vertices be reordered by face.
    bool verticesChange = newVertexCount != numVertices_;
    for (uint32_t v = 0; v < newVertexCount && !verticesChange; ++v) verticesChange = oldVertexOf[v] != v;
    // CloneMeshFVF sets this option when another mesh draws from the same buffer; moving vertices
    // here would scramble that mesh. The refusal comes before any write.
    if (verticesChange && (options_ & D3DXMESH_VB_SHARE)) return D3DERR_INVALIDCALL;

    std::vector<uint32_t> newIndices(indices.size());
    std::vector<uint32_t> newAttributes(numFaces_);
    for (uint32_t f = 0; f < numFaces_; ++f) {
      newAttributes[f] = attributes_[order[f]];
      for (int c = 0; c < 3; ++c) newIndices[size_t(f) * 3 + c] = newVertexOf[indices[size_t(order[f]) * 3 + c]];
    }

    if (verticesChange) {
      // The old vertices are copied out first, because the reordered ones may go into the same
      // buffer and would overwrite some that are still to be read.
      std::vector<BYTE> old(size_t(numVertices_) * layout_.size);
      BYTE* data = nullptr;
      hr = vertexBuffer_->Lock(0, 0, &data, D3DLOCK_READONLY);
      if (FAILED(hr)) return hr;
      std::memcpy(old.data(), data, old.size());
      vertexBuffer_->Unlock();
      IDirect3DVertexBuffer8* target = vertexBuffer_;
      // Only a smaller vertex count needs a new buffer. It replaces the old one once it is filled,
      // so a failed creation or lock leaves the mesh with its old vertices.
      if (newVertexCount != numVertices_) {
        hr = device_->CreateVertexBuffer(newVertexCount * layout_.size, MeshUsage(options_, true), fvf_,
                                         MeshPool(options_, true), &target);
        if (FAILED(hr)) return hr;
      }
      hr = target->Lock(0, 0, &data, 0);
      if (FAILED(hr)) {
        if (target != vertexBuffer_) target->Release();
        return hr;
      }
      for (uint32_t v = 0; v < newVertexCount; ++v)
        std::memcpy(data + size_t(v) * layout_.size, old.data() + size_t(oldVertexOf[v]) * layout_.size, layout_.size);
      target->Unlock();
      if (target != vertexBuffer_) {
        vertexBuffer_->Release();
        vertexBuffer_ = target;
        numVertices_ = newVertexCount;
      }
    }
    hr = WriteIndices(newIndices);
    if (FAILED(hr)) return hr;

    if (adjacencyOut) {
      // The input is copied so that adjacencyOut may be the same array as adjacencyIn.
      const std::vector<DWORD> in(adjacencyIn, adjacencyIn + size_t(numFaces_) * 3);
      for (uint32_t f = 0; f < numFaces_; ++f)
        for (int e = 0; e < 3; ++e) {
          const DWORD n = in[size_t(order[f]) * 3 + e];
          // Both the row and the neighbour's number change: with newFaceOf {2, 0, 1}, neighbour 0
          // becomes 2. A value outside the mesh, such as 0xFFFFFFFF, means no neighbour and
          // becomes kNoFace.
          adjacencyOut[size_t(f) * 3 + e] = n < numFaces_ ? newFaceOf[n] : d3dx8pure::kNoFace;
        }
    }
    // Both remaps are indexed by the new number and give the old one.
    if (faceRemap) std::copy(order.begin(), order.end(), faceRemap);
    if (vertexRemap) {
      hr = D3DXCreateBuffer(newVertexCount * 4, vertexRemap);
      if (SUCCEEDED(hr)) std::memcpy((*vertexRemap)->GetBufferPointer(), oldVertexOf.data(), newVertexCount * 4);
    }
    attributes_ = std::move(newAttributes);
    runsStale_ = true;
    if (sort) {
      table_ = d3dx8pure::AttributeRuns(attributes_.data(), d3dx8pure::IndexList{newIndices.data(), true}, numFaces_);
    } else {
      // The faces kept their order, but compacting may have renumbered vertices, so an existing
      // table needs new vertex ranges.
      RefreshAttributeTable();
    }
    return D3D_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT Mesh::Optimize(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut, DWORD* faceRemap,
                       LPD3DXBUFFER* vertexRemap, LPD3DXMESH* optMesh) {
  if (vertexRemap) *vertexRemap = nullptr;
  if (!optMesh) return D3DERR_INVALIDCALL;
  *optMesh = nullptr;
  // The low bits are the new mesh's options, the high ones say how to reorder it.
  const DWORD meshOptions = flags & ~kOptimizeFlags;
  LPD3DXMESH copy = nullptr;
  HRESULT hr = CloneMeshFVF(meshOptions, fvf_, device_, &copy);
  if (FAILED(hr)) return hr;
  // The reordering is done on the clone, so this mesh keeps its own order. If the clone shares its
  // vertex buffer, the call fails when vertices would have to move.
  hr = copy->OptimizeInplace(flags & kOptimizeFlags, adjacencyIn, adjacencyOut, faceRemap, vertexRemap);
  if (FAILED(hr)) {
    copy->Release();
    return hr;
  }
  *optMesh = copy;
  return D3D_OK;
}

}  // namespace d3dx8
