// Mesh creation and the vertex-format helpers.
#include "d3dx8mesh.h"
#include "d3dx8pure/mesh_fvf.h"
#include "mesh.h"

HRESULT WINAPI D3DXCreateMeshFVF(DWORD numFaces, DWORD numVertices, DWORD options, DWORD fvf,
                                 LPDIRECT3DDEVICE8 device, LPD3DXMESH* mesh) {
  // Mesh::Create is handed the address of a local, so its own null check cannot catch a null mesh.
  // The local is null after a failure, and *mesh then becomes null too.
  if (!mesh) return D3DERR_INVALIDCALL;
  d3dx8::Mesh* created = nullptr;
  HRESULT hr = d3dx8::Mesh::Create(numFaces, numVertices, options, fvf, device, &created);
  *mesh = created;
  return hr;
}

HRESULT WINAPI D3DXCreateMesh(DWORD numFaces, DWORD numVertices, DWORD options, const DWORD* declaration,
                              LPDIRECT3DDEVICE8 device, LPD3DXMESH* mesh) {
  // The declarator conversion below can return before D3DXCreateMeshFVF runs, so the caller's
  // pointer is cleared here first.
  if (mesh) *mesh = nullptr;
  DWORD fvf = 0;
  HRESULT hr = D3DXFVFFromDeclarator(declaration, &fvf);
  if (FAILED(hr)) return hr;
  return D3DXCreateMeshFVF(numFaces, numVertices, options, fvf, device, mesh);
}

UINT WINAPI D3DXGetFVFVertexSize(DWORD fvf) { return d3dx8pure::FvfVertexSize(fvf); }

HRESULT WINAPI D3DXDeclaratorFromFVF(DWORD fvf, DWORD declaration[MAX_FVF_DECL_SIZE]) {
  if (!declaration) return D3DERR_INVALIDCALL;
  // The tokens go to a local array first, so a format that is refused leaves the caller's array as
  // it was.
  uint32_t tokens[d3dx8pure::kMaxFvfDeclSize];
  if (!d3dx8pure::DeclaratorFromFvf(fvf, tokens)) return D3DERR_INVALIDCALL;
  for (size_t i = 0; i < d3dx8pure::kMaxFvfDeclSize; ++i) declaration[i] = tokens[i];
  return D3D_OK;
}

HRESULT WINAPI D3DXFVFFromDeclarator(const DWORD* declaration, DWORD* fvf) {
  if (!declaration || !fvf) return D3DERR_INVALIDCALL;
  uint32_t tokens[d3dx8pure::kMaxFvfDeclSize];
  // The declaration may end before the longest one an FVF makes.
  size_t n = 0;
  // Stops right after the end token, so a short caller array is not read past it. A declaration of
  // three tokens, the end token included, leaves n at 3, and entries 3 and up are then filled with
  // end tokens.
  while (n < d3dx8pure::kMaxFvfDeclSize) {
    tokens[n] = declaration[n];
    if (tokens[n++] == d3dx8pure::kDeclEnd) break;
  }
  while (n < d3dx8pure::kMaxFvfDeclSize) tokens[n++] = d3dx8pure::kDeclEnd;
  uint32_t result = 0;
  if (!d3dx8pure::FvfFromDeclarator(tokens, result)) return D3DERR_INVALIDCALL;
  *fvf = result;
  return D3D_OK;
}
