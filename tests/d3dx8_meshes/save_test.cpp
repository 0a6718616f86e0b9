// D3DXSaveMeshToX: what we write in each encoding reads back, with our loader and with the
// platform's D3DX 9, as the mesh that was saved.
#include <gtest/gtest.h>

#include <cstring>

#include "d3dx9_mesh.h"
#include "mesh_device.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "x_fixtures.h"
#include "x_scenes.h"

using meshtest::Device;

namespace {

// Owns what one load hands back and releases it when the scope ends, so an ASSERT that returns
// from the middle of a test still gives everything back. Don't copy one: both copies would release
// the same pointers.
struct Loaded {
  ID3DXMesh* mesh = nullptr;
  LPD3DXBUFFER adjacency = nullptr;
  LPD3DXBUFFER materials = nullptr;
  DWORD count = 0;
  ~Loaded() {
    if (mesh) mesh->Release();
    if (adjacency) adjacency->Release();
    if (materials) materials->Release();
  }
  // The buffer starts with count entries. The pointer, and the texture names inside the entries,
  // hold only while the materials buffer is alive.
  const D3DXMATERIAL* table() const { return static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer()); }
};

// Takes a fresh Loaded: the load writes over its pointers without releasing what they held.
HRESULT LoadFile(const std::string& path, Loaded& out) {
  return D3DXLoadMeshFromX(path.c_str(), D3DXMESH_SYSTEMMEM, Device(), &out.adjacency, &out.materials, &out.count,
                           &out.mesh);
}

// Copies our mesh into the struct that the platform's loader fills, so one comparison serves both
// loaders.
dx9mesh::MeshData DataOf(ID3DXMesh* mesh) {
  dx9mesh::MeshData d;
  d.fvf = mesh->GetFVF();
  d.numVertices = mesh->GetNumVertices();
  d.vertices = meshtest::VertexBytes(mesh);
  d.indices = meshtest::Indices(mesh);
  d.attributes = meshtest::Attributes(mesh);
  return d;
}

void ExpectSameData(const dx9mesh::MeshData& a, const dx9mesh::MeshData& b) {
  EXPECT_EQ(a.fvf, b.fvf);
  EXPECT_EQ(a.numVertices, b.numVertices);
  EXPECT_EQ(a.indices, b.indices);
  EXPECT_EQ(a.attributes, b.attributes);
  // Written in the shortest form that reads back as the same float: bit for bit.
  EXPECT_EQ(a.vertices, b.vertices);
}

// The parts of a material a file carries.
void ExpectSameMaterial(const float* diffuse, float power, const float* specular, const float* emissive,
                        const char* texture, const D3DXMATERIAL& saved) {
  // Sixteen bytes are the four floats of a colour with its alpha. The two twelve-byte comparisons
  // below stop after red, green and blue, because a file's material has no alpha for specular and
  // emissive.
  EXPECT_EQ(0, std::memcmp(diffuse, &saved.MatD3D.Diffuse, 16));
  EXPECT_EQ(power, saved.MatD3D.Power);
  EXPECT_EQ(0, std::memcmp(specular, &saved.MatD3D.Specular, 12));
  EXPECT_EQ(0, std::memcmp(emissive, &saved.MatD3D.Emissive, 12));
  // A name lost or invented in the file fails here; the text is compared only when both sides have
  // one.
  EXPECT_EQ(texture != nullptr, saved.pTextureFilename != nullptr);
  if (texture && saved.pTextureFilename) {
    EXPECT_STREQ(texture, saved.pTextureFilename);
  }
}

