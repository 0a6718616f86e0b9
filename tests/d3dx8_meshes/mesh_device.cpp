/*
 * Ties the mesh tests to the one shared test device and moves mesh contents between D3DX buffers
 * and plain vectors. MakeMesh creates a mesh on Device() and fills its vertex, index and attribute
 * buffers in turn, each under its own lock. The three readers go the other way through read-only
 * locks, and indices come back as 32-bit values whatever the mesh stores.
 */
#include "mesh_device.h"

#include <cstring>

#include "test_support/test_device8.h"

namespace meshtest {

D3DPRESENT_PARAMETERS Parameters() { return dvtest::ProgramTestDevice8(kSize, kSize, true).parameters(); }
IDirect3DDevice8* Device() { return dvtest::ProgramTestDevice8(kSize, kSize, true).device(); }
std::vector<uint32_t> ReadBack() { return dvtest::ProgramTestDevice8(kSize, kSize, true).ReadBack(); }

ID3DXMesh* MakeMesh(DWORD fvf, const std::vector<float>& vertices, const std::vector<uint32_t>& indices,
                    const std::vector<uint32_t>& attributes, DWORD options) {
  const UINT stride = D3DXGetFVFVertexSize(fvf);
  // The float count gives the vertex count: 12 floats of a position-only format are 48 bytes at a
  // stride of 12, so 4 vertices.
  const DWORD count = DWORD(vertices.size() * 4 / stride);
  ID3DXMesh* mesh = nullptr;
  if (FAILED(D3DXCreateMeshFVF(DWORD(indices.size() / 3), count, options, fvf, Device(), &mesh))) return nullptr;
  BYTE* p = nullptr;
  mesh->LockVertexBuffer(0, &p);
  std::memcpy(p, vertices.data(), vertices.size() * 4);
  mesh->UnlockVertexBuffer();
  mesh->LockIndexBuffer(0, &p);
  for (size_t i = 0; i < indices.size(); ++i) {
    // The buffer's element width follows the creation options, so the writes must too; 16-bit
    // meshes keep only the low word of an index.
    if (options & D3DXMESH_32BIT) {
      reinterpret_cast<DWORD*>(p)[i] = indices[i];
    } else {
      reinterpret_cast<WORD*>(p)[i] = WORD(indices[i]);
    }
  }
  mesh->UnlockIndexBuffer();
  DWORD* a = nullptr;
  mesh->LockAttributeBuffer(0, &a);
  // An empty list writes nothing here and leaves the attributes as creation set them.
  for (size_t i = 0; i < attributes.size(); ++i) a[i] = attributes[i];
  mesh->UnlockAttributeBuffer();
  return mesh;
}

std::vector<uint8_t> VertexBytes(ID3DXMesh* mesh) {
  std::vector<uint8_t> out(size_t(mesh->GetNumVertices()) * D3DXGetFVFVertexSize(mesh->GetFVF()));
  BYTE* p = nullptr;
  // A failed lock gives an empty vector, not a zero-filled one of the right size, so comparisons
  // with real data fail.
  if (FAILED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &p))) return {};
  std::memcpy(out.data(), p, out.size());
  mesh->UnlockVertexBuffer();
  return out;
}

std::vector<uint32_t> Indices(ID3DXMesh* mesh) {
  std::vector<uint32_t> out(size_t(mesh->GetNumFaces()) * 3);
  BYTE* p = nullptr;
  if (FAILED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &p))) return {};
  const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = wide ? reinterpret_cast<DWORD*>(p)[i] : reinterpret_cast<WORD*>(p)[i];
  mesh->UnlockIndexBuffer();
  return out;
}

std::vector<uint32_t> Attributes(ID3DXMesh* mesh) {
  std::vector<uint32_t> out(mesh->GetNumFaces());
  DWORD* p = nullptr;
  if (FAILED(mesh->LockAttributeBuffer(D3DLOCK_READONLY, &p))) return {};
  for (size_t i = 0; i < out.size(); ++i) out[i] = p[i];
  mesh->UnlockAttributeBuffer();
  return out;
}

}  // namespace meshtest
