// Every input the mesh fuzzers kept (named seeds, inputs they found, past crash inputs)
// goes through the Direct3D glue here, in the shipped build under Wine: the .x loader,
// the mesh operations on a real mesh, and normal maps between real textures.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "d3dx8pure/xfile_format.h"
#include "d3dx8pure/xfile_mesh.h"
#include "mesh_device.h"
#include "test_support/files.h"

using meshtest::Device;

namespace {

// Returns bare names in whatever order the file system lists them. A directory that cannot be
// opened gives an empty list, and skipping directories also drops the "." and ".." entries.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}

// Position i in names belongs to position i in the result, since both grow together in the loop.
// An empty corpus counts as a failure; otherwise a wrong path would let each replay pass without
// running any input.
std::vector<dvtest::Bytes> Corpus(const char* target, std::vector<std::string>* names = nullptr) {
  const std::string dir = std::string(MESH_CORPUS_W) + "\\" + target;
  std::vector<dvtest::Bytes> out;
  for (const std::string& name : FilesIn(dir)) {
    dvtest::Bytes bytes;
    EXPECT_TRUE(dvtest::ReadBytes(dir + "\\" + name, bytes)) << name;
    out.push_back(bytes);
    if (names) names->push_back(name);
  }
  EXPECT_FALSE(out.empty()) << target;
  return out;
}

// On success the mesh, adjacency and materials all have to be there, as each is released here, and
// at least one material must be reported. On failure nothing is released.
HRESULT LoadX(const dvtest::Bytes& bytes) {
  ID3DXMesh* mesh = nullptr;
  LPD3DXBUFFER adjacency = nullptr, materials = nullptr;
  DWORD count = 0;
  const HRESULT hr = D3DXLoadMeshFromXInMemory(bytes.data(), DWORD(bytes.size()), D3DXMESH_MANAGED, Device(),
                                               &adjacency, &materials, &count, &mesh);
  if (SUCCEEDED(hr)) {
    EXPECT_GE(count, 1u);
    mesh->Release();
    adjacency->Release();
    materials->Release();
  }
  return hr;
}

TEST(MeshCorpusReplay, XFiles) {
  ASSERT_NE(Device(), nullptr);
  std::vector<std::string> names;
  const std::vector<dvtest::Bytes> files = Corpus("xfile", &names);
  for (size_t i = 0; i < files.size(); ++i) {
    std::vector<d3dx8pure::XObject> roots;
    d3dx8pure::XMesh mesh;
    // The parser and mesh builder, called directly, decide what to expect: the Direct3D loader
    // must succeed for exactly the files that they accept. Files named seed_ must build; for the
    // others either outcome is fine as long as both sides agree.
    const bool builds = d3dx8pure::ParseXFile(files[i].data(), files[i].size(), roots) &&
                        d3dx8pure::BuildXMesh(roots, mesh);
    if (names[i].rfind("seed_", 0) == 0) {
      EXPECT_TRUE(builds) << names[i];
    }
    EXPECT_EQ(SUCCEEDED(LoadX(files[i])), builds) << names[i];
  }
}

TEST(MeshCorpusReplay, CompressedBodies) {
  ASSERT_NE(Device(), nullptr);
  for (const dvtest::Bytes& body : Corpus("mszip")) {
    // The corpus holds only compressed bodies, so each gets the 16-byte header of an .x file: the
    // magic, version 0303, the tzip format for compressed text and 32-bit floats.
    dvtest::Bytes file = {'x', 'o', 'f', ' ', '0', '3', '0', '3', 't', 'z', 'i', 'p', '0', '0', '3', '2'};
    file.insert(file.end(), body.begin(), body.end());
    // The result is ignored because a body may be valid or broken; what matters is that the loader
    // returns, and that LoadX's own checks hold when it succeeds.
    LoadX(file);
  }
}

TEST(MeshCorpusReplay, MeshOperations) {
  ASSERT_NE(Device(), nullptr);
  // The layout fuzz_mesh_ops reads: flags, epsilon, vertex and face counts, positions,
  // indices, attributes.
  for (const dvtest::Bytes& in : Corpus("mesh_ops")) {
    if (in.size() < 7) continue;
    float epsilon;
    std::memcpy(&epsilon, &in[1], 4);
    const DWORD vertices = in[5], faces = in[6];
    // A vertex takes 12 bytes and a face takes three index bytes plus one attribute byte. With 4
    // vertices and 2 faces the input needs 7 + 48 + 8 = 63 bytes. The size check above keeps the
    // subtraction from wrapping.
    if (in.size() - 7 < size_t(vertices) * 12 + size_t(faces) * 4 || !vertices || !faces) continue;
    ID3DXMesh* mesh = nullptr;
    ASSERT_EQ(D3DXCreateMeshFVF(faces, vertices, D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | D3DFVF_NORMAL, Device(), &mesh),
              D3D_OK);
    BYTE* p = nullptr;
    mesh->LockVertexBuffer(0, &p);
    // Position and normal make a stride of 24 bytes. Only the 12 position bytes are filled in; the
    // normals are left to D3DXComputeNormals.
    for (DWORD v = 0; v < vertices; ++v) std::memcpy(p + v * 24, &in[7 + v * 12], 12);
    mesh->UnlockVertexBuffer();
    const size_t indexAt = 7 + size_t(vertices) * 12;
    mesh->LockIndexBuffer(0, &p);
    // The mesh was created without 32-bit indices, so they are stored as WORDs. Values past the
    // last vertex are kept as they are, because they lead to the refusal branch below.
    for (DWORD i = 0; i < faces * 3; ++i) reinterpret_cast<WORD*>(p)[i] = in[indexAt + i];
    mesh->UnlockIndexBuffer();
    DWORD* a = nullptr;
    mesh->LockAttributeBuffer(0, &a);
    for (DWORD f = 0; f < faces; ++f) a[f] = in[indexAt + faces * 3 + f] & 3;
    mesh->UnlockAttributeBuffer();
    std::vector<DWORD> adjacency(faces * 3), reps(vertices);
    const HRESULT hr = mesh->GenerateAdjacency(epsilon, adjacency.data());
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(mesh->ConvertAdjacencyToPointReps(adjacency.data(), reps.data()), D3D_OK);
      EXPECT_EQ(D3DXComputeNormals(mesh, adjacency.data()), D3D_OK);
      // The same array serves as input and output, so the adjacency is updated along with the
      // reordered faces.
      EXPECT_EQ(mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT, adjacency.data(), adjacency.data(), nullptr, nullptr),
                D3D_OK);
    } else {
      // Only indices past the vertices are refused, and everything else refuses them too.
      EXPECT_EQ(D3DXComputeNormals(mesh, nullptr), D3DXERR_INVALIDDATA);
      EXPECT_EQ(mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT, nullptr, nullptr, nullptr, nullptr), D3DXERR_INVALIDDATA);
    }
    mesh->Release();
  }
}