// Each scene is loaded once from a source file and then saved in four formats. Every saved file is
// read by both loaders and compared with the data taken from that first load.
TEST(SaveMeshToX, RoundTripsThroughBothLoaders) {
  ASSERT_NE(Device(), nullptr);
  ASSERT_TRUE(dx9mesh::Available());
  const std::string dir = dvtest::FreshTempDir("d3dx8_meshes_save");
  struct Scene {
    const char* name;
    std::vector<xfix::Object> roots;
  };
  // Grid(90) has 91 x 91 = 8281 vertices, whose positions alone take 99372 bytes, so its
  // compressed binary body cannot fit in one 32768-byte block.
  const Scene scenes[] = {{"cube", xscenes::Cube()}, {"corner normals", xscenes::CornerNormals()},
                          {"grid", xscenes::Grid(90)}};
  // The format is a set of flags and binary is zero, so COMPRESSED alone means compressed binary,
  // and text has to be asked for beside it.
  const struct {
    DWORD format;
    const char* name;
  } formats[] = {{DXFILEFORMAT_BINARY, "binary"},
                 {DXFILEFORMAT_TEXT, "text"},
                 {DXFILEFORMAT_COMPRESSED, "compressed binary"},
                 {DXFILEFORMAT_TEXT | DXFILEFORMAT_COMPRESSED, "compressed text"}};
  for (const Scene& s : scenes) {
    // The source comes from the tests' own writer, so the mesh to be saved owes nothing to the
    // function under test.
    const std::string source = dir + "\\source.x";
    ASSERT_TRUE(dvtest::WriteBytes(source, xfix::Write(s.roots, xfix::Encoding::Text)));
    Loaded original;
    ASSERT_EQ(LoadFile(source, original), D3D_OK) << s.name;
    const dx9mesh::MeshData before = DataOf(original.mesh);
    for (const auto& f : formats) {
      SCOPED_TRACE(testing::Message() << s.name << ", " << f.name);
      const std::string path = dir + "\\saved.x";
      // Adjacency and materials go in just as the load gave them, so the save sees the same faces,
      // in the same order, that they describe.
      ASSERT_EQ(D3DXSaveMeshToX(path.c_str(), original.mesh, static_cast<DWORD*>(original.adjacency->GetBufferPointer()),
                                original.table(), original.count, f.format),
                D3D_OK);
      Loaded ours;
      ASSERT_EQ(LoadFile(path, ours), D3D_OK);
      ExpectSameData(DataOf(ours.mesh), before);
      EXPECT_EQ(0, std::memcmp(ours.adjacency->GetBufferPointer(), original.adjacency->GetBufferPointer(),
                               original.adjacency->GetBufferSize()));
      // Must stop the test on a mismatch, since the loop below indexes both tables with one count.
      ASSERT_EQ(ours.count, original.count);
      for (DWORD i = 0; i < ours.count; ++i) {
        const D3DMATERIAL8& m = original.table()[i].MatD3D;
        ExpectSameMaterial(&m.Diffuse.r, m.Power, &m.Specular.r, &m.Emissive.r, original.table()[i].pTextureFilename,
                           ours.table()[i]);
      }

      // The platform's loader is given the bytes of the same file, not a second save.
      dvtest::Bytes bytes;
      ASSERT_TRUE(dvtest::ReadBytes(path, bytes));
      dx9mesh::Loaded theirs;
      ASSERT_EQ(dx9mesh::LoadX(bytes, theirs), D3D_OK);
      ExpectSameData(theirs.mesh, before);
      ASSERT_EQ(theirs.materials.size(), size_t(original.count));
      for (DWORD i = 0; i < ours.count; ++i) {
        const dx9mesh::Material& m = theirs.materials[i];
        // A material without a texture has a null name in our table and is compared as an empty
        // string.
        EXPECT_EQ(m.texture, ours.table()[i].pTextureFilename ? ours.table()[i].pTextureFilename : "");
        EXPECT_EQ(0, std::memcmp(m.diffuse, &ours.table()[i].MatD3D.Diffuse, 16));
      }
    }
  }
}

