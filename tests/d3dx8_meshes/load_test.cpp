// D3DXLoadMeshFromX on the real runtime: the test scenes in every encoding, ours against
// the platform's D3DX 9 (vertices, indices, attributes, adjacency, materials), and the
// places where D3DX 9 under Wine reads a file wrongly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "d3dx9_mesh.h"
#include "mesh_device.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "x_fixtures.h"
#include "x_scenes.h"

using meshtest::Device;
using xfix::Encoding;

namespace {

const Encoding kEncodings[] = {Encoding::Text, Encoding::Binary, Encoding::CompressedText,
                               Encoding::CompressedBinary};

HRESULT LoadOurs(const std::vector<uint8_t>& file, dx9mesh::Loaded& out, DWORD options = D3DXMESH_SYSTEMMEM) {
  ID3DXMesh* mesh = nullptr;
  LPD3DXBUFFER adjacency = nullptr, materials = nullptr;
  DWORD count = 0;
  const HRESULT hr = D3DXLoadMeshFromXInMemory(file.data(), DWORD(file.size()), options, Device(), &adjacency,
                                               &materials, &count, &mesh);
  if (FAILED(hr)) return hr;
  out.mesh.fvf = mesh->GetFVF();
  out.mesh.numVertices = mesh->GetNumVertices();
  out.mesh.vertices = meshtest::VertexBytes(mesh);
  out.mesh.indices = meshtest::Indices(mesh);
  out.mesh.attributes = meshtest::Attributes(mesh);
  out.options = mesh->GetOptions();
  const DWORD* a = static_cast<const DWORD*>(adjacency->GetBufferPointer());
  out.adjacency.assign(a, a + mesh->GetNumFaces() * 3);
  const D3DXMATERIAL* m = static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer());
  for (DWORD i = 0; i < count; ++i) {
    dx9mesh::Material x;
    std::memcpy(x.diffuse, &m[i].MatD3D.Diffuse, 16);
    std::memcpy(x.ambient, &m[i].MatD3D.Ambient, 16);
    std::memcpy(x.specular, &m[i].MatD3D.Specular, 16);
    std::memcpy(x.emissive, &m[i].MatD3D.Emissive, 16);
    x.power = m[i].MatD3D.Power;
    x.hasTexture = m[i].pTextureFilename != nullptr;
    if (x.hasTexture) x.texture = m[i].pTextureFilename;
    out.materials.push_back(x);
  }
  adjacency->Release();
  materials->Release();
  mesh->Release();
  return hr;
}

std::vector<float> Floats(const std::vector<uint8_t>& bytes) {
  std::vector<float> f(bytes.size() / 4);
  std::memcpy(f.data(), bytes.data(), f.size() * 4);
  return f;
}

void ExpectSameMesh(const dx9mesh::Loaded& ours, const dx9mesh::Loaded& theirs) {
  EXPECT_EQ(ours.mesh.fvf, theirs.mesh.fvf);
  EXPECT_EQ(ours.mesh.numVertices, theirs.mesh.numVertices);
  EXPECT_EQ(ours.mesh.indices, theirs.mesh.indices);
  EXPECT_EQ(ours.mesh.attributes, theirs.mesh.attributes);
  EXPECT_EQ(ours.adjacency, theirs.adjacency);
  // Words equal bit for bit (colours among them), or floats within rounding.
  const std::vector<float> a = Floats(ours.mesh.vertices), b = Floats(theirs.mesh.vertices);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(&a[i], &b[i], 4) != 0) {
      EXPECT_NEAR(a[i], b[i], 1e-5f) << "vertex word " << i;
    }
  }
  ASSERT_EQ(ours.materials.size(), theirs.materials.size());
  for (size_t i = 0; i < ours.materials.size(); ++i) {
    const dx9mesh::Material &x = ours.materials[i], &y = theirs.materials[i];
    EXPECT_EQ(0, std::memcmp(x.diffuse, y.diffuse, 16)) << "material " << i;
    EXPECT_EQ(0, std::memcmp(x.ambient, y.ambient, 16)) << "material " << i;
    EXPECT_EQ(0, std::memcmp(x.specular, y.specular, 16)) << "material " << i;
    EXPECT_EQ(0, std::memcmp(x.emissive, y.emissive, 16)) << "material " << i;
    EXPECT_EQ(x.power, y.power) << "material " << i;
    EXPECT_EQ(x.hasTexture, y.hasTexture) << "material " << i;
    EXPECT_EQ(x.texture, y.texture) << "material " << i;
  }
}

