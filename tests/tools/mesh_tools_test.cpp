// The mesh tools as the settings program calls them, from the Direct3D 8 builds of d3d8.dll,
// against the real runtime: what they write is read back by our D3DX 8 and by the
// platform's D3DX 9, and a rewrite that fails leaves the file it was to replace as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <d3dx8.h>

#include <cmath>
#include <cstring>
#include <string>

#include "d3dx9_mesh.h"
#include "device_watch.h"
#include "test_images.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "test_support/test_window.h"

namespace {

struct MeshTools {
  HMODULE library = nullptr;
  void(WINAPI* convert)(HWND, const char*, const char*, DWORD, DWORD, DWORD) = nullptr;
  void(WINAPI* normalMap)(HWND, const char*, const char*, DWORD, DWORD, float) = nullptr;
  BYTE(WINAPI* tangents)(HWND, const char*) = nullptr;

  explicit MeshTools(const std::string& variant) {
    library = LoadLibraryA(dvtest::BuildPath("dist\\" + variant + "\\d3d8.dll").c_str());
    if (!library) return;
    convert = reinterpret_cast<decltype(convert)>(GetProcAddress(library, "VyrTools_MeshConverter"));
    normalMap = reinterpret_cast<decltype(normalMap)>(GetProcAddress(library, "VyrTools_NormalMap"));
    tangents = reinterpret_cast<decltype(tangents)>(GetProcAddress(library, "VyrTools_TangentCalculator"));
  }
  ~MeshTools() {
    if (library) FreeLibrary(library);
  }
  bool complete() const { return convert && normalMap && tangents; }
};

constexpr DWORD kTangentLayout = 0x140312;

// Two faces sharing vertices 1 and 2: face (0 1 2) has the tangent (2, 0, 0), face (1 3 2)
// the tangent (2, 0, 1). Vertex 1's normal leans, so its binormal is not an axis.
const char* kTwoFaces =
    "xof 0302txt 0032\n"
    "Mesh {\n 4; 0;0;0;, 2;0;0;, 0;1;0;, 2;1;1;;\n 2; 3;0,1,2;, 3;1,3,2;;\n"
    " MeshNormals { 4; 0;0;1;, 0;0.6;0.8;, 0;0;1;, 0;0;1;; 2; 3;0,1,2;, 3;1,3,2;; }\n"
    " MeshTextureCoords { 4; 0;0;, 1;0;, 0;1;, 1;1;; }\n"
    " MeshMaterialList { 1; 2; 0, 0;; Material { 1;1;1;1;; 8; 0;0;0;; 0;0;0;; TextureFilename { \"stone.dds\"; } } }\n"
    "}\n";
// One triangle without normals.
const char* kBareTriangle = "xof 0302txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n";

class MeshToolsTest : public ::testing::Test {
 protected:
  // The test's own device is made before the watch, so only the tools' devices count.
  static void SetUpTestSuite() {
    window = dvtest::OpenTestWindow("MeshTools", 0, 0, 512, 512);
    IDirect3D8* d3d = dvtest::SystemDirect3D8();
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = pp.BackBufferHeight = 64;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = TRUE;
    pp.hDeviceWindow = window;
    d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
    d3d->Release();
    ASSERT_TRUE(devicewatch::Install());
  }
  // A device left to the process's exit may still be drawing on its runtime's thread then.
  static void TearDownTestSuite() {
    if (device) device->Release();
    device = nullptr;
    if (window) DestroyWindow(window);
    window = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(device, nullptr);
    dir = dvtest::FreshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    SetCurrentDirectoryA(dir.c_str());
    dvtest::WriteText(dir + "\\two_faces.x", kTwoFaces);
    dvtest::WriteText(dir + "\\bare.x", kBareTriangle);
  }
  std::string Path(const char* name) const { return dir + "\\" + name; }

