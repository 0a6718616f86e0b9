// DrawSubset on the real device: each subset draws its own faces, with or without an
// attribute table, and nothing else.
#include <gtest/gtest.h>

#include "mesh_device.h"

using meshtest::Device;
using meshtest::kSize;

namespace {

// Three quads side by side across the whole screen (clip space, identity transforms),
// attributes 0, 1, 0.
ID3DXMesh* ThreeQuads(DWORD options) {
  std::vector<float> v;
  std::vector<uint32_t> indices;
  for (int q = 0; q < 3; ++q) {
    const float x0 = -1 + q * 2.0f / 3, x1 = x0 + 2.0f / 3;
    const uint32_t b = uint32_t(v.size() / 6);
    const float corners[4][2] = {{x0, -1}, {x1, -1}, {x1, 1}, {x0, 1}};
    for (const float* c : corners) v.insert(v.end(), {c[0], c[1], 0.5f, 0, 0, -1});
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  return meshtest::MakeMesh(D3DFVF_XYZ | D3DFVF_NORMAL, v, indices, {0, 0, 1, 1, 0, 0}, options);
}

void SetUpScene() {
  IDirect3DDevice8* d = Device();
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  d->SetTransform(D3DTS_WORLD, &identity);
  d->SetTransform(D3DTS_VIEW, &identity);
  d->SetTransform(D3DTS_PROJECTION, &identity);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, FALSE);
  d->SetRenderState(D3DRS_LIGHTING, TRUE);
  d->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
  d->SetTexture(0, nullptr);
}

void UseMaterial(float r, float g, float b) {
  D3DMATERIAL8 m = {};
  m.Ambient = {r, g, b, 1};
  m.Diffuse = {0, 0, 0, 1};
  Device()->SetMaterial(&m);
}

// Draws the subsets in order (red, then green, then blue), each with its own material.
std::vector<uint32_t> Draw(ID3DXMesh* mesh, const std::vector<DWORD>& subsets) {
  IDirect3DDevice8* d = Device();
  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
  d->BeginScene();
  SetUpScene();
  const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (size_t i = 0; i < subsets.size(); ++i) {
    UseMaterial(colours[i][0], colours[i][1], colours[i][2]);
    EXPECT_EQ(mesh->DrawSubset(subsets[i]), D3D_OK);
  }
  d->EndScene();
  return meshtest::ReadBack();
}

// The colours at the middle of the three quads.
std::vector<uint32_t> Thirds(const std::vector<uint32_t>& pixels) {
  if (pixels.empty()) return {};
  const int y = kSize / 2;
  return {pixels[y * kSize + kSize / 6], pixels[y * kSize + kSize / 2], pixels[y * kSize + kSize * 5 / 6]};
}

TEST(DrawSubset, EachSubsetDrawsItsOwnFaces) {
  ASSERT_NE(Device(), nullptr);
  for (DWORD options : {DWORD(D3DXMESH_MANAGED), DWORD(D3DXMESH_SYSTEMMEM | D3DXMESH_32BIT),
                        DWORD(D3DXMESH_WRITEONLY)}) {
    SCOPED_TRACE(options);
    ID3DXMesh* mesh = ThreeQuads(options);
    ASSERT_NE(mesh, nullptr);
    // Without an attribute table subset 0 is two separate runs of faces.
    EXPECT_EQ(Thirds(Draw(mesh, {0, 1})), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0xFF0000}));
    EXPECT_EQ(Thirds(Draw(mesh, {1})), (std::vector<uint32_t>{0, 0xFF0000, 0}));
    EXPECT_EQ(Thirds(Draw(mesh, {7})), (std::vector<uint32_t>{0, 0, 0})) << "a subset no face has";

    // Sorted, with a table: the same picture.
    std::vector<DWORD> adjacency(18);
    ASSERT_EQ(mesh->GenerateAdjacency(0, adjacency.data()), D3D_OK);
    ASSERT_EQ(mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT, adjacency.data(), nullptr, nullptr, nullptr), D3D_OK);
    DWORD tableSize = 0;
    mesh->GetAttributeTable(nullptr, &tableSize);
    EXPECT_EQ(tableSize, 2u);
    EXPECT_EQ(Thirds(Draw(mesh, {1, 0})), (std::vector<uint32_t>{0x00FF00, 0xFF0000, 0x00FF00}));

    // Attributes changed after the sort draw as they now stand.
    DWORD* a = nullptr;
    mesh->LockAttributeBuffer(0, &a);
    for (int f = 0; f < 6; ++f) a[f] = 2;
    mesh->UnlockAttributeBuffer();
    EXPECT_EQ(Thirds(Draw(mesh, {0, 2})), (std::vector<uint32_t>{0x00FF00, 0x00FF00, 0x00FF00}));
    mesh->Release();
  }
}

TEST(DrawSubset, ManagedMeshesOutliveAReset) {
  ASSERT_NE(Device(), nullptr);
  Device()->AddRef();
  const ULONG before = Device()->Release();
  ID3DXMesh* mesh = ThreeQuads(D3DXMESH_MANAGED);
  ASSERT_NE(mesh, nullptr);
  D3DPRESENT_PARAMETERS pp = meshtest::Parameters();
  ASSERT_EQ(Device()->Reset(&pp), D3D_OK);
  EXPECT_EQ(Thirds(Draw(mesh, {0, 1})), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0xFF0000}));
  // The mesh and its buffers hold the device, and let it go with the mesh.
  Device()->AddRef();
  EXPECT_GT(Device()->Release(), before);
  EXPECT_EQ(mesh->Release(), 0u);
  Device()->AddRef();
  EXPECT_EQ(Device()->Release(), before);
}

}  // namespace
