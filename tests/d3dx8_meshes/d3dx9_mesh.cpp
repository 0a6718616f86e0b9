/*
 * Runs mesh work through the D3DX 9 DLL and returns the results as plain arrays. Entry points
 * first call Available(), which on first use fills one shared Library with the DLL, its functions
 * and a device. Most then build a system-memory ID3DXMesh from the caller's arrays with Make, run
 * D3DX on it and release it; where the mesh itself is the result, Read copies it out before the
 * release. LoadX and TimeLoadX start from file bytes instead, and NormalMap from textures. The
 * timed calls reuse the same steps and return -1 on failure.
 */
#include "d3dx9_mesh.h"

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstring>

#include "test_support/test_device9.h"

namespace dx9mesh {

namespace {

using CreateFn = decltype(&D3DXCreateMeshFVF);
using NormalsFn = decltype(&D3DXComputeNormals);
using LoadFn = decltype(&D3DXLoadMeshFromXInMemory);

// Filled once by Lib() and kept until the process ends; the module is not freed here, so the
// function pointers stay valid.
struct Library {
  HMODULE module = nullptr;
  IDirect3DDevice9* device = nullptr;
  CreateFn create = nullptr;
  NormalsFn normals = nullptr;
  LoadFn load = nullptr;
  bool tried = false;
};

Library lib;

Library& Lib() {
  if (lib.tried) return lib;
  // Set before the load, so a failure is remembered: later calls get the same partly filled
  // struct, which Available() reports as unusable, and the DLL is not searched for again.
  lib.tried = true;
  lib.module = LoadLibraryA("d3dx9_36.dll");
  if (!lib.module) return lib;
  // GetProcAddress gives null for an export the DLL lacks; the null is kept here and caught by
  // Available().
  lib.create = reinterpret_cast<CreateFn>(GetProcAddress(lib.module, "D3DXCreateMeshFVF"));
  lib.normals = reinterpret_cast<NormalsFn>(GetProcAddress(lib.module, "D3DXComputeNormals"));
  lib.load = reinterpret_cast<LoadFn>(GetProcAddress(lib.module, "D3DXLoadMeshFromXInMemory"));
  lib.device = dvtest::ProgramTestDevice9();
  return lib;
}

// Calls create without a null check, so Available() must have returned true first. The caller owns
// the returned mesh and must release it; null means D3DX refused to create it.
ID3DXMesh* Make(const MeshData& data) {
  ID3DXMesh* mesh = nullptr;
  // 65535 vertices still get 16-bit indices, the highest being 65534; 65536 vertices switch to
  // 32-bit ones. The index loop below tests the same flag, so the element width written matches
  // the buffer.
  const DWORD options = D3DXMESH_SYSTEMMEM | (data.numVertices > 0xFFFF ? D3DXMESH_32BIT : 0);
  if (FAILED(Lib().create(data.faces(), data.numVertices, options, data.fvf, Lib().device, &mesh))) return nullptr;
  void* p = nullptr;
  mesh->LockVertexBuffer(0, &p);
  // The length comes from the array, not the mesh, so data.vertices must hold no more than
  // numVertices times the vertex size of data.fvf.
  std::memcpy(p, data.vertices.data(), data.vertices.size());
  mesh->UnlockVertexBuffer();
  mesh->LockIndexBuffer(0, &p);
  // The buffer was sized for faces() triples, so the index count must be a multiple of three: 7
  // indices would make 2 faces, with room for only 6.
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
  // A short attribute array is allowed and leaves the remaining faces as D3DX created them;
  // surplus entries are ignored.
  for (size_t i = 0; i < data.attributes.size() && i < data.faces(); ++i) a[i] = data.attributes[i];
  mesh->UnlockAttributeBuffer();
  return mesh;
}

// Replaces every field of out. It may be the very MeshData the mesh was made from, as in
// ComputeNormals, because the mesh holds its own copy.
void Read(ID3DXMesh* mesh, MeshData& out) {
  out.fvf = mesh->GetFVF();
  out.numVertices = mesh->GetNumVertices();
  out.vertices.resize(size_t(out.numVertices) * mesh->GetNumBytesPerVertex());
  void* p = nullptr;
  mesh->LockVertexBuffer(D3DLOCK_READONLY, &p);
  std::memcpy(out.vertices.data(), p, out.vertices.size());
  mesh->UnlockVertexBuffer();
  // Index width is taken from the mesh's options rather than its vertex count, since a mesh from
  // LoadX did not go through Make's choice.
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

// The first call triggers the load. D3DXComputeNormalMap is not among the functions checked;
// NormalMap looks it up itself.
bool Available() {
  Library& lib = Lib();
  return lib.device && lib.create && lib.normals && lib.load;
}

bool Adjacency(const MeshData& data, float epsilon, std::vector<uint32_t>& adjacency) {
  if (!Available()) return false;
  ID3DXMesh* mesh = Make(data);
  if (!mesh) return false;
  // DWORD is unsigned long, a different type from uint32_t even at the same size, so D3DX fills a
  // DWORD array that is then copied. Three entries belong to each face, one per edge.
  std::vector<DWORD> out(data.indices.size());
  const bool ok = SUCCEEDED(mesh->GenerateAdjacency(epsilon, out.data()));
  adjacency.assign(out.begin(), out.end());
  mesh->Release();
  return ok;
}

// Works in place: data is both source and destination, and stays untouched on failure. A non-null
// adjacency needs three entries a face.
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
  // Passing the source mesh's own options keeps its index width and memory pool, so only the
  // vertex format changes.
  const bool ok = SUCCEEDED(mesh->CloneMeshFVF(mesh->GetOptions(), fvf, Lib().device, &clone));
  if (ok) {
    Read(clone, out);
    clone->Release();
  }
  mesh->Release();
  return ok;
}

long LoadX(const std::vector<uint8_t>& file, Loaded& out) {
  if (!Available()) return E_FAIL;
  ID3DXMesh* mesh = nullptr;
  ID3DXBuffer* adjacency = nullptr;
  ID3DXBuffer* materials = nullptr;
  DWORD count = 0;
  const HRESULT hr = Lib().load(file.data(), DWORD(file.size()), D3DXMESH_SYSTEMMEM, Lib().device, &adjacency,
                                &materials, nullptr, &count, &mesh);
  if (FAILED(hr)) return hr;
  Read(mesh, out.mesh);
  out.options = mesh->GetOptions();
  const DWORD* a = static_cast<const DWORD*>(adjacency->GetBufferPointer());
  // The pointer looks into the D3DX buffer, so the values are copied out before the buffer is
  // released below.
  out.adjacency.assign(a, a + mesh->GetNumFaces() * 3);
  const D3DXMATERIAL* m = static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer());
  for (DWORD i = 0; i < count; ++i) {
    Material x;
    // 16 bytes are the four floats of one D3DCOLORVALUE, matching the float[4] members.
    std::memcpy(x.diffuse, &m[i].MatD3D.Diffuse, 16);
    std::memcpy(x.ambient, &m[i].MatD3D.Ambient, 16);
    std::memcpy(x.specular, &m[i].MatD3D.Specular, 16);
    std::memcpy(x.emissive, &m[i].MatD3D.Emissive, 16);
    x.power = m[i].MatD3D.Power;
    x.hasTexture = m[i].pTextureFilename != nullptr;
    // Guarded because a std::string must not be built from null; the copy also outlives the
    // materials buffer that holds the name.
    if (x.hasTexture) x.texture = m[i].pTextureFilename;
    // Appends, unlike the other fields, which are replaced, so out should start with no materials.
    out.materials.push_back(x);
  }
  adjacency->Release();
  materials->Release();
  mesh->Release();
  return hr;
}

bool OptimizeInplace(const MeshData& data, uint32_t flags, MeshData& out, std::vector<uint32_t>& faceRemap,
                     std::vector<uint32_t>& vertexRemap) {
  if (!Available()) return false;
  ID3DXMesh* mesh = Make(data);
  if (!mesh) return false;
  std::vector<DWORD> adjacency(data.indices.size()), faces(data.faces());
  // The optimizer needs adjacency as input; epsilon 0 joins only corners at equal positions.
  mesh->GenerateAdjacency(0.0f, adjacency.data());
  ID3DXBuffer* vertices = nullptr;
  const bool ok = SUCCEEDED(mesh->OptimizeInplace(flags, adjacency.data(), nullptr, faces.data(), &vertices));
  if (ok) {
    Read(mesh, out);
    faceRemap.assign(faces.begin(), faces.end());
    const DWORD* v = static_cast<const DWORD*>(vertices->GetBufferPointer());
    // GetBufferSize counts bytes and each entry is a 4-byte DWORD, so a 96-byte buffer gives 24
    // entries.
    vertexRemap.assign(v, v + vertices->GetBufferSize() / 4);
    vertices->Release();
  }
  mesh->Release();
  return ok;
}

namespace {
// Seconds on the performance counter; only the difference between two calls has meaning.
double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(f.QuadPart);
}
}  // namespace