  // The file as our D3DX 8 reads it, on the test's own device.
  struct Loaded {
    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer* materials = nullptr;
    DWORD count = 0;
    ~Loaded() {
      if (mesh) mesh->Release();
      if (materials) materials->Release();
    }
    std::vector<float> Vertex(DWORD i) const {
      BYTE* p = nullptr;
      std::vector<float> v(D3DXGetFVFVertexSize(mesh->GetFVF()) / 4);
      mesh->LockVertexBuffer(D3DLOCK_READONLY, &p);
      std::memcpy(v.data(), p + i * v.size() * 4, v.size() * 4);
      mesh->UnlockVertexBuffer();
      return v;
    }
    const char* Texture() const {
      return count ? static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer())[0].pTextureFilename : nullptr;
    }
  };
  bool Load(const char* name, Loaded& out) const {
    return SUCCEEDED(D3DXLoadMeshFromX(Path(name).c_str(), D3DXMESH_SYSTEMMEM, device, nullptr, &out.materials,
                                       &out.count, &out.mesh));
  }
  std::string Encoding(const char* name) const {
    dvtest::Bytes b;
    if (!dvtest::ReadBytes(Path(name), b) || b.size() < 12) return "";
    return std::string(b.begin() + 8, b.begin() + 12);
  }
  // The files of the folder, so that a failed rewrite is seen to leave no stray file.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
  }

  static HWND window;
  static IDirect3DDevice8* device;
  std::string dir;
};
HWND MeshToolsTest::window = nullptr;
IDirect3DDevice8* MeshToolsTest::device = nullptr;

void ExpectNear(const std::vector<float>& v, size_t at, std::initializer_list<float> want, const char* what) {
  size_t k = at;
  for (float w : want) EXPECT_NEAR(v[k++], w, 1e-5f) << what << " [" << (k - 1) << "]";
}

TEST_F(MeshToolsTest, ConverterWritesEachEncodingThatBothLoadersRead) {
  MeshTools t("dx8-full");
  ASSERT_TRUE(t.complete());
  ASSERT_TRUE(dx9mesh::Available());
  const struct {
    DWORD format;
    const char* encoding;
  } formats[] = {{0, "bin "}, {1, "txt "}, {2, "bzip"}};
  for (const auto& f : formats) {
    SCOPED_TRACE(f.encoding);
    t.convert(window, "two_faces.x", "converted.x", kTangentLayout, f.format, 0);
    EXPECT_EQ(devicewatch::OpenDevices(), 0);
    EXPECT_EQ(Encoding("converted.x"), f.encoding);
    Loaded ours;
    ASSERT_TRUE(Load("converted.x", ours));
    EXPECT_EQ(ours.mesh->GetFVF(), kTangentLayout);
    ASSERT_EQ(ours.mesh->GetNumVertices(), 4u);
    EXPECT_EQ(ours.mesh->GetNumFaces(), 2u);
    ExpectNear(ours.Vertex(3), 0, {2, 1, 1, 0, 0, 1, 1, 1}, "position, normal, texture coordinates");
    ExpectNear(ours.Vertex(1), 3, {0, 0.6f, 0.8f}, "normal");
    ASSERT_NE(ours.Texture(), nullptr);
    EXPECT_STREQ(ours.Texture(), "stone.dds");

    dvtest::Bytes bytes;
    ASSERT_TRUE(dvtest::ReadBytes(Path("converted.x"), bytes));
    dx9mesh::Loaded theirs;
    ASSERT_EQ(dx9mesh::LoadX(bytes, theirs), D3D_OK);
    EXPECT_EQ(theirs.mesh.numVertices, 4u);
    ASSERT_EQ(theirs.materials.size(), 1u);
    EXPECT_EQ(theirs.materials[0].texture, "stone.dds");
    float position[3];
    std::memcpy(position, &theirs.mesh.vertices[3 * D3DXGetFVFVertexSize(theirs.mesh.fvf)], 12);
    EXPECT_EQ(position[2], 1.0f);
  }
}

