// ID3DXMesh on the real Direct3D 8 runtime: creation and its buffers, declarations,
// cloning, adjacency and normals, the last three against the platform's D3DX 9.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "d3dx9_mesh.h"
#include "mesh_device.h"

using meshtest::Device;
using meshtest::MakeMesh;

namespace {

// Marks an edge without a neighbour in an adjacency array, which holds three entries for each
// face.
constexpr DWORD kNone = 0xFFFFFFFF;

TEST(Platform, TheSecondOpinionIsThere) {
  // Every comparison below is skipped without it; under Wine it must load.
  EXPECT_TRUE(dx9mesh::Available());
}

// One row of the creation test. Rows that expect a failure leave out the pools and the index
// format; these become zero and are not read, since the loop goes on to the next row first.
struct CreateCase {
  const char* name;
  DWORD faces, vertices, options, fvf;
  HRESULT result;
  D3DPOOL vertexPool, indexPool;
  D3DFORMAT indexFormat;
};

TEST(Mesh, CreateMakesBuffersAsTheOptionsSay) {
  ASSERT_NE(Device(), nullptr);
  // 0x112 is position, normal and one texture set. The rows around 65536 vertices pin the 16-bit
  // limit: the highest index is then 65535, the last a WORD can hold, and one vertex more needs
  // D3DXMESH_32BIT.
  const CreateCase cases[] = {
      {"system 16-bit", 2, 4, D3DXMESH_SYSTEMMEM, 0x112, D3D_OK, D3DPOOL_SYSTEMMEM, D3DPOOL_SYSTEMMEM,
       D3DFMT_INDEX16},
      {"managed 32-bit", 2, 4, D3DXMESH_MANAGED | D3DXMESH_32BIT, D3DFVF_XYZ, D3D_OK, D3DPOOL_MANAGED,
       D3DPOOL_MANAGED, D3DFMT_INDEX32},
      {"mixed pools", 1, 3, D3DXMESH_VB_MANAGED | D3DXMESH_IB_SYSTEMMEM, D3DFVF_XYZ | D3DFVF_DIFFUSE, D3D_OK,
       D3DPOOL_MANAGED, D3DPOOL_SYSTEMMEM, D3DFMT_INDEX16},
      {"default pool", 1, 3, D3DXMESH_WRITEONLY, D3DFVF_XYZ, D3D_OK, D3DPOOL_DEFAULT, D3DPOOL_DEFAULT,
       D3DFMT_INDEX16},
      {"16-bit reaches 65536 vertices", 1, 65536, D3DXMESH_SYSTEMMEM, D3DFVF_XYZ, D3D_OK, D3DPOOL_SYSTEMMEM,
       D3DPOOL_SYSTEMMEM, D3DFMT_INDEX16},
      {"16-bit, one vertex more", 1, 65537, D3DXMESH_SYSTEMMEM, D3DFVF_XYZ, D3DERR_INVALIDCALL},
      {"32-bit, one vertex more", 1, 65537, D3DXMESH_SYSTEMMEM | D3DXMESH_32BIT, D3DFVF_XYZ, D3D_OK,
       D3DPOOL_SYSTEMMEM, D3DPOOL_SYSTEMMEM, D3DFMT_INDEX32},
      {"no faces", 0, 3, D3DXMESH_SYSTEMMEM, D3DFVF_XYZ, D3DERR_INVALIDCALL},
      {"no vertices", 1, 0, D3DXMESH_SYSTEMMEM, D3DFVF_XYZ, D3DERR_INVALIDCALL},
      {"reserved format bit", 1, 3, D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | 0x8000, D3DERR_INVALIDCALL},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as a non-null dummy so that the null check after a failure proves that the call
    // itself cleared the pointer.
    ID3DXMesh* mesh = reinterpret_cast<ID3DXMesh*>(1);
    ASSERT_EQ(D3DXCreateMeshFVF(c.faces, c.vertices, c.options, c.fvf, Device(), &mesh), c.result);
    if (FAILED(c.result)) {
      EXPECT_EQ(mesh, nullptr);
      continue;
    }
    EXPECT_EQ(mesh->GetNumFaces(), c.faces);
    EXPECT_EQ(mesh->GetNumVertices(), c.vertices);
    EXPECT_EQ(mesh->GetFVF(), c.fvf);
    EXPECT_EQ(mesh->GetOptions(), c.options);
    // Each getter hands out a reference of its own, which is what keeps the buffers usable after
    // the mesh is released further down.
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    ASSERT_EQ(mesh->GetVertexBuffer(&vb), D3D_OK);
    ASSERT_EQ(mesh->GetIndexBuffer(&ib), D3D_OK);
    D3DVERTEXBUFFER_DESC vd;
    D3DINDEXBUFFER_DESC id;
    vb->GetDesc(&vd);
    ib->GetDesc(&id);
    EXPECT_EQ(vd.Pool, c.vertexPool);
    EXPECT_EQ(vd.FVF, c.fvf);
    EXPECT_EQ(vd.Size, c.vertices * D3DXGetFVFVertexSize(c.fvf));
    EXPECT_EQ(id.Pool, c.indexPool);
    EXPECT_EQ(id.Format, c.indexFormat);
    // Three indices a face: two faces take 12 bytes with 16-bit indices and 24 with 32-bit ones.
    EXPECT_EQ(id.Size, c.faces * 3 * (c.indexFormat == D3DFMT_INDEX32 ? 4u : 2u));
    EXPECT_EQ((vd.Usage & D3DUSAGE_WRITEONLY) != 0, (c.options & D3DXMESH_VB_WRITEONLY) != 0);
    // The buffers live as long as their last reference, mesh or not.
    mesh->Release();
    // A count of zero shows that the mesh gave up its own reference when it went, and that the
    // getters added just one.
    EXPECT_EQ(vb->Release(), 0u);
    EXPECT_EQ(ib->Release(), 0u);
  }
  ID3DXMesh* mesh = nullptr;
  // A missing device and a missing place for the result are both refused by an error code.
  EXPECT_EQ(D3DXCreateMeshFVF(1, 3, D3DXMESH_SYSTEMMEM, D3DFVF_XYZ, nullptr, &mesh), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXCreateMeshFVF(1, 3, D3DXMESH_SYSTEMMEM, D3DFVF_XYZ, Device(), nullptr), D3DERR_INVALIDCALL);
}

TEST(Mesh, LocksReachTheBuffersAndTheAttributes) {
  ASSERT_NE(Device(), nullptr);
  // A unit square of two triangles. The attributes 7 and 3 are neither zero nor in order, so a
  // buffer left at its defaults or sorted on the way would show.
  ID3DXMesh* mesh = MakeMesh(D3DFVF_XYZ, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 0, 2, 3}, {7, 3},
                             D3DXMESH_MANAGED);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(meshtest::Indices(mesh), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(meshtest::Attributes(mesh), (std::vector<uint32_t>{7, 3}));
  const std::vector<uint8_t> bytes = meshtest::VertexBytes(mesh);
  float third[3];
  // The third vertex starts at byte 24, after two positions of 12 bytes, and should read (1, 1,
  // 0).
  std::memcpy(third, bytes.data() + 24, 12);
  EXPECT_EQ(third[0], 1.0f);
  EXPECT_EQ(third[1], 1.0f);
  // What the buffers hold is what the device's buffer objects hold.
  IDirect3DIndexBuffer8* ib = nullptr;
  mesh->GetIndexBuffer(&ib);
  BYTE* p = nullptr;
  ASSERT_EQ(ib->Lock(0, 0, &p, D3DLOCK_READONLY), D3D_OK);
  // Reads the last of the six indices as a WORD, because the mesh was made without D3DXMESH_32BIT.
  EXPECT_EQ(reinterpret_cast<WORD*>(p)[5], 3);
  ib->Unlock();
  ib->Release();
  EXPECT_EQ(mesh->LockVertexBuffer(0, nullptr), D3DERR_INVALIDCALL);
  // Starts at 9 so that the zero below must have been written by the call. Setting attributes
  // through a lock builds no table; sorting does, as the attribute sort test shows.
  DWORD size = 9;
  EXPECT_EQ(mesh->GetAttributeTable(nullptr, &size), D3D_OK);
  EXPECT_EQ(size, 0u);

  void* unknown = nullptr;
  // A successful query adds a reference, so it is released again below; GetDevice does the same
  // for the device. The final Release returning zero depends on that balance.
  EXPECT_EQ(mesh->QueryInterface(IID_ID3DXBaseMesh, &unknown), S_OK);
  EXPECT_EQ(unknown, static_cast<void*>(mesh));
  static_cast<IUnknown*>(unknown)->Release();
  IDirect3DDevice8* device = nullptr;
  EXPECT_EQ(mesh->GetDevice(&device), D3D_OK);
  EXPECT_EQ(device, Device());
  device->Release();
  EXPECT_EQ(mesh->Release(), 0u);
}

TEST(Mesh, DeclarationsAndFormats) {
  ASSERT_NE(Device(), nullptr);
  // The tangent-space layout of the mesh tools and the distant-land layout.
  const DWORD tangentSpace[] = {D3DVSD_STREAM(0),
                                D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
                                D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3),
                                D3DVSD_REG(D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2),
                                D3DVSD_REG(D3DVSDE_TEXCOORD1, D3DVSDT_FLOAT3),
                                D3DVSD_REG(D3DVSDE_TEXCOORD2, D3DVSDT_FLOAT3),
                                D3DVSD_END()};
  DWORD fvf = 0;
  ASSERT_EQ(D3DXFVFFromDeclarator(tangentSpace, &fvf), D3D_OK);
  // The value adds up from position 0x2, normal 0x10, three texture sets 0x300, and the
  // three-float size bits of set 1 (0x40000) and set 2 (0x100000). Set 0 has the default two
  // floats, so a vertex takes 12 + 12 + 8 + 12 + 12 = 56 bytes.
  EXPECT_EQ(fvf, 0x140312u);
  EXPECT_EQ(D3DXGetFVFVertexSize(fvf), 56u);
  EXPECT_EQ(D3DXGetFVFVertexSize(0x112), 32u);