double TimeLoadX(const std::vector<uint8_t>& file, int repeat) {
  if (!Available()) return -1;
  const double t0 = Now();
  for (int i = 0; i < repeat; ++i) {
    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer *adjacency = nullptr, *materials = nullptr;
    DWORD count = 0;
    if (FAILED(Lib().load(file.data(), DWORD(file.size()), D3DXMESH_SYSTEMMEM, Lib().device, &adjacency, &materials,
                          nullptr, &count, &mesh)))
      return -1;
    // Releasing inside the loop keeps memory from growing with repeat, and its cost is part of the
    // measured time.
    mesh->Release();
    adjacency->Release();
    materials->Release();
  }
  return Now() - t0;
}

double TimeComputeNormals(const MeshData& data, const std::vector<uint32_t>* adjacency, int repeat) {
  if (!Available()) return -1;
  ID3DXMesh* mesh = Make(data);
  if (!mesh) return -1;
  std::vector<DWORD> adj;
  if (adjacency) adj.assign(adjacency->begin(), adjacency->end());
  // The clock starts after the mesh and the adjacency copy are ready, so only the D3DX calls are
  // timed. The loop stops at the first failure.
  const double t0 = Now();
  bool ok = true;
  for (int i = 0; i < repeat && ok; ++i) ok = SUCCEEDED(Lib().normals(mesh, adjacency ? adj.data() : nullptr));
  const double t = Now() - t0;
  mesh->Release();
  return ok ? t : -1;
}