TEST_F(MeshToolsTest, ConverterNormalsAndRefusals) {
  MeshTools t("dx8-full");
  ASSERT_TRUE(t.complete());
  // Normals computed into a layout that holds them...
  t.convert(window, "bare.x", "normals.x", D3DFVF_XYZ | D3DFVF_NORMAL, 1, 1);
  Loaded withNormals;
  ASSERT_TRUE(Load("normals.x", withNormals));
  ASSERT_EQ(withNormals.mesh->GetFVF(), DWORD(D3DFVF_XYZ | D3DFVF_NORMAL));
  EXPECT_NEAR(std::fabs(withNormals.Vertex(0)[5]), 1.0f, 1e-6f);
  // ...and asked for in one that does not: the file is written all the same.
  t.convert(window, "two_faces.x", "no_normals.x", D3DFVF_XYZ | D3DFVF_TEX1, 1, 1);
  Loaded without;
  ASSERT_TRUE(Load("no_normals.x", without));
  EXPECT_EQ(without.mesh->GetFVF(), DWORD(D3DFVF_XYZ | D3DFVF_TEX1));

  // A source that does not load, a layout no vertex can have, a file format that does not
  // exist, no device: no file, and an older one stays as it was.
  dvtest::WriteText(Path("older.x"), "older");
  t.convert(window, "missing.x", "older.x", kTangentLayout, 0, 0);
  t.convert(window, "two_faces.x", "older.x", 0xFFFFFFFF, 0, 0);
  t.convert(window, "two_faces.x", "older.x", kTangentLayout, 7, 0);
  devicewatch::RefuseDevices(true);
  t.convert(window, "two_faces.x", "older.x", kTangentLayout, 0, 0);
  devicewatch::RefuseDevices(false);
  dvtest::Bytes older;
  ASSERT_TRUE(dvtest::ReadBytes(Path("older.x"), older));
  EXPECT_EQ(std::string(older.begin(), older.end()), "older");
  EXPECT_EQ(Files(), (std::vector<std::string>{"bare.x", "no_normals.x", "normals.x", "older.x", "two_faces.x"}));
  EXPECT_EQ(devicewatch::OpenDevices(), 0);
}

TEST_F(MeshToolsTest, TangentsOfAKnownMeshAndTheFileBecomesText) {
  MeshTools t("dx8-full");
  ASSERT_TRUE(t.complete());
  t.convert(window, "two_faces.x", "tangents.x", kTangentLayout, 0, 0);
  ASSERT_EQ(Encoding("tangents.x"), "bin ");
  EXPECT_EQ(t.tangents(window, "tangents.x"), 0);
  EXPECT_EQ(devicewatch::OpenDevices(), 0);
  EXPECT_EQ(Encoding("tangents.x"), "txt ");
  Loaded back;
  ASSERT_TRUE(Load("tangents.x", back));
  ASSERT_EQ(back.mesh->GetFVF(), kTangentLayout);
  const float r17 = std::sqrt(17.0f), r5 = std::sqrt(5.0f), r = std::sqrt(16.36f);
  // Tangent at floats 8..10, binormal at 11..13.
  ExpectNear(back.Vertex(0), 8, {1, 0, 0, 0, 1, 0}, "vertex 0: face (0 1 2) alone");
  ExpectNear(back.Vertex(1), 8, {4 / r17, 0, 1 / r17, 0.6f / r, 3.2f / r, -2.4f / r}, "vertex 1: both faces");
  ExpectNear(back.Vertex(2), 8, {4 / r17, 0, 1 / r17, 0, 1, 0}, "vertex 2: both faces");
  ExpectNear(back.Vertex(3), 8, {2 / r5, 0, 1 / r5, 0, 1, 0}, "vertex 3: face (1 3 2) alone");
  ExpectNear(back.Vertex(1), 0, {2, 0, 0, 0, 0.6f, 0.8f, 1, 0}, "the rest of the vertex");
  ASSERT_NE(back.Texture(), nullptr);
  EXPECT_STREQ(back.Texture(), "stone.dds");
  EXPECT_EQ(Files(), (std::vector<std::string>{"bare.x", "tangents.x", "two_faces.x"}));
}

