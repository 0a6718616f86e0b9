#include "d3dx9_mesh.h"

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstring>

namespace dx9mesh {

namespace {

using CreateFn = decltype(&D3DXCreateMeshFVF);
using NormalsFn = decltype(&D3DXComputeNormals);

struct Library {
  HMODULE module = nullptr;
  HWND window = nullptr;
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  CreateFn create = nullptr;
  NormalsFn normals = nullptr;
  bool tried = false;
};

Library& Lib() {
  static Library lib;
  if (lib.tried) return lib;
  lib.tried = true;
  lib.module = LoadLibraryA("d3dx9_36.dll");
  if (!lib.module) return lib;
  lib.create = reinterpret_cast<CreateFn>(GetProcAddress(lib.module, "D3DXCreateMeshFVF"));
  lib.normals = reinterpret_cast<NormalsFn>(GetProcAddress(lib.module, "D3DXComputeNormals"));
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "MeshTestWindow9";
  RegisterClassA(&wc);
  lib.window = CreateWindowA("MeshTestWindow9", "meshes9", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                             wc.hInstance, nullptr);
  lib.d3d = Direct3DCreate9(D3D_SDK_VERSION);
  if (!lib.d3d || !lib.window) return lib;
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 64;
  pp.BackBufferHeight = 64;
  pp.BackBufferFormat = D3DFMT_UNKNOWN;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = lib.window;
  pp.Windowed = TRUE;
  if (FAILED(lib.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, lib.window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                   &pp, &lib.device)))
    lib.device = nullptr;
  return lib;
}

ID3DXMesh* Make(const MeshData& data) {
  ID3DXMesh* mesh = nullptr;
  const DWORD options = D3DXMESH_SYSTEMMEM | (data.numVertices > 0xFFFF ? D3DXMESH_32BIT : 0);
  if (FAILED(Lib().create(data.faces(), data.numVertices, options, data.fvf, Lib().device, &mesh))) return nullptr;
  void* p = nullptr;
  mesh->LockVertexBuffer(0, &p);
  std::memcpy(p, data.vertices.data(), data.vertices.size());
  mesh->UnlockVertexBuffer();
  mesh->LockIndexBuffer(0, &p);
  for (size_t i = 0; i < data.indices.size(); ++i) {
    if (options & D3DXMESH_32BIT) {
      static_cast<DWORD*>(p)[i] = data.indices[i];
    } else {
      static_cast<WORD*>(p)[i] = WORD(data.indices[i]);
    }
  }
  mesh->UnlockIndexBuffer();
  DWORD* a = nullptr;
  mesh->LockAttributeBuffer(0, &a);
  for (size_t i = 0; i < data.attributes.size() && i < data.faces(); ++i) a[i] = data.attributes[i];
  mesh->UnlockAttributeBuffer();
  return mesh;
}

void Read(ID3DXMesh* mesh, MeshData& out) {
  out.fvf = mesh->GetFVF();
  out.numVertices = mesh->GetNumVertices();
  out.vertices.resize(size_t(out.numVertices) * mesh->GetNumBytesPerVertex());
  void* p = nullptr;
  mesh->LockVertexBuffer(D3DLOCK_READONLY, &p);
  std::memcpy(out.vertices.data(), p, out.vertices.size());
  mesh->UnlockVertexBuffer();
  const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
  out.indices.resize(size_t(mesh->GetNumFaces()) * 3);
  mesh->LockIndexBuffer(D3DLOCK_READONLY, &p);
  for (size_t i = 0; i < out.indices.size(); ++i)
    out.indices[i] = wide ? static_cast<DWORD*>(p)[i] : static_cast<WORD*>(p)[i];
  mesh->UnlockIndexBuffer();
  DWORD* a = nullptr;
  out.attributes.resize(mesh->GetNumFaces());
  mesh->LockAttributeBuffer(D3DLOCK_READONLY, &a);
  for (size_t i = 0; i < out.attributes.size(); ++i) out.attributes[i] = a[i];
  mesh->UnlockAttributeBuffer();
}

}  // namespace

bool Available() {
  Library& lib = Lib();
  return lib.device && lib.create && lib.normals;
}

bool Adjacency(const MeshData& data, float epsilon, std::vector<uint32_t>& adjacency) {
  if (!Available()) return false;
  ID3DXMesh* mesh = Make(data);
  if (!mesh) return false;
  std::vector<DWORD> out(data.indices.size());
  const bool ok = SUCCEEDED(mesh->GenerateAdjacency(epsilon, out.data()));
  adjacency.assign(out.begin(), out.end());
  mesh->Release();
  return ok;
}

bool ComputeNormals(MeshData& data, const std::vector<uint32_t>* adjacency) {
  if (!Available()) return false;
  ID3DXMesh* mesh = Make(data);
  if (!mesh) return false;
  std::vector<DWORD> adj;
  if (adjacency) adj.assign(adjacency->begin(), adjacency->end());
  const bool ok = SUCCEEDED(Lib().normals(mesh, adjacency ? adj.data() : nullptr));
  if (ok) Read(mesh, data);
  mesh->Release();
  return ok;
}

bool Clone(const MeshData& data, uint32_t fvf, MeshData& out) {
  if (!Available()) return false;
  ID3DXMesh* mesh = Make(data);
  if (!mesh) return false;
  ID3DXMesh* clone = nullptr;
  const bool ok = SUCCEEDED(mesh->CloneMeshFVF(mesh->GetOptions(), fvf, Lib().device, &clone));
  if (ok) {
    Read(clone, out);
    clone->Release();
  }
  mesh->Release();
  return ok;
}

}  // namespace dx9mesh