  ID3DXMesh* mesh = nullptr;
  ASSERT_EQ(D3DXCreateMesh(1, 3, D3DXMESH_SYSTEMMEM, tangentSpace, Device(), &mesh), D3D_OK);
  EXPECT_EQ(mesh->GetFVF(), 0x140312u);
  DWORD declaration[MAX_FVF_DECL_SIZE];
  ASSERT_EQ(mesh->GetDeclaration(declaration), D3D_OK);
  // The round trip through the format must give back every token, the stream selector and the end
  // marker included.
  for (size_t i = 0; i < sizeof(tangentSpace) / sizeof(DWORD); ++i) EXPECT_EQ(declaration[i], tangentSpace[i]) << i;
  mesh->Release();

  // A vertex format describes tightly packed elements and has no way to express the gap of two
  // DWORDs, so both the conversion and the creation must refuse this layout.
  const DWORD skipping[] = {D3DVSD_STREAM(0), D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3), D3DVSD_SKIP(2),
                            D3DVSD_END()};
  EXPECT_EQ(D3DXFVFFromDeclarator(skipping, &fvf), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXCreateMesh(1, 3, D3DXMESH_SYSTEMMEM, skipping, Device(), &mesh), D3DERR_INVALIDCALL);
  // The opposite conversion has its limits as well: a format with five blend weights gets no
  // declaration.
  EXPECT_EQ(D3DXDeclaratorFromFVF(D3DFVF_XYZB5 | D3DFVF_NORMAL, declaration), D3DERR_INVALIDCALL);
}