TEST(LoadMeshFromX, ScenesMatchThePlatform) {
  ASSERT_NE(Device(), nullptr);
  ASSERT_TRUE(dx9mesh::Available());
  struct Scene {
    const char* name;
    std::vector<xfix::Object> roots;
  };
  const Scene scenes[] = {{"cube", xscenes::Cube()}, {"corner normals", xscenes::CornerNormals()}};
  for (const Scene& s : scenes)
    for (Encoding e : kEncodings) {
      SCOPED_TRACE(testing::Message() << s.name << ", " << xfix::Name(e));
      const std::vector<uint8_t> file = xfix::Write(s.roots, e);
      dx9mesh::Loaded ours, theirs;
      ASSERT_EQ(LoadOurs(file, ours), D3D_OK);
      ASSERT_EQ(dx9mesh::LoadX(file, theirs), D3D_OK);
      ExpectSameMesh(ours, theirs);
    }
}

// Vertex v of a loaded XYZ | NORMAL mesh: position and normal.
std::vector<float> VertexAt(const dx9mesh::Loaded& l, uint32_t v) {
  const std::vector<float> f = Floats(l.mesh.vertices);
  return std::vector<float>(f.begin() + v * 6, f.begin() + v * 6 + 6);
}

void ExpectFloats(const std::vector<float>& got, const std::vector<float>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f) << i;
}

TEST(LoadMeshFromX, FramesCombineInnermostFirst) {
  ASSERT_NE(Device(), nullptr);
  ASSERT_TRUE(dx9mesh::Available());
  for (Encoding e : {Encoding::Text, Encoding::Binary}) {
    SCOPED_TRACE(xfix::Name(e));
    const std::vector<uint8_t> file = xfix::Write(xscenes::Frames(), e);
    dx9mesh::Loaded ours, theirs;
    ASSERT_EQ(LoadOurs(file, ours), D3D_OK);
    ASSERT_EQ(dx9mesh::LoadX(file, theirs), D3D_OK);
    // Early, in Root before Root's matrix: moved by Root all the same.
    ExpectFloats(VertexAt(ours, 0), {11, 0, 0, 0, 0, 0});
    // Inner, in Child in Root: Child's turn and scale first, then Root's move; its normal
    // turns without the move and stays of unit length.
    ExpectFloats(VertexAt(ours, 3), {10, 2, 0, 0, 1, 0});
    ExpectFloats(VertexAt(ours, 4), {8, 0, 0, 0, 1, 0});
    // Loose, at the top level, as the file has it.
    ExpectFloats(VertexAt(ours, 7), {0, 1, 0, 0, 0, 0});

    // The three triangles share no edge.
    EXPECT_EQ(ours.adjacency, std::vector<uint32_t>(9, 0xFFFFFFFF));

    // D3DX 9 under Wine agrees on the faces, materials and the loose mesh...
    EXPECT_EQ(ours.mesh.fvf, theirs.mesh.fvf);
    EXPECT_EQ(ours.mesh.indices, theirs.mesh.indices);
    EXPECT_EQ(ours.mesh.attributes, theirs.mesh.attributes);
    for (uint32_t v = 6; v < 9; ++v) ExpectFloats(VertexAt(theirs, v), VertexAt(ours, v));
    // ...but not on the frames. It applies a frame's matrix only to the meshes read after
    // it, so Early stays where the file put it;
    ExpectFloats(VertexAt(theirs, 0), {1, 0, 0, 0, 0, 0});
    // it composes the matrices outermost first (v * Root * Child rather than
    // v * Child * Root): (1,0,0) moves to (11,0,0) and only then turns to (0,22,0);
    // and it moves normals with the whole matrix, translation included, without making
    // them unit again: (1,0,0) becomes (0,22,0) too.
    ExpectFloats(VertexAt(theirs, 3), {0, 22, 0, 0, 22, 0});
    ExpectFloats(VertexAt(theirs, 4), {-2, 20, 0, 0, 22, 0});
    // Its adjacency of the combined mesh is not that of these faces: it names face 5 of
    // three, and joins triangles that share no position.
    EXPECT_NE(theirs.adjacency, ours.adjacency);
    EXPECT_GE(*std::max_element(theirs.adjacency.begin() + 3, theirs.adjacency.end()), 3u);
  }
}