// Saves a vertex layout with three texture sets and expects our loader to restore every byte,
// while the platform's loader finds the first set only.
TEST(SaveMeshToX, FurtherTextureSetsTravelInFvfData) {
  ASSERT_NE(Device(), nullptr);
  ASSERT_TRUE(dx9mesh::Available());
  const std::string dir = dvtest::FreshTempDir("d3dx8_meshes_save_fvfdata");
  // Position, normal, then sets of 2, 3 and 3 floats (a tangent-space layout).
  const DWORD fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX3 | D3DFVF_TEXCOORDSIZE3(1) | D3DFVF_TEXCOORDSIZE3(2);
  std::vector<float> vertices;
  for (int v = 0; v < 3; ++v) {
    const float f = float(v);
    // Fourteen floats make a vertex of 56 bytes: position 3, normal 3, then 2, 3 and 3. For v = 2
    // the sets are (0.5, 0.5), (3, 2, 3) and (-1, -4, 0.125), so swapped sets or vertices would
    // show.
    const float one[14] = {f, f * 2, 0, 0, 0, 1, 0.25f * f, 0.5f, 1 + f, 2, 3, -1, -2 - f, 0.125f};
    vertices.insert(vertices.end(), one, one + 14);
  }
  ID3DXMesh* mesh = meshtest::MakeMesh(fvf, vertices, {0, 1, 2}, {0});
  ASSERT_NE(mesh, nullptr);
  const std::vector<uint8_t> saved = meshtest::VertexBytes(mesh);
  for (DWORD format : {DWORD(DXFILEFORMAT_TEXT), DWORD(DXFILEFORMAT_BINARY), DWORD(DXFILEFORMAT_COMPRESSED)}) {
    SCOPED_TRACE(format);
    const std::string path = dir + "\\sets.x";
    ASSERT_EQ(D3DXSaveMeshToX(path.c_str(), mesh, nullptr, nullptr, 0, format), D3D_OK);
    Loaded ours;
    ASSERT_EQ(LoadFile(path, ours), D3D_OK);
    EXPECT_EQ(ours.mesh->GetFVF(), fvf);
    EXPECT_EQ(meshtest::VertexBytes(ours.mesh), saved);
    // A reader that knows only the standard templates still reads the file, with set 0.
    dvtest::Bytes bytes;
    ASSERT_TRUE(dvtest::ReadBytes(path, bytes));
    dx9mesh::Loaded theirs;
    ASSERT_EQ(dx9mesh::LoadX(bytes, theirs), D3D_OK);
    EXPECT_EQ(theirs.mesh.fvf, DWORD(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
    // Position, normal and set 0 take 12 + 12 + 8 = 32 bytes and lead both layouts. Vertex 1 is
    // therefore compared from byte 32 of theirs with byte 56 of ours.
    ASSERT_EQ(theirs.mesh.vertices.size(), 3u * 32);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(0, std::memcmp(&theirs.mesh.vertices[v * 32], &saved[v * 56], 32)) << v;
  }
  mesh->Release();
}

TEST(SaveMeshToX, OtherLayoutsAndRefusals) {
  ASSERT_NE(Device(), nullptr);
  const std::string dir = dvtest::FreshTempDir("d3dx8_meshes_save_layouts");
  // Colours and a three-float texture set: the set's first two coordinates are written.
  ID3DXMesh* mesh = meshtest::MakeMesh(
      D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0),
      {0, 0, 0, 0, 0.25f, 0.5f, 9, 1, 0, 0, 0, 1, 1, 9, 0, 1, 0, 0, 0, 0, 9}, {0, 1, 2}, {0});
  ASSERT_NE(mesh, nullptr);
  BYTE* p = nullptr;
  mesh->LockVertexBuffer(0, &p);
  const DWORD colours[3] = {0xFF102030, 0x80FFFFFF, 0x00000000};
  // The mesh was built from floats with a zero in the colour's place, so the packed colours are
  // copied in as raw bits: 28 bytes a vertex, the colour after the 12 of the position.
  for (int v = 0; v < 3; ++v) std::memcpy(p + v * 28 + 12, &colours[v], 4);
  mesh->UnlockVertexBuffer();
  const std::string path = dir + "\\layout.x";
  ASSERT_EQ(D3DXSaveMeshToX(path.c_str(), mesh, nullptr, nullptr, 0, DXFILEFORMAT_TEXT), D3D_OK);
  Loaded back;
  ASSERT_EQ(LoadFile(path, back), D3D_OK);
  EXPECT_EQ(back.mesh->GetFVF(), DWORD(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1));
  // Read back, a vertex is 12 + 4 + 8 = 24 bytes: colour at 12, coordinates at 16. The third
  // coordinate, 9 in each vertex, is gone.
  const std::vector<uint8_t> v = meshtest::VertexBytes(back.mesh);
  float uv[2];
  DWORD c;
  std::memcpy(&c, &v[12], 4);
  std::memcpy(uv, &v[16], 8);
  EXPECT_EQ(c, colours[0]);
  EXPECT_EQ(uv[0], 0.25f);
  EXPECT_EQ(uv[1], 0.5f);
  std::memcpy(&c, &v[24 + 12], 4);
  EXPECT_EQ(c, colours[1]);
  EXPECT_EQ(back.count, 1u) << "a file without materials loads with the default one";

  // An attribute past the materials given, a bad format, no mesh: no file.
  D3DXMATERIAL material = {};
  DWORD* a = nullptr;
  mesh->LockAttributeBuffer(0, &a);
  // With one material the only valid attribute is 0, so 1 is the first value out of range.
  a[0] = 1;
  mesh->UnlockAttributeBuffer();
  const std::string refused = dir + "\\refused.x";
  EXPECT_EQ(D3DXSaveMeshToX(refused.c_str(), mesh, nullptr, &material, 1, DXFILEFORMAT_BINARY), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXSaveMeshToX(refused.c_str(), mesh, nullptr, nullptr, 0, 7), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXSaveMeshToX(refused.c_str(), nullptr, nullptr, nullptr, 0, DXFILEFORMAT_BINARY), D3DERR_INVALIDCALL);
  // The three refused calls share one path, so a file left by any of them would be found here.
  EXPECT_FALSE(dvtest::FileExists(refused));
  mesh->Release();
}

}  // namespace