// Position, normal and one texture set; the normal is left for ComputeNormals.
std::vector<float> Vertex(float x, float y, float z, float u = 0, float v = 0) { return {x, y, z, 0, 0, 0, u, v}; }

// Copies a mesh into the plain form that the dx9mesh calls take. The result is a snapshot, so
// tests that change a mesh in place take it beforehand to give the platform the same input.
dx9mesh::MeshData DataOf(ID3DXMesh* mesh) {
  dx9mesh::MeshData d;
  d.fvf = mesh->GetFVF();
  d.numVertices = mesh->GetNumVertices();
  d.vertices = meshtest::VertexBytes(mesh);
  d.indices = meshtest::Indices(mesh);
  d.attributes = meshtest::Attributes(mesh);
  return d;
}

// A bumpy 6 x 5 grid whose second half repeats the first half's border vertices, so that
// positions meet without indices being shared.
ID3DXMesh* BumpyGrid(DWORD options = D3DXMESH_SYSTEMMEM) {
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
  // Depends on the column in the whole grid, not in the half, so the doubled border vertices get
  // exactly equal heights and meet even at an epsilon of zero.
  auto height = [](int x, int y) { return 0.3f * std::sin(float(x * 1.7 + y * 0.9)); };
  for (int half = 0; half < 2; ++half) {
    // Eight floats make a vertex, and a half has 4 x 5 vertices, so the second half starts at
    // vertex 20.
    const uint32_t base = uint32_t(vertices.size() / 8);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 4; ++x) {
        // The halves cover columns 0 to 3 and 3 to 6. Column 3 is stored twice: vertices 3 and 20
        // are both its first row.
        const int gx = x + half * 3;
        const std::vector<float> v = Vertex(float(gx), float(y), height(gx, y), float(gx) / 6, float(y) / 4);
        vertices.insert(vertices.end(), v.begin(), v.end());
      }
    for (uint32_t y = 0; y < 4; ++y)
      for (uint32_t x = 0; x < 3; ++x) {
        const uint32_t k = base + y * 4 + x;
        // Splits a cell into two triangles along the diagonal from k + 1 to k + 4. The first cell
        // gives (0, 4, 1) and (1, 4, 5); each half has 24 faces, so the second half begins at face
        // 24.
        indices.insert(indices.end(), {k, k + 4, k + 1, k + 1, k + 4, k + 5});
      }
  }
  return MakeMesh(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, vertices, indices, {}, options);
}