double TimeGenerateAdjacency(const MeshData& data, float epsilon, int repeat) {
  if (!Available()) return -1;
  ID3DXMesh* mesh = Make(data);
  if (!mesh) return -1;
  std::vector<DWORD> adjacency(data.indices.size());
  const double t0 = Now();
  bool ok = true;
  for (int i = 0; i < repeat && ok; ++i) ok = SUCCEEDED(mesh->GenerateAdjacency(epsilon, adjacency.data()));
  const double t = Now() - t0;
  mesh->Release();
  return ok ? t : -1;
}

// argb holds rows without padding, at least width * height pixels. out is resized and written only
// on success.
long NormalMap(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height, uint32_t flags, uint32_t channel,
               float amplitude, std::vector<uint32_t>& out) {
  if (!Available()) return E_FAIL;
  using NormalMapFn = decltype(&D3DXComputeNormalMap);
  auto compute = reinterpret_cast<NormalMapFn>(GetProcAddress(Lib().module, "D3DXComputeNormalMap"));
  if (!compute) return E_FAIL;
  IDirect3DTexture9 *src = nullptr, *dst = nullptr;
  Lib().device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &src, nullptr);
  Lib().device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &dst, nullptr);
  if (!src || !dst) return E_FAIL;
  D3DLOCKED_RECT r;
  src->LockRect(0, &r, nullptr, 0);
  // Copied row by row because Pitch may exceed width * 4: at width 3 a row has 12 bytes of pixels,
  // but the next one starts Pitch bytes on.
  for (uint32_t y = 0; y < height; ++y) std::memcpy(static_cast<BYTE*>(r.pBits) + y * r.Pitch, &argb[y * width], width * 4);
  src->UnlockRect(0);
  const HRESULT hr = compute(dst, src, nullptr, flags, channel, amplitude);
  if (SUCCEEDED(hr)) {
    out.resize(size_t(width) * height);
    dst->LockRect(0, &r, nullptr, D3DLOCK_READONLY);
    for (uint32_t y = 0; y < height; ++y)
      std::memcpy(&out[y * width], static_cast<BYTE*>(r.pBits) + y * r.Pitch, width * 4);
    dst->UnlockRect(0);
  }
  src->Release();
  dst->Release();
  return hr;
}

}  // namespace dx9mesh
