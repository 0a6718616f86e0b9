// D3DXLoadMeshFromX: the file's meshes as one ID3DXMesh, its faces sorted by material
// (stably, vertices left in place), with adjacency and the materials.
#include <cstring>
#include <new>
#include <vector>

#include "d3dx8mesh.h"
#include "d3dx8pure/xfile_mesh.h"
#include "mesh.h"
#include "surface_file.h"

namespace {

using d3dx8pure::XMaterial;
using d3dx8pure::XMesh;

// Packs everything into one buffer: the D3DXMATERIAL table first, then the texture names with
// their terminators. Each pTextureFilename points into that same buffer, so the names live exactly
// as long as it does and are not freed one by one. Two materials, one of them with the texture
// "a.bmp", take two table entries plus 6 bytes.
HRESULT MaterialsBuffer(const std::vector<XMaterial>& materials, LPD3DXBUFFER* out) {
  size_t size = materials.size() * sizeof(D3DXMATERIAL);
  for (const XMaterial& m : materials)
    if (m.hasTexture) size += m.texture.size() + 1;
  HRESULT hr = D3DXCreateBuffer(DWORD(size), out);
  if (FAILED(hr)) return hr;
  BYTE* base = static_cast<BYTE*>((*out)->GetBufferPointer());
  D3DXMATERIAL* table = reinterpret_cast<D3DXMATERIAL*>(base);
  char* text = reinterpret_cast<char*>(base + materials.size() * sizeof(D3DXMATERIAL));
  for (size_t i = 0; i < materials.size(); ++i) {
    const XMaterial& m = materials[i];
    D3DMATERIAL8& d = table[i].MatD3D;
    d = {};
    d.Diffuse = {m.diffuse[0], m.diffuse[1], m.diffuse[2], m.diffuse[3]};
    d.Ambient = {m.ambient[0], m.ambient[1], m.ambient[2], m.ambient[3]};
    d.Specular = {m.specular[0], m.specular[1], m.specular[2], m.specular[3]};
    d.Emissive = {m.emissive[0], m.emissive[1], m.emissive[2], m.emissive[3]};
    d.Power = m.power;
    // A material without a texture gets a null name and takes no room in the text area, which
    // matches the size computed above.
    table[i].pTextureFilename = nullptr;
    if (m.hasTexture) {
      std::memcpy(text, m.texture.c_str(), m.texture.size() + 1);
      table[i].pTextureFilename = text;
      text += m.texture.size() + 1;
    }
  }
  return D3D_OK;
}

// Parses the bytes, builds one XMesh, copies it into a new Mesh, sorts the faces, and then makes
// the optional adjacency and materials. The caller gets the mesh only when all of that succeeded;
// on failure the output pointers are null.
HRESULT Load(const uint8_t* data, size_t size, DWORD options, IDirect3DDevice8* device, LPD3DXBUFFER* adjacency,
             LPD3DXBUFFER* materials, DWORD* numMaterials, LPD3DXMESH* meshOut) {
  if (adjacency) *adjacency = nullptr;
  if (materials) *materials = nullptr;
  if (!meshOut) return D3DERR_INVALIDCALL;
  *meshOut = nullptr;
  if (!device || !data) return D3DERR_INVALIDCALL;
  XMesh x;
  try {
    std::vector<d3dx8pure::XObject> roots;
    if (!d3dx8pure::ParseXFile(data, size, roots)) return D3DXERR_INVALIDDATA;
    bool empty = false;
    // The empty flag tells a file that holds no mesh data from one that is malformed, and each has
    // its own error code.
    if (!d3dx8pure::BuildXMesh(roots, x, nullptr, &empty)) return empty ? D3DXERR_LOADEDMESHASNODATA : D3DXERR_INVALIDDATA;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // More vertices than 16-bit indices reach take 32-bit indices rather than failing.
  if (x.vertexCount > 0x10000) options |= D3DXMESH_32BIT;
  const DWORD faces = DWORD(x.indices.size() / 3);
  d3dx8::Mesh* mesh = nullptr;
  HRESULT hr = d3dx8::Mesh::Create(faces, x.vertexCount, options, x.fvf, device, &mesh);
  if (FAILED(hr)) return hr;
  BYTE* p = nullptr;
  hr = mesh->LockVertexBuffer(0, &p);
  if (SUCCEEDED(hr)) {
    // The vertices are written in the layout that the Mesh derived from x.fvf, so their stride
    // agrees with the buffer's.
    d3dx8pure::InterleaveXMesh(x, mesh->layout(), p);
    mesh->UnlockVertexBuffer();
    hr = mesh->LockIndexBuffer(0, &p);
  }
  if (SUCCEEDED(hr)) {
    if (mesh->wideIndices()) {
      std::memcpy(p, x.indices.data(), x.indices.size() * 4);
    } else {
      for (size_t i = 0; i < x.indices.size(); ++i) reinterpret_cast<WORD*>(p)[i] = WORD(x.indices[i]);
    }
    mesh->UnlockIndexBuffer();
    // The ids must be in place before OptimizeInplace, which sorts by them. They are set without
    // the attribute lock, so no table refresh happens here; the sort builds the table.
    mesh->attributes() = std::move(x.attributes);
    hr = mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_IGNOREVERTS, nullptr, nullptr, nullptr, nullptr);
  }
  // Adjacency refers to faces by number, so it is generated after the sort has settled their
  // order. It holds three DWORDs per face: 12 faces need 36 entries, or 144 bytes.
  if (SUCCEEDED(hr) && adjacency) {
    hr = D3DXCreateBuffer(faces * 3 * sizeof(DWORD), adjacency);
    if (SUCCEEDED(hr)) hr = mesh->GenerateAdjacency(0.0f, static_cast<DWORD*>((*adjacency)->GetBufferPointer()));
  }
  if (SUCCEEDED(hr) && materials) hr = MaterialsBuffer(x.materials, materials);
  // The failing step may be any of those above, so each buffer is released only if it was made,
  // and its pointer goes back to null so that the caller cannot release it again.
  if (FAILED(hr)) {
    if (adjacency && *adjacency) (*adjacency)->Release(), *adjacency = nullptr;
    if (materials && *materials) (*materials)->Release(), *materials = nullptr;
    mesh->Release();
    return hr;
  }
  if (numMaterials) *numMaterials = DWORD(x.materials.size());
  *meshOut = mesh;
  return D3D_OK;
}

}  // namespace

HRESULT WINAPI D3DXLoadMeshFromX(LPCSTR filename, DWORD options, LPDIRECT3DDEVICE8 device, LPD3DXBUFFER* adjacency,
                                 LPD3DXBUFFER* materials, PDWORD numMaterials, LPD3DXMESH* mesh) {
  // Covers the two early returns below, which never reach Load.
  if (mesh) *mesh = nullptr;
  if (!filename) return D3DERR_INVALIDCALL;
  std::vector<uint8_t> bytes;
  if (!d3dx8glue::ReadFileBytes(filename, bytes)) return D3DERR_NOTFOUND;
  return Load(bytes.data(), bytes.size(), options, device, adjacency, materials, numMaterials, mesh);
}

HRESULT WINAPI D3DXLoadMeshFromXInMemory(LPCVOID memory, DWORD size, DWORD options, LPDIRECT3DDEVICE8 device,
                                         LPD3DXBUFFER* adjacency, LPD3DXBUFFER* materials, PDWORD numMaterials,
                                         LPD3DXMESH* mesh) {
  return Load(static_cast<const uint8_t*>(memory), size, options, device, adjacency, materials, numMaterials, mesh);
}