TEST(Mesh, AdjacencyMatchesThePlatform) {
  ASSERT_NE(Device(), nullptr);
  ID3DXMesh* grid = BumpyGrid();
  ASSERT_NE(grid, nullptr);
  const DWORD faces = grid->GetNumFaces();
  const std::vector<uint32_t> indices = meshtest::Indices(grid);
  // Even the largest epsilon stays below the distance of 1 between grid columns, so the seam check
  // inside holds for all three values.
  for (float epsilon : {0.0f, 0.001f, 0.5f}) {
    SCOPED_TRACE(epsilon);
    std::vector<DWORD> ours(faces * 3);
    // Face 5 is (3, 6, 7), and its edge 2 runs from vertex 7 to vertex 3. Face 24 is (20, 24, 21),
    // whose vertices 20 and 24 stand at those same two places.
    ASSERT_EQ(grid->GenerateAdjacency(epsilon, ours.data()), D3D_OK);
    // The two halves meet across their shared column.
    EXPECT_EQ(ours[5 * 3 + 2], 24u) << "face 5 meets the second half's first face";
    if (dx9mesh::Available()) {
      std::vector<uint32_t> theirs;
      ASSERT_TRUE(dx9mesh::Adjacency(DataOf(grid), epsilon, theirs));
      EXPECT_EQ(std::vector<uint32_t>(ours.begin(), ours.end()), theirs);
    }
  }
  std::vector<DWORD> adjacency(faces * 3);
  std::vector<DWORD> reps(grid->GetNumVertices());
  ASSERT_EQ(grid->GenerateAdjacency(0.0f, adjacency.data()), D3D_OK);
  ASSERT_EQ(grid->ConvertAdjacencyToPointReps(adjacency.data(), reps.data()), D3D_OK);
  EXPECT_EQ(reps[20], 3u) << "the second half's first vertex stands on the first half's fourth";
  std::vector<DWORD> again(faces * 3);
  // Going through the point representatives and back must lose nothing. The seam is the hard part,
  // since its faces share no index and only the representatives tell that they meet.
  ASSERT_EQ(grid->ConvertPointRepsToAdjacency(reps.data(), again.data()), D3D_OK);
  EXPECT_EQ(again, adjacency);
  EXPECT_EQ(grid->GenerateAdjacency(0.0f, nullptr), D3DERR_INVALIDCALL);
  grid->Release();
}

// Compares the vertex data as floats, whatever the format holds. Buffers of different sizes end
// this helper only; the calling test carries on.
void ExpectSameVertices(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& theirs, float tolerance) {
  ASSERT_EQ(ours.size(), theirs.size());
  for (size_t i = 0; i + 4 <= ours.size(); i += 4) {
    float a, b;
    std::memcpy(&a, &ours[i], 4);
    std::memcpy(&b, &theirs[i], 4);
    EXPECT_NEAR(a, b, tolerance) << "float " << i / 4;
  }
}

