/*
 * Implements a reference-counted mesh over a Direct3D 8 vertex buffer, an index buffer and an
 * in-memory attribute id per face. Create builds it, the lock pairs expose its data, and
 * DrawSubset draws the faces of one id. Drawing takes its face ranges from table_ or, when that is
 * empty, from runs_, which is rebuilt on demand while runsStale_ is set. A lock of indices or
 * attributes without D3DLOCK_READONLY is remembered, and the matching unlock then calls
 * RefreshAttributeTable. Code that changes either one directly has to keep the table right itself.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "mesh.h"

namespace d3dx8 {

using d3dx8pure::AttributeRange;
using d3dx8pure::IndexList;

// System memory is tested first, so it wins if both bits are set; with neither, the buffer goes to
// the default pool.
D3DPOOL MeshPool(DWORD options, bool vertexBuffer) {
  const DWORD system = vertexBuffer ? D3DXMESH_VB_SYSTEMMEM : D3DXMESH_IB_SYSTEMMEM;
  const DWORD managed = vertexBuffer ? D3DXMESH_VB_MANAGED : D3DXMESH_IB_MANAGED;
  if (options & system) return D3DPOOL_SYSTEMMEM;
  if (options & managed) return D3DPOOL_MANAGED;
  return D3DPOOL_DEFAULT;
}

// Write-only, dynamic and software processing are chosen separately for the two buffers, while the
// last four options apply to both.
DWORD MeshUsage(DWORD options, bool vertexBuffer) {
  DWORD usage = 0;
  if (options & (vertexBuffer ? D3DXMESH_VB_WRITEONLY : D3DXMESH_IB_WRITEONLY)) usage |= D3DUSAGE_WRITEONLY;
  if (options & (vertexBuffer ? D3DXMESH_VB_DYNAMIC : D3DXMESH_IB_DYNAMIC)) usage |= D3DUSAGE_DYNAMIC;
  if (options & (vertexBuffer ? D3DXMESH_VB_SOFTWAREPROCESSING : D3DXMESH_IB_SOFTWAREPROCESSING))
    usage |= D3DUSAGE_SOFTWAREPROCESSING;
  if (options & D3DXMESH_DONOTCLIP) usage |= D3DUSAGE_DONOTCLIP;
  if (options & D3DXMESH_POINTS) usage |= D3DUSAGE_POINTS;
  if (options & D3DXMESH_RTPATCHES) usage |= D3DUSAGE_RTPATCHES;
  if (options & D3DXMESH_NPATCHES) usage |= D3DUSAGE_NPATCHES;
  return usage;
}

// Create has already validated fvf, so the result of DescribeFvf is not checked here. The buffers
// are made afterwards, by Create.
Mesh::Mesh(DWORD numFaces, DWORD numVertices, DWORD options, DWORD fvf, IDirect3DDevice8* device)
    : device_(device), numFaces_(numFaces), numVertices_(numVertices), options_(options), fvf_(fvf) {
  device_->AddRef();
  d3dx8pure::DescribeFvf(fvf, layout_);
}

// Create also releases a mesh whose buffers were not both made, hence the null checks.
Mesh::~Mesh() {
  if (vertexBuffer_) vertexBuffer_->Release();
  if (indexBuffer_) indexBuffer_->Release();
  device_->Release();
}

HRESULT Mesh::Create(DWORD numFaces, DWORD numVertices, DWORD options, DWORD fvf, IDirect3DDevice8* device,
                     Mesh** out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  d3dx8pure::FvfLayout layout;
  if (!device || numFaces == 0 || numVertices == 0 || !d3dx8pure::DescribeFvf(fvf, layout) || layout.size == 0)
    return D3DERR_INVALIDCALL;
  const bool wide = (options & D3DXMESH_32BIT) != 0;
  // A 16-bit index reaches 0 to 65535, so 65536 vertices is the most that a mesh without
  // D3DXMESH_32BIT can have.
  if (!wide && numVertices > 0x10000) return D3DERR_INVALIDCALL;
  // Buffer sizes are UINTs.
  const uint64_t vertexBytes = uint64_t(numVertices) * layout.size;
  // The product is taken in 64 bits because it can pass 32: 800 million faces with 16-bit indices
  // need 4.8 billion bytes, which would wrap to about 505 million and slip through the limit
  // below.
  const uint64_t indexBytes = uint64_t(numFaces) * 3 * (wide ? 4 : 2);
  if (vertexBytes > 0x7FFFFFFF || indexBytes > 0x7FFFFFFF) return E_OUTOFMEMORY;
  Mesh* mesh = new (std::nothrow) Mesh(numFaces, numVertices, options, fvf, device);
  if (!mesh) return E_OUTOFMEMORY;
  HRESULT hr = device->CreateVertexBuffer(UINT(vertexBytes), MeshUsage(options, true), fvf, MeshPool(options, true),
                                          &mesh->vertexBuffer_);
  if (SUCCEEDED(hr))
    hr = device->CreateIndexBuffer(UINT(indexBytes), MeshUsage(options, false),
                                   wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16, MeshPool(options, false),
                                   &mesh->indexBuffer_);
  if (SUCCEEDED(hr)) {
    try {
      // Every face starts with attribute 0, so a new mesh is a single subset until ids are
      // written.
      mesh->attributes_.assign(numFaces, 0);
    } catch (const std::bad_alloc&) {
      hr = E_OUTOFMEMORY;
    }
  }
  if (FAILED(hr)) {
    mesh->Release();
    return hr;
  }
  *out = mesh;
  return D3D_OK;
}

HRESULT Mesh::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_ID3DXBaseMesh) || IsEqualGUID(riid, IID_ID3DXMesh)) {
    AddRef();
    *out = static_cast<ID3DXMesh*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG Mesh::AddRef() { return ++refs_; }

// The count is kept in a local because refs_ no longer exists once the object has deleted itself.
ULONG Mesh::Release() {
  const ULONG n = --refs_;
  if (n == 0) delete this;
  return n;
}

// Gives the indices as 32-bit values whatever the buffer's own width, three per face. It locks
// indexBuffer_ directly rather than through LockIndexBuffer, so it can be called from
// RefreshAttributeTable without marking the indices as written.
HRESULT Mesh::ReadIndices(std::vector<uint32_t>& out) {
  BYTE* data = nullptr;
  HRESULT hr = indexBuffer_->Lock(0, 0, &data, D3DLOCK_READONLY);
  if (FAILED(hr)) return hr;
  try {
    out.resize(size_t(numFaces_) * 3);
  } catch (const std::bad_alloc&) {
    indexBuffer_->Unlock();
    return E_OUTOFMEMORY;
  }
  const IndexList list{data, wideIndices()};
  for (size_t i = 0; i < out.size(); ++i) out[i] = list.at(i);
  indexBuffer_->Unlock();
  return D3D_OK;
}

// Stores 32-bit indices in the mesh's own width; an index below the 65536-vertex limit of a 16-bit
// mesh fits in a WORD. This does not touch the attribute table, so the caller must set or refresh
// it.
HRESULT Mesh::WriteIndices(const std::vector<uint32_t>& indices) {
  BYTE* data = nullptr;
  HRESULT hr = indexBuffer_->Lock(0, 0, &data, 0);
  if (FAILED(hr)) return hr;
  if (wideIndices()) {
    std::memcpy(data, indices.data(), indices.size() * 4);
  } else {
    uint16_t* out = reinterpret_cast<uint16_t*>(data);
    for (size_t i = 0; i < indices.size(); ++i) out[i] = uint16_t(indices[i]);
  }
  indexBuffer_->Unlock();
  return D3D_OK;
}

// Brings the drawing data up to date after indices or attributes changed. The cached runs are
// marked stale, and each table entry keeps its faces but gets a new vertex range. If an entry no
// longer describes a single run of its own id, the whole table is dropped and DrawSubset falls
// back to runs_. An empty table stays empty.
void Mesh::RefreshAttributeTable() {
  runsStale_ = true;
  if (table_.empty()) return;
  std::vector<uint32_t> indices;
  if (FAILED(ReadIndices(indices))) {
    table_.clear();
    return;
  }
  std::vector<AttributeRange> fresh;
  for (const AttributeRange& r : table_) {
    if (r.faceCount == 0) continue;
    // Only this entry's faces are passed in, so the run's own faceStart would count from the start
    // of the slice; r.faceStart is kept instead.
    std::vector<AttributeRange> runs =
        d3dx8pure::AttributeRuns(attributes_.data() + r.faceStart,
                                 IndexList{indices.data() + size_t(r.faceStart) * 3, true}, r.faceCount);
    // If a range of four faces with id 0 now holds 0, 0, 5, 0, it breaks into three runs and the
    // table cannot stand. A range changed as a whole to another id is one run, but under the wrong
    // id.
    if (runs.size() != 1 || runs[0].attribId != r.attribId) {
      table_.clear();
      return;
    }
    fresh.push_back({r.attribId, r.faceStart, r.faceCount, runs[0].vertexStart, runs[0].vertexCount});
  }
  table_ = std::move(fresh);
}

// Draws each range that carries attribId, which may be several when the faces are not sorted. An
// id without faces draws nothing and still succeeds. The vertex shader, stream 0 and the indices
// stay set on the device afterwards.
HRESULT Mesh::DrawSubset(DWORD attribId) {
  const std::vector<AttributeRange>* ranges = &table_;
  if (table_.empty()) {
    if (runsStale_) {
      std::vector<uint32_t> indices;
      HRESULT hr = ReadIndices(indices);
      if (FAILED(hr)) return hr;
      runs_ = d3dx8pure::AttributeRuns(attributes_.data(), IndexList{indices.data(), true}, numFaces_);
      runsStale_ = false;
    }
    ranges = &runs_;
  }
  HRESULT hr = device_->SetVertexShader(fvf_);
  if (SUCCEEDED(hr)) hr = device_->SetStreamSource(0, vertexBuffer_, layout_.size);
  if (SUCCEEDED(hr)) hr = device_->SetIndices(indexBuffer_, 0);
  for (const AttributeRange& r : *ranges) {
    if (FAILED(hr)) break;
    if (r.attribId != attribId || r.faceCount == 0) continue;
    // Ranges count faces, while the device wants a first index: a range that starts at face 10
    // starts at index 30.
    hr = device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, r.vertexStart, r.vertexCount, r.faceStart * 3,
                                       r.faceCount);
  }
  return hr;
}

HRESULT Mesh::GetDeclaration(DWORD declaration[MAX_FVF_DECL_SIZE]) {
  return D3DXDeclaratorFromFVF(fvf_, declaration);
}

HRESULT Mesh::GetDevice(LPDIRECT3DDEVICE8* device) {
  if (!device) return D3DERR_INVALIDCALL;
  // The caller receives a reference of its own and must release it; the two buffer getters below
  // work the same way.
  device_->AddRef();
  *device = device_;
  return D3D_OK;
}

// Makes a new mesh with the same faces, in another format, index width or pool if asked. The
// indices pass through 32-bit values, so source and clone may differ in width.
HRESULT Mesh::CloneMeshFVF(DWORD options, DWORD fvf, LPDIRECT3DDEVICE8 device, LPD3DXMESH* cloneMesh) {
  if (!cloneMesh) return D3DERR_INVALIDCALL;
  *cloneMesh = nullptr;
  if (!device) return D3DERR_INVALIDCALL;
  // Sharing needs the same format and the same device. Otherwise the request is not an error: the
  // vertices are copied.
  const bool shareVertices = (options & D3DXMESH_VB_SHARE) && fvf == fvf_ && device == device_;
  std::vector<uint32_t> indices;
  HRESULT hr = ReadIndices(indices);
  if (FAILED(hr)) return hr;
  Mesh* clone = nullptr;
  hr = Create(numFaces_, numVertices_, options & ~DWORD(D3DXMESH_VB_SHARE), fvf, device, &clone);
  if (FAILED(hr)) return hr;
  if (shareVertices) {
    // Create has already given the clone a vertex buffer of its own, which is released before the
    // shared one takes its place. D3DXMESH_VB_SHARE is recorded only here, where sharing really
    // happens, because OptimizeInplace relies on it.
    clone->vertexBuffer_->Release();
    clone->vertexBuffer_ = vertexBuffer_;
    vertexBuffer_->AddRef();
    clone->options_ |= D3DXMESH_VB_SHARE;
  } else {
    BYTE* from = nullptr;
    BYTE* to = nullptr;
    hr = vertexBuffer_->Lock(0, 0, &from, D3DLOCK_READONLY);
    if (SUCCEEDED(hr)) {
      hr = clone->vertexBuffer_->Lock(0, 0, &to, 0);
      if (SUCCEEDED(hr)) {
        d3dx8pure::ConvertVertices(from, layout_, to, clone->layout_, numVertices_);
        clone->vertexBuffer_->Unlock();
      }
      vertexBuffer_->Unlock();
    }
  }
  if (SUCCEEDED(hr)) hr = clone->WriteIndices(indices);
  if (FAILED(hr)) {
    clone->Release();
    return hr;
  }
  // Face order and index values are the same in the clone, so the ids and the table can be copied
  // unchanged.
  clone->attributes_ = attributes_;
  clone->table_ = table_;
  *cloneMesh = clone;
  return D3D_OK;
}

HRESULT Mesh::CloneMesh(DWORD options, const DWORD* declaration, LPDIRECT3DDEVICE8 device, LPD3DXMESH* cloneMesh) {
  DWORD fvf = 0;
  if (cloneMesh) *cloneMesh = nullptr;
  HRESULT hr = D3DXFVFFromDeclarator(declaration, &fvf);
  if (FAILED(hr)) return hr;
  return CloneMeshFVF(options, fvf, device, cloneMesh);
}

HRESULT Mesh::GetVertexBuffer(LPDIRECT3DVERTEXBUFFER8* vertexBuffer) {
  if (!vertexBuffer) return D3DERR_INVALIDCALL;
  vertexBuffer_->AddRef();
  *vertexBuffer = vertexBuffer_;
  return D3D_OK;
}

HRESULT Mesh::GetIndexBuffer(LPDIRECT3DINDEXBUFFER8* indexBuffer) {
  if (!indexBuffer) return D3DERR_INVALIDCALL;
  indexBuffer_->AddRef();
  *indexBuffer = indexBuffer_;
  return D3D_OK;
}

HRESULT Mesh::LockVertexBuffer(DWORD flags, BYTE** data) {
  if (!data) return D3DERR_INVALIDCALL;
  return vertexBuffer_->Lock(0, 0, data, flags);
}

HRESULT Mesh::UnlockVertexBuffer() { return vertexBuffer_->Unlock(); }

HRESULT Mesh::LockIndexBuffer(DWORD flags, BYTE** data) {
  if (!data) return D3DERR_INVALIDCALL;
  HRESULT hr = indexBuffer_->Lock(0, 0, data, flags);
  // Marked only after a successful lock, since a failed one has no matching unlock to clear the
  // flag.
  if (SUCCEEDED(hr) && !(flags & D3DLOCK_READONLY)) indicesWritten_ = true;
  return hr;
}

HRESULT Mesh::UnlockIndexBuffer() {
  HRESULT hr = indexBuffer_->Unlock();
  if (SUCCEEDED(hr) && indicesWritten_) {
    indicesWritten_ = false;
    // RefreshAttributeTable locks the index buffer again to read it, so it runs after the unlock.
    RefreshAttributeTable();
  }
  return hr;
}

// Call it with a null attribTable to learn the number of entries, then with an array that has room
// for them all. The size argument is only written, not read as a capacity.
HRESULT Mesh::GetAttributeTable(D3DXATTRIBUTERANGE* attribTable, DWORD* attribTableSize) {
  if (attribTableSize) *attribTableSize = DWORD(table_.size());
  if (attribTable) {
    for (size_t i = 0; i < table_.size(); ++i) {
      const AttributeRange& r = table_[i];
      attribTable[i] = {r.attribId, r.faceStart, r.faceCount, r.vertexStart, r.vertexCount};
    }
  }
  return D3D_OK;
}

HRESULT Mesh::ConvertPointRepsToAdjacency(const DWORD* pointReps, DWORD* adjacency) {
  if (!adjacency) return D3DERR_INVALIDCALL;
  std::vector<uint32_t> indices;
  HRESULT hr = ReadIndices(indices);
  if (FAILED(hr)) return hr;
  const IndexList list{indices.data(), true};
  if (!d3dx8pure::IndicesInRange(list, numFaces_, numVertices_)) return D3DERR_INVALIDCALL;
  try {
    return d3dx8pure::AdjacencyFromPointReps(list, numFaces_, numVertices_,
                                             reinterpret_cast<const uint32_t*>(pointReps),
                                             reinterpret_cast<uint32_t*>(adjacency))
               ? D3D_OK
               : D3DERR_INVALIDCALL;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT Mesh::ConvertAdjacencyToPointReps(const DWORD* adjacency, DWORD* pointReps) {
  if (!pointReps) return D3DERR_INVALIDCALL;
  std::vector<uint32_t> indices;
  HRESULT hr = ReadIndices(indices);
  if (FAILED(hr)) return hr;
  const IndexList list{indices.data(), true};
  if (!d3dx8pure::IndicesInRange(list, numFaces_, numVertices_)) return D3DERR_INVALIDCALL;
  // Without adjacency no vertices are joined, so each one represents itself.
  if (!adjacency) {
    for (DWORD v = 0; v < numVertices_; ++v) pointReps[v] = v;
    return D3D_OK;
  }
  return d3dx8pure::PointRepsFromAdjacency(list, numFaces_, numVertices_, reinterpret_cast<const uint32_t*>(adjacency),
                                           reinterpret_cast<uint32_t*>(pointReps))
             ? D3D_OK
             : D3DERR_INVALIDCALL;
}

// Works in two steps: vertices are matched by position using epsilon, which gives one
// representative each, and these are then turned into face neighbours. The vertex lock is released
// before the second step, which needs only the indices.
HRESULT Mesh::GenerateAdjacency(FLOAT epsilon, DWORD* adjacency) {
  if (!adjacency || layout_.position < 0) return D3DERR_INVALIDCALL;
  std::vector<uint32_t> reps;
  try {
    reps.resize(numVertices_);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  BYTE* vertices = nullptr;
  HRESULT hr = vertexBuffer_->Lock(0, 0, &vertices, D3DLOCK_READONLY);
  if (FAILED(hr)) return hr;
  try {
    d3dx8pure::PointRepsFromPositions(d3dx8pure::PositionList{vertices, layout_.size}, numVertices_, epsilon,
                                      reps.data());
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  }
  vertexBuffer_->Unlock();
  if (FAILED(hr)) return hr;
  return ConvertPointRepsToAdjacency(reinterpret_cast<const DWORD*>(reps.data()), adjacency);
}

// The ids live in ordinary memory, so locking just hands out a pointer. It does not outlast a call
// such as OptimizeInplace, which replaces the array.
HRESULT Mesh::LockAttributeBuffer(DWORD flags, DWORD** data) {
  if (!data) return D3DERR_INVALIDCALL;
  *data = reinterpret_cast<DWORD*>(attributes_.data());
  if (!(flags & D3DLOCK_READONLY)) attributesWritten_ = true;
  return D3D_OK;
}

HRESULT Mesh::UnlockAttributeBuffer() {
  if (attributesWritten_) {
    attributesWritten_ = false;
    RefreshAttributeTable();
  }
  return D3D_OK;
}

}  // namespace d3dx8