TEST(LoadMeshFromX, CompressedBlocksMayReferToEarlierBlocks) {
  ASSERT_NE(Device(), nullptr);
  ASSERT_TRUE(dx9mesh::Available());
  for (bool history : {false, true}) {
    SCOPED_TRACE(history ? "blocks refer back" : "independent blocks");
    const std::vector<uint8_t> file = xfix::Write(xscenes::Grid(40), Encoding::CompressedText, "", history, 4096);
    dx9mesh::Loaded ours, theirs;
    ASSERT_EQ(LoadOurs(file, ours), D3D_OK);
    EXPECT_EQ(ours.mesh.numVertices, 41u * 41u);
    const long platform = dx9mesh::LoadX(file, theirs);
    if (history) {
      // Wine inflates every block with an empty history, so a block that refers to the
      // one before it is damaged data there, and the whole load fails.
      EXPECT_EQ(platform, E_FAIL);
    } else {
      ASSERT_EQ(platform, D3D_OK);
      ExpectSameMesh(ours, theirs);
    }
  }
}

TEST(LoadMeshFromX, CubeFacesSortedByMaterial) {
  ASSERT_NE(Device(), nullptr);
  dx9mesh::Loaded cube;
  ASSERT_EQ(LoadOurs(xfix::Write(xscenes::Cube(), Encoding::Binary), cube), D3D_OK);
  EXPECT_EQ(cube.mesh.attributes, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
  // The sides keep their order within a material: -z, -y, -x, then +z, +y, +x.
  EXPECT_EQ(std::vector<uint32_t>(cube.mesh.indices.begin(), cube.mesh.indices.begin() + 3),
            (std::vector<uint32_t>{0, 3, 2}));
  // A closed cube: every edge meets another face.
  for (uint32_t n : cube.adjacency) EXPECT_LT(n, 12u);
  ASSERT_EQ(cube.materials.size(), 2u);
  EXPECT_EQ(cube.materials[0].texture, "red.bmp");
  EXPECT_EQ(cube.materials[0].specular[3], 1.0f);
  EXPECT_EQ(cube.materials[1].diffuse[3], 0.5f);
}

TEST(LoadMeshFromX, FilesAndOptions) {
  ASSERT_NE(Device(), nullptr);
  const std::string dir = dvtest::FreshTempDir("d3dx8_meshes_load");
  const std::string path = dir + "\\cube.x";
  ASSERT_TRUE(dvtest::WriteBytes(path, xfix::Write(xscenes::Cube(), Encoding::CompressedBinary)));
  ID3DXMesh* mesh = nullptr;
  LPD3DXBUFFER materials = nullptr;
  DWORD count = 0;
  ASSERT_EQ(D3DXLoadMeshFromX(path.c_str(), D3DXMESH_MANAGED, Device(), nullptr, &materials, &count, &mesh), D3D_OK);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(mesh->GetOptions(), DWORD(D3DXMESH_MANAGED));
  DWORD tableSize = 0;
  mesh->GetAttributeTable(nullptr, &tableSize);
  EXPECT_EQ(tableSize, 2u);
  materials->Release();
  mesh->Release();
  EXPECT_EQ(D3DXLoadMeshFromX((dir + "\\missing.x").c_str(), 0, Device(), nullptr, nullptr, nullptr, &mesh),
            D3DERR_NOTFOUND);
  EXPECT_EQ(mesh, nullptr);

  // A grid of more vertices than 16-bit indices reach loads with 32-bit ones.
  dx9mesh::Loaded big;
  ASSERT_EQ(LoadOurs(xfix::Write(xscenes::Grid(260), Encoding::Binary), big), D3D_OK);
  EXPECT_EQ(big.mesh.numVertices, 261u * 261u);
  EXPECT_TRUE(big.options & D3DXMESH_32BIT);

  const std::string empty = "xof 0302txt 0032\nMesh { 0; ; 0; ; }\n";
  dx9mesh::Loaded none;
  EXPECT_EQ(LoadOurs(std::vector<uint8_t>(empty.begin(), empty.end()), none), D3DXERR_LOADEDMESHASNODATA);
  const std::string broken = "xof 0302txt 0032\nMesh { 3; 0;0;0;; 1; 3;0,1,2;; }\n";
  EXPECT_EQ(LoadOurs(std::vector<uint8_t>(broken.begin(), broken.end()), none), D3DXERR_INVALIDDATA);
}

}  // namespace