TEST(Mesh, NormalsMatchThePlatform) {
  ASSERT_NE(Device(), nullptr);
  // Runs on a fresh grid each time, because computing the normals overwrites them in place.
  for (bool withAdjacency : {false, true}) {
    SCOPED_TRACE(withAdjacency ? "with adjacency" : "without adjacency");
    ID3DXMesh* grid = BumpyGrid(D3DXMESH_MANAGED | D3DXMESH_32BIT);
    ASSERT_NE(grid, nullptr);
    std::vector<DWORD> adjacency(grid->GetNumFaces() * 3);
    ASSERT_EQ(grid->GenerateAdjacency(0.0f, adjacency.data()), D3D_OK);
    // Must be taken before our call below: it still has the zero normals of the new grid. The
    // platform later writes its own normals into this copy, which is then compared with ours.
    dx9mesh::MeshData before = DataOf(grid);
    ASSERT_EQ(D3DXComputeNormals(grid, withAdjacency ? adjacency.data() : nullptr), D3D_OK);
    const std::vector<uint8_t> ours = meshtest::VertexBytes(grid);
    // Vertices 3 and 20 stand at one place: with adjacency they get one normal.
    float n3[3], n20[3];
    // A vertex is 32 bytes with the normal at offset 12, so these read from bytes 108 and 652.
    std::memcpy(n3, &ours[3 * 32 + 12], 12);
    std::memcpy(n20, &ours[20 * 32 + 12], 12);
    // Checks both directions. Without adjacency each of the two vertices gathers only the faces of
    // its own half, and on this uneven surface the results must differ; with it they must be
    // exactly equal.
    EXPECT_EQ(n3[0] == n20[0] && n3[1] == n20[1] && n3[2] == n20[2], withAdjacency);
    EXPECT_NEAR(n3[0] * n3[0] + n3[1] * n3[1] + n3[2] * n3[2], 1.0f, 1e-5f);
    if (dx9mesh::Available()) {
      const std::vector<uint32_t> adj(adjacency.begin(), adjacency.end());
      ASSERT_TRUE(dx9mesh::ComputeNormals(before, withAdjacency ? &adj : nullptr));
      ExpectSameVertices(ours, before.vertices, 1e-5f);
    }
    grid->Release();
  }
  ID3DXMesh* flat = MakeMesh(D3DFVF_XYZ, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2});
  EXPECT_EQ(D3DXComputeNormals(flat, nullptr), D3DERR_INVALIDCALL) << "no normal to write";
  flat->Release();
}

TEST(Mesh, CloneConvertsVerticesAsThePlatformDoes) {
  ASSERT_NE(Device(), nullptr);
  ID3DXMesh* grid = BumpyGrid();
  ASSERT_NE(grid, nullptr);
  // Gives the source real normals, so that the targets keeping a normal have something other than
  // zeros to carry over.
  D3DXComputeNormals(grid, nullptr);
  DWORD* a = nullptr;
  grid->LockAttributeBuffer(0, &a);
  // Mixed values, so that a clone with attributes left at zero would not pass for a copy.
  for (DWORD f = 0; f < grid->GetNumFaces(); ++f) a[f] = f % 3;
  grid->UnlockAttributeBuffer();
  // In turn these drop everything but the position, swap the normal for a colour and a second
  // texture set, widen set 0 from two floats to three, and add two sets of three floats.
  const DWORD targets[] = {D3DFVF_XYZ, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2,
                           D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0), 0x140312};
  for (DWORD fvf : targets) {
    SCOPED_TRACE(fvf);
    ID3DXMesh* clone = nullptr;
    ASSERT_EQ(grid->CloneMeshFVF(D3DXMESH_MANAGED | D3DXMESH_32BIT, fvf, Device(), &clone), D3D_OK);
    EXPECT_EQ(clone->GetFVF(), fvf);
    EXPECT_EQ(clone->GetOptions(), DWORD(D3DXMESH_MANAGED | D3DXMESH_32BIT));
    // The source has 16-bit indices and the clone 32-bit ones; the reader widens both, so the
    // comparison is of values and not of bytes.
    EXPECT_EQ(meshtest::Indices(clone), meshtest::Indices(grid));
    EXPECT_EQ(meshtest::Attributes(clone), meshtest::Attributes(grid));
    if (dx9mesh::Available()) {
      dx9mesh::MeshData theirs;
      ASSERT_TRUE(dx9mesh::Clone(DataOf(grid), fvf, theirs));
      // No tolerance: a clone carries values over without computing new ones.
      ExpectSameVertices(meshtest::VertexBytes(clone), theirs.vertices, 0);
    }
    clone->Release();
  }
  ID3DXMesh* clone = nullptr;
  // The same conversion asked for by a declaration in place of a format code; position alone must
  // come out as D3DFVF_XYZ.
  const DWORD declaration[] = {D3DVSD_STREAM(0), D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3), D3DVSD_END()};
  ASSERT_EQ(grid->CloneMesh(D3DXMESH_SYSTEMMEM, declaration, Device(), &clone), D3D_OK);
  EXPECT_EQ(clone->GetFVF(), DWORD(D3DFVF_XYZ));
  clone->Release();
  // The variable still holds the address of the clone just released, so the null check after this
  // shows that a refused call clears it.
  EXPECT_EQ(grid->CloneMeshFVF(D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | 0x8000, Device(), &clone), D3DERR_INVALIDCALL);
  EXPECT_EQ(clone, nullptr);
  grid->Release();
}

