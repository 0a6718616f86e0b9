#pragma once
// The ID3DXMesh object: a vertex and an index buffer of the device, the attribute of each
// face in memory, and the attribute table that a sort or a load leaves.
#include <vector>

#include "d3dx8mesh.h"
#include "d3dx8pure/mesh_fvf.h"
#include "d3dx8pure/mesh_topology.h"

namespace d3dx8 {

class Mesh final : public ID3DXMesh {
 public:
  // D3DERR_INVALIDCALL for no faces or vertices, an invalid format, or more vertices than
  // 16-bit indices reach.
  static HRESULT Create(DWORD numFaces, DWORD numVertices, DWORD options, DWORD fvf, IDirect3DDevice8* device,
                        Mesh** out);

  // Replaces the attribute table (the loader's and the sort's result).
  void SetAttributeTable(std::vector<d3dx8pure::AttributeRange> table) { table_ = std::move(table); }
  const d3dx8pure::FvfLayout& layout() const { return layout_; }
  const std::vector<uint32_t>& attributes() const { return attributes_; }
  std::vector<uint32_t>& attributes() { return attributes_; }
  bool wideIndices() const { return (options_ & D3DXMESH_32BIT) != 0; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE DrawSubset(DWORD attribId) override;
  DWORD STDMETHODCALLTYPE GetNumFaces() override { return numFaces_; }
  DWORD STDMETHODCALLTYPE GetNumVertices() override { return numVertices_; }
  DWORD STDMETHODCALLTYPE GetFVF() override { return fvf_; }
  HRESULT STDMETHODCALLTYPE GetDeclaration(DWORD declaration[MAX_FVF_DECL_SIZE]) override;
  DWORD STDMETHODCALLTYPE GetOptions() override { return options_; }
  HRESULT STDMETHODCALLTYPE GetDevice(LPDIRECT3DDEVICE8* device) override;
  HRESULT STDMETHODCALLTYPE CloneMeshFVF(DWORD options, DWORD fvf, LPDIRECT3DDEVICE8 device,
                                         LPD3DXMESH* cloneMesh) override;
  HRESULT STDMETHODCALLTYPE CloneMesh(DWORD options, const DWORD* declaration, LPDIRECT3DDEVICE8 device,
                                      LPD3DXMESH* cloneMesh) override;
  HRESULT STDMETHODCALLTYPE GetVertexBuffer(LPDIRECT3DVERTEXBUFFER8* vertexBuffer) override;
  HRESULT STDMETHODCALLTYPE GetIndexBuffer(LPDIRECT3DINDEXBUFFER8* indexBuffer) override;
  HRESULT STDMETHODCALLTYPE LockVertexBuffer(DWORD flags, BYTE** data) override;
  HRESULT STDMETHODCALLTYPE UnlockVertexBuffer() override;
  HRESULT STDMETHODCALLTYPE LockIndexBuffer(DWORD flags, BYTE** data) override;
  HRESULT STDMETHODCALLTYPE UnlockIndexBuffer() override;
  HRESULT STDMETHODCALLTYPE GetAttributeTable(D3DXATTRIBUTERANGE* attribTable, DWORD* attribTableSize) override;
  HRESULT STDMETHODCALLTYPE ConvertPointRepsToAdjacency(const DWORD* pointReps, DWORD* adjacency) override;
  HRESULT STDMETHODCALLTYPE ConvertAdjacencyToPointReps(const DWORD* adjacency, DWORD* pointReps) override;
  HRESULT STDMETHODCALLTYPE GenerateAdjacency(FLOAT epsilon, DWORD* adjacency) override;

  HRESULT STDMETHODCALLTYPE LockAttributeBuffer(DWORD flags, DWORD** data) override;
  HRESULT STDMETHODCALLTYPE UnlockAttributeBuffer() override;
  HRESULT STDMETHODCALLTYPE Optimize(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut, DWORD* faceRemap,
                                     LPD3DXBUFFER* vertexRemap, LPD3DXMESH* optMesh) override;
  HRESULT STDMETHODCALLTYPE OptimizeInplace(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut,
                                            DWORD* faceRemap, LPD3DXBUFFER* vertexRemap) override;

 private:
  Mesh(DWORD numFaces, DWORD numVertices, DWORD options, DWORD fvf, IDirect3DDevice8* device);
  ~Mesh();
  // The indices as 32-bit values, read through a read-only lock.
  HRESULT ReadIndices(std::vector<uint32_t>& out);
  HRESULT WriteIndices(const std::vector<uint32_t>& indices);
  // After the indices or attributes changed: the table's faces and vertex spans follow, or
  // the table goes when the attributes no longer run as it says.
  void RefreshAttributeTable();

  ULONG refs_ = 1;
  IDirect3DDevice8* device_;
  DWORD numFaces_, numVertices_, options_, fvf_;
  d3dx8pure::FvfLayout layout_;
  IDirect3DVertexBuffer8* vertexBuffer_ = nullptr;
  IDirect3DIndexBuffer8* indexBuffer_ = nullptr;
  std::vector<uint32_t> attributes_;  // DWORD-sized: handed out by LockAttributeBuffer
  std::vector<d3dx8pure::AttributeRange> table_;
  // Runs of equal attributes, drawn when there is no table; rebuilt after attribute writes.
  std::vector<d3dx8pure::AttributeRange> runs_;
  bool runsStale_ = true;
  bool indicesWritten_ = false;
  bool attributesWritten_ = false;
};

// The buffer pool and usage a mesh option word asks for, for the vertex (vertexBuffer true)
// or the index buffer.
D3DPOOL MeshPool(DWORD options, bool vertexBuffer);
DWORD MeshUsage(DWORD options, bool vertexBuffer);

}  // namespace d3dx8
