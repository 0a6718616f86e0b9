// D3DXSaveMeshToX: a mesh and its materials as a .x file in one of three encodings.
#include <vector>

#include "d3dx8mesh.h"
#include "d3dx8pure/xfile_mesh.h"
#include "surface_file.h"

// Collects the mesh into an XMeshSource, which only points at the data. The local arrays and the
// vertex lock must therefore last until WriteXMesh returns.
HRESULT WINAPI D3DXSaveMeshToX(LPCSTR filename, LPD3DXMESH mesh, const DWORD* adjacency,
                               const D3DXMATERIAL* materials, DWORD numMaterials, DWORD format) {
  (void)adjacency;  // each vertex is written with its own normal: nothing to join
  // The format is a combination of two flag bits, so 3 is the highest value. A null materials
  // array is accepted when the count is zero.
  if (!filename || !mesh || (numMaterials && !materials) || format > 3) return D3DERR_INVALIDCALL;
  // COMPRESSED alone means compressed binary; TEXT | COMPRESSED compressed text.
  const d3dx8pure::XEncoding encoding =
      (format & DXFILEFORMAT_TEXT) ? d3dx8pure::XEncoding::Text : d3dx8pure::XEncoding::Binary;
  const bool compressed = (format & DXFILEFORMAT_COMPRESSED) != 0;

  d3dx8pure::XMeshSource source;
  if (!d3dx8pure::DescribeFvf(mesh->GetFVF(), source.layout)) return D3DERR_INVALIDCALL;
  source.vertexCount = mesh->GetNumVertices();
  source.faceCount = mesh->GetNumFaces();
  std::vector<d3dx8pure::XMaterial> table(numMaterials);
  for (DWORD i = 0; i < numMaterials; ++i) {
    const D3DMATERIAL8& d = materials[i].MatD3D;
    d3dx8pure::XMaterial& x = table[i];
    // The two arrays run in parallel, so entry c of one is copied to entry c of the other, in r,
    // g, b, a order.
    const D3DCOLORVALUE* colours[4] = {&d.Diffuse, &d.Ambient, &d.Specular, &d.Emissive};
    float* into[4] = {x.diffuse, x.ambient, x.specular, x.emissive};
    for (int c = 0; c < 4; ++c) {
      into[c][0] = colours[c]->r, into[c][1] = colours[c]->g, into[c][2] = colours[c]->b, into[c][3] = colours[c]->a;
    }
    x.power = d.Power;
    x.hasTexture = materials[i].pTextureFilename != nullptr;
    // A std::string cannot be built from a null pointer, so a material without a texture leaves
    // the name empty and hasTexture false.
    if (x.hasTexture) x.texture = materials[i].pTextureFilename;
  }
  source.materials = table.data();
  source.materialCount = numMaterials;

  // Indices are copied out as 32-bit values whatever the mesh's width, so the index buffer can be
  // unlocked at once.
  std::vector<uint32_t> indices(size_t(source.faceCount) * 3);
  BYTE* ib = nullptr;
  HRESULT hr = mesh->LockIndexBuffer(D3DLOCK_READONLY, &ib);
  if (FAILED(hr)) return hr;
  const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
  for (size_t i = 0; i < indices.size(); ++i)
    indices[i] = wide ? reinterpret_cast<const DWORD*>(ib)[i] : reinterpret_cast<const WORD*>(ib)[i];
  mesh->UnlockIndexBuffer();
  source.indices = indices.data();

  std::vector<uint32_t> attributes(source.faceCount);
  DWORD* ab = nullptr;
  hr = mesh->LockAttributeBuffer(D3DLOCK_READONLY, &ab);
  if (FAILED(hr)) return hr;
  for (size_t i = 0; i < attributes.size(); ++i) attributes[i] = ab[i];
  mesh->UnlockAttributeBuffer();
  source.attributes = attributes.data();

  BYTE* vb = nullptr;
  hr = mesh->LockVertexBuffer(D3DLOCK_READONLY, &vb);
  if (FAILED(hr)) return hr;
  source.vertices = vb;
  std::vector<uint8_t> file;
  // The vertices are read straight from the locked buffer, so it is unlocked only after the file
  // image is complete in memory. Nothing is written to disk if building it fails.
  const bool written = d3dx8pure::WriteXMesh(source, encoding, compressed, file);
  mesh->UnlockVertexBuffer();
  if (!written) return D3DERR_INVALIDCALL;
  return d3dx8glue::WriteFileBytes(filename, file) ? D3D_OK : E_FAIL;
}