TEST(Mesh, AttributeSortBuildsTheTableAndRemaps) {
  ASSERT_NE(Device(), nullptr);
  // Three quads in a row with attributes 1, 0, 1 (two faces each).
  std::vector<float> v;
  std::vector<uint32_t> indices;
  // Each quad brings four vertices of its own, 12 in all. Neighbouring quads touch by position
  // only, which is enough for the adjacency to join them.
  for (int q = 0; q < 3; ++q) {
    const uint32_t b = uint32_t(v.size() / 3);
    const float x = float(q);
    v.insert(v.end(), {x, 0, 0, x + 1, 0, 0, x + 1, 1, 0, x, 1, 0});
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  ID3DXMesh* mesh = MakeMesh(D3DFVF_XYZ, v, indices, {1, 1, 0, 0, 1, 1});
  ASSERT_NE(mesh, nullptr);
  std::vector<DWORD> adjacency(18), sortedAdjacency(18), faceRemap(6);
  // Taken before the sort, so that the platform can be given the same unsorted mesh further down.
  const dx9mesh::MeshData original = DataOf(mesh);
  ASSERT_EQ(mesh->GenerateAdjacency(0.0f, adjacency.data()), D3D_OK);
  LPD3DXBUFFER vertexRemap = nullptr;
  ASSERT_EQ(mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT, adjacency.data(), sortedAdjacency.data(), faceRemap.data(),
                                  &vertexRemap),
            D3D_OK);
  // Indexed by new face, holding the old one. The sort is stable: faces 2 and 3 with attribute 0
  // come first, then 0, 1, 4 and 5 in their old order.
  EXPECT_EQ(faceRemap, (std::vector<DWORD>{2, 3, 0, 1, 4, 5}));
  EXPECT_EQ(meshtest::Attributes(mesh), (std::vector<uint32_t>{0, 0, 1, 1, 1, 1}));
  // Vertices follow their first use in the new face order.
  ASSERT_NE(vertexRemap, nullptr);
  ASSERT_EQ(vertexRemap->GetBufferSize(), 12 * 4u);
  const DWORD* remap = static_cast<const DWORD*>(vertexRemap->GetBufferPointer());
  // This remap also goes from new to old: the middle quad is drawn first now, so its old vertex 4
  // becomes vertex 0, and old vertex 0 becomes vertex 4.
  EXPECT_EQ(remap[0], 4u);
  EXPECT_EQ(remap[4], 0u);
  // The buffer is released on the next line, but the comparison with the platform still needs the
  // remap.
  const std::vector<DWORD> remapCopy(remap, remap + 12);
  vertexRemap->Release();
  EXPECT_EQ(meshtest::Indices(mesh), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11}));
  // The adjacency follows the faces: each old neighbour under its new number.
  std::vector<DWORD> expected(18);
  for (int f = 0; f < 6; ++f)
    for (int e = 0; e < 3; ++e) {
      // Takes the neighbour in old numbers and looks up its new one. New face 1 was face 3, whose
      // edge 2 met old face 0; that is now face 2, so entry 1 * 3 + 2 is 2.
      const DWORD n = adjacency[faceRemap[f] * 3 + e];
      // Stays this way for an open edge, since no entry of the remap equals the marker.
      DWORD renamed = kNone;
      for (DWORD g = 0; g < 6; ++g)
        if (faceRemap[g] == n) renamed = g;
      expected[f * 3 + e] = renamed;
    }
  EXPECT_EQ(sortedAdjacency, expected);
  D3DXATTRIBUTERANGE table[3];
  DWORD size = 0;
  ASSERT_EQ(mesh->GetAttributeTable(nullptr, &size), D3D_OK);
  // Two ranges, although the attributes came in three runs: the sort brought the outer quads
  // together. The second range covers faces 2 to 5 and vertices 4 to 11.
  ASSERT_EQ(size, 2u);
  mesh->GetAttributeTable(table, &size);
  EXPECT_EQ(table[0].AttribId, 0u);
  EXPECT_EQ(table[0].FaceStart, 0u);
  EXPECT_EQ(table[0].FaceCount, 2u);
  EXPECT_EQ(table[0].VertexStart, 0u);
  EXPECT_EQ(table[0].VertexCount, 4u);
  EXPECT_EQ(table[1].AttribId, 1u);
  EXPECT_EQ(table[1].FaceStart, 2u);
  EXPECT_EQ(table[1].FaceCount, 4u);
  EXPECT_EQ(table[1].VertexStart, 4u);
  EXPECT_EQ(table[1].VertexCount, 8u);

  // The platform's D3DX 9 sorts the faces the same way. Under Wine it leaves the vertices
  // where they were (an identity vertex remap) although IGNOREVERTS was not given; ours
  // renumber them by first use, so that each subset's vertices lie together. Through the
  // remaps both name the same old vertices.
  if (dx9mesh::Available()) {
    dx9mesh::MeshData theirs;
    std::vector<uint32_t> theirFaces, theirVertices;
    ASSERT_TRUE(dx9mesh::OptimizeInplace(original, D3DXMESHOPT_ATTRSORT, theirs, theirFaces, theirVertices));
    EXPECT_EQ(theirs.attributes, meshtest::Attributes(mesh));
    EXPECT_EQ(theirFaces, std::vector<uint32_t>(faceRemap.begin(), faceRemap.end()));
    std::vector<uint32_t> identity(12);
    for (uint32_t v = 0; v < 12; ++v) identity[v] = v;
    EXPECT_EQ(theirVertices, identity);
    const std::vector<uint32_t> ours = meshtest::Indices(mesh);
    ASSERT_EQ(ours.size(), theirs.indices.size());
    // For example, our first index is 0, which the remap turns into old vertex 4, the very index
    // the platform kept there.
    for (size_t k = 0; k < ours.size(); ++k) EXPECT_EQ(remapCopy[ours[k]], theirs.indices[k]) << k;
  }

  // Attributes written so that they no longer run as the table says drop the table.
  DWORD* a = nullptr;
  mesh->LockAttributeBuffer(0, &a);
  // The attributes now run 1, 0, 1, 1, 1, 1, so the first range no longer describes face 0.
  a[0] = 1;
  mesh->UnlockAttributeBuffer();
  mesh->GetAttributeTable(nullptr, &size);
  EXPECT_EQ(size, 0u);

  // Compacting drops vertices no face names.
  ID3DXMesh* sparse = MakeMesh(D3DFVF_XYZ, {9, 9, 9, 0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 2, 3});
  ASSERT_EQ(sparse->OptimizeInplace(D3DXMESHOPT_COMPACT, nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(sparse->GetNumVertices(), 3u);
  EXPECT_EQ(meshtest::Indices(sparse), (std::vector<uint32_t>{0, 1, 2}));
  ID3DXMesh* copy = nullptr;
  // Unlike the call in place, this leaves the source alone and returns a new mesh with its own
  // reference. The flags mix creation options with optimisation steps, and only the former may
  // show up in GetOptions.
  EXPECT_EQ(sparse->Optimize(D3DXMESH_MANAGED | D3DXMESHOPT_ATTRSORT, nullptr, nullptr, nullptr, nullptr, &copy),
            D3D_OK);
  EXPECT_EQ(copy->GetOptions(), DWORD(D3DXMESH_MANAGED));
  copy->Release();
  sparse->Release();
  mesh->Release();
}

}  // namespace