TEST_F(MeshToolsTest, TangentResultsAndUntouchedFiles) {
  MeshTools t("dx8-full");
  ASSERT_TRUE(t.complete());
  // Set 1 of two floats, or no normal: not the tangent-space layout.
  t.convert(window, "two_faces.x", "short_set.x", D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX3 | D3DFVF_TEXCOORDSIZE3(2),
            0, 0);
  t.convert(window, "two_faces.x", "no_normal.x", D3DFVF_XYZ | D3DFVF_TEX3 | D3DFVF_TEXCOORDSIZE3(1) |
                                                      D3DFVF_TEXCOORDSIZE3(2), 0, 0);
  dvtest::WriteText(Path("garbage.x"), "xof 0302txt 0032\nMesh { 3; broken");
  t.convert(window, "two_faces.x", "locked.x", kTangentLayout, 0, 0);
  SetFileAttributesA(Path("locked.x").c_str(), FILE_ATTRIBUTE_READONLY);
  const struct {
    const char* file;
    bool device;
    BYTE result;
  } cases[] = {
      {"two_faces.x", true, 3},  {"short_set.x", true, 3}, {"no_normal.x", true, 3}, {"missing.x", true, 4},
      {"garbage.x", true, 4},    {"locked.x", false, 1},   {"locked.x", true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    dvtest::Bytes before, after;
    dvtest::ReadBytes(Path(c.file), before);
    devicewatch::RefuseDevices(!c.device);
    EXPECT_EQ(t.tangents(window, c.file), c.result);
    devicewatch::RefuseDevices(false);
    dvtest::ReadBytes(Path(c.file), after);
    EXPECT_EQ(after, before) << "the file is left as it was";
    EXPECT_EQ(devicewatch::OpenDevices(), 0);
  }
  EXPECT_EQ(GetFileAttributesA(Path("locked.x").c_str()) & FILE_ATTRIBUTE_READONLY, DWORD(FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Files(), (std::vector<std::string>{"bare.x", "garbage.x", "locked.x", "no_normal.x", "short_set.x",
                                               "two_faces.x"}));
  SetFileAttributesA(Path("locked.x").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Run alone (tools_mesh_tools_full_disk_test), in a process whose files cannot grow past 48 KB: a
// full disk. The binary original (33 KB) fits, its text rewrite with the tangents (60 KB)
// does not.
TEST_F(MeshToolsTest, FullDiskKeepsTheOriginal) {
  MeshTools t("dx8-full");
  ASSERT_TRUE(t.complete());
  // A 24 x 24 grid in the tangent-space layout, written in binary by our own D3DX.
  const DWORD side = 16, vertices = (side + 1) * (side + 1), faces = side * side * 2;
  ID3DXMesh* grid = nullptr;
  ASSERT_EQ(D3DXCreateMeshFVF(faces, vertices, D3DXMESH_SYSTEMMEM, kTangentLayout, device, &grid), D3D_OK);
  BYTE* v = nullptr;
  grid->LockVertexBuffer(0, &v);
  for (DWORD i = 0; i < vertices; ++i) {
    float* f = reinterpret_cast<float*>(v + i * 56);
    const float x = float(i % (side + 1)) / side, y = float(i / (side + 1)) / side;
    const float vertex[14] = {x, y, 0.1f * x * y, 0, 0, 1, x, y, 0, 0, 0, 0, 0, 0};
    std::memcpy(f, vertex, sizeof vertex);
  }
  grid->UnlockVertexBuffer();
  WORD* index = nullptr;
  grid->LockIndexBuffer(0, reinterpret_cast<BYTE**>(&index));
  for (DWORD row = 0, k = 0; row < side; ++row)
    for (DWORD col = 0; col < side; ++col) {
      const WORD a = WORD(row * (side + 1) + col), b = WORD(a + 1), c = WORD(a + side + 1), d = WORD(c + 1);
      const WORD quad[6] = {a, b, c, b, d, c};
      for (WORD q : quad) index[k++] = q;
    }
  grid->UnlockIndexBuffer();
  ASSERT_EQ(D3DXSaveMeshToX(Path("grid.x").c_str(), grid, nullptr, nullptr, 0, DXFILEFORMAT_BINARY), D3D_OK);
  grid->Release();
  // The limit must be in force, or this shows nothing.
  const bool limited = !dvtest::WriteBytes(Path("probe"), dvtest::Bytes(256 * 1024, 'x'));
  DeleteFileA(Path("probe").c_str());
  ASSERT_TRUE(limited) << "run under a file size limit, as tools_mesh_tools_full_disk_test does";

  dvtest::Bytes before, after;
  ASSERT_TRUE(dvtest::ReadBytes(Path("grid.x"), before));
  EXPECT_EQ(t.tangents(window, "grid.x"), 5);
  ASSERT_TRUE(dvtest::ReadBytes(Path("grid.x"), after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(Files(), (std::vector<std::string>{"bare.x", "grid.x", "two_faces.x"}));
  EXPECT_EQ(devicewatch::OpenDevices(), 0);
}

// Heights in red rising to the right and, less steeply, downwards; the other channels
// hold something else.
std::vector<uint32_t> Ramp(uint32_t size) {
  std::vector<uint32_t> p(size_t(size) * size);
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) p[size_t(y) * size + x] = (x * 20 + y * 12) << 16 | (255 - y * 16);
  return p;
}

struct Dds {
  uint32_t bits = 0, alphaMask = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB; alpha 0xFF for 24-bit files
};

bool ReadDds(const std::string& path, uint32_t width, uint32_t height, Dds& out) {
  dvtest::Bytes b;
  if (!dvtest::ReadBytes(path, b) || b.size() < 128 || std::memcmp(b.data(), "DDS ", 4) != 0) return false;
  auto at = [&](size_t i) { return uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 | uint32_t(b[i + 3]) << 24; };
  out.bits = at(88);
  out.alphaMask = at(104);
  const uint32_t bytes = out.bits / 8;
  if ((bytes != 3 && bytes != 4) || b.size() < 128 + size_t(width) * height * bytes) return false;
  out.pixels.clear();
  for (size_t i = 0; i < size_t(width) * height; ++i) {
    const uint8_t* p = &b[128 + i * bytes];
    out.pixels.push_back((bytes == 4 ? uint32_t(p[3]) << 24 : 0xFF000000u) | p[2] << 16 | p[1] << 8 | p[0]);
  }
  return true;
}

// Our D3DX 8's own normal map of the same heights with the given options.
std::vector<uint32_t> Expected(IDirect3DDevice8* device, const std::string& heights, DWORD options, bool alpha) {
  IDirect3DTexture8* source = nullptr;
  IDirect3DTexture8* target = nullptr;
  std::vector<uint32_t> out;
  D3DXCreateTextureFromFileExA(device, heights.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
                               D3DPOOL_SYSTEMMEM, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &source);
  D3DSURFACE_DESC desc{};
  source->GetLevelDesc(0, &desc);
  device->CreateTexture(desc.Width, desc.Height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &target);
  D3DXComputeNormalMap(target, source, nullptr, options, D3DX_CHANNEL_RED, 2.0f);
  D3DLOCKED_RECT locked{};
  target->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
  for (UINT y = 0; y < desc.Height; ++y)
    for (UINT x = 0; x < desc.Width; ++x) {
      const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x];
      out.push_back(alpha ? p : (p | 0xFF000000u));
    }
  target->UnlockRect(0);
  target->Release();
  source->Release();
  return out;
}

TEST_F(MeshToolsTest, NormalMapForEachFlag) {
  MeshTools t("dx8-full");
  ASSERT_TRUE(t.complete());
  ASSERT_TRUE(testimages::WriteBmp(Path("heights.bmp"), 8, 8, Ramp(8)));
  const struct {
    DWORD flags;
    DWORD options;  // what the flags stand for
  } cases[] = {
      {0x00, 0},
      {0x01, D3DX_NORMALMAP_MIRROR_U},
      {0x02, D3DX_NORMALMAP_MIRROR_V},
      {0x04, 0},
      {0x08, D3DX_NORMALMAP_INVERTSIGN},
      {0x10, D3DX_NORMALMAP_COMPUTE_OCCLUSION},
      {0xFF, D3DX_NORMALMAP_MIRROR | D3DX_NORMALMAP_INVERTSIGN | D3DX_NORMALMAP_COMPUTE_OCCLUSION},
  };
  std::vector<uint32_t> plain;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    DeleteFileA(Path("normals.dds").c_str());
    t.normalMap(window, "heights.bmp", "normals.dds", c.flags, D3DX_CHANNEL_RED, 2.0f);
    EXPECT_EQ(devicewatch::OpenDevices(), 0);
    Dds dds;
    ASSERT_TRUE(ReadDds(Path("normals.dds"), 8, 8, dds));
    const bool occlusion = (c.flags & 0x10) != 0;
    EXPECT_EQ(dds.bits, occlusion ? 32u : 24u);
    EXPECT_EQ(dds.alphaMask, occlusion ? 0xFF000000u : 0u);
    EXPECT_EQ(dds.pixels, Expected(device, Path("heights.bmp"), c.options, occlusion));
    if (c.flags == 0) plain = dds.pixels;
    // Each flag changes the map of these heights, except the one the table leaves out.
    if (c.flags == 0x04) {
      EXPECT_EQ(dds.pixels, plain);
    } else if (c.flags != 0) {
      EXPECT_NE(dds.pixels, plain);
    }
  }
  // Away from the edges the heights rise to the right and downwards: the normal leans left
  // and up, and less so up.
  const uint32_t inside = plain[3 * 8 + 3];
  EXPECT_LT(inside >> 16 & 0xFF, 0x80u);
  EXPECT_LT(inside >> 8 & 0xFF, 0x80u);
  EXPECT_GT(inside >> 8 & 0xFF, inside >> 16 & 0xFF);

  // A source that does not load, or no device: no file, an older one stays.
  dvtest::WriteText(Path("normals.dds"), "older");
  t.normalMap(window, "missing.bmp", "normals.dds", 0, D3DX_CHANNEL_RED, 2.0f);
  devicewatch::RefuseDevices(true);
  t.normalMap(window, "heights.bmp", "normals.dds", 0, D3DX_CHANNEL_RED, 2.0f);
  devicewatch::RefuseDevices(false);
  dvtest::Bytes older;
  ASSERT_TRUE(dvtest::ReadBytes(Path("normals.dds"), older));
  EXPECT_EQ(std::string(older.begin(), older.end()), "older");
}

TEST_F(MeshToolsTest, ReducedBuildKeepsTheNamesAndDoesNothing) {
  MeshTools t("dx8-reduced");
  ASSERT_TRUE(t.complete());
  ASSERT_TRUE(testimages::WriteBmp(Path("heights.bmp"), 8, 8, Ramp(8)));
  dvtest::Bytes before, after;
  dvtest::ReadBytes(Path("two_faces.x"), before);
  t.convert(window, "two_faces.x", "converted.x", kTangentLayout, 0, 0);
  t.normalMap(window, "heights.bmp", "normals.dds", 0, D3DX_CHANNEL_RED, 2.0f);
  EXPECT_EQ(t.tangents(window, "two_faces.x"), 0);
  dvtest::ReadBytes(Path("two_faces.x"), after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(Files(), (std::vector<std::string>{"bare.x", "heights.bmp", "two_faces.x"}));
  EXPECT_EQ(devicewatch::OpenDevices(), 0);
}

}  // namespace