TEST(MeshCorpusReplay, NormalMaps) {
  ASSERT_NE(Device(), nullptr);
  // The layout fuzz_normal_map reads: sizes, flags, channel, amplitude, pixels.
  for (const dvtest::Bytes& in : Corpus("normal_map")) {
    if (in.size() < 8) continue;
    const UINT w = in[0] % 32 + 1, h = in[1] % 32 + 1;
    // Byte 2 fills flag bits 16 to 23, while byte 3 is split: its top bit becomes flag bit 0 and
    // the rest the channel. 0x81 gives flag 1 and channel 1.
    const DWORD flags = DWORD(in[2]) << 16 | (in[3] & 0x80 ? 1u : 0u), channel = in[3] & 0x7F;
    float amplitude;
    std::memcpy(&amplitude, &in[4], 4);
    IDirect3DTexture8 *src = nullptr, *dst = nullptr;
    ASSERT_EQ(Device()->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &src), D3D_OK);
    ASSERT_EQ(Device()->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &dst), D3D_OK);
    D3DLOCKED_RECT r;
    src->LockRect(0, &r, nullptr, 0);
    for (UINT i = 0; i < w * h; ++i) {
      uint32_t c = 0;
      // Bytes past the end of the input count as 0, so a short input still fills the whole
      // texture.
      for (int k = 0; k < 4; ++k) c = c << 8 | (8 + i * 4 + k < in.size() ? in[8 + i * 4 + k] : 0);
      // Rows are stepped by Pitch, which may be larger than w * 4.
      reinterpret_cast<uint32_t*>(static_cast<BYTE*>(r.pBits) + (i / w) * r.Pitch)[i % w] = c;
    }
    src->UnlockRect(0);
    // The result is not checked, since arbitrary flags, channels and amplitudes may be refused;
    // the call only has to return.
    D3DXComputeNormalMap(dst, src, nullptr, flags, channel, amplitude);
    src->Release();
    dst->Release();
  }
}

}  // namespace
