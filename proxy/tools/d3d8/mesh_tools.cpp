// The settings program's mesh and texture tools: a mesh file rewritten with another vertex
// layout and encoding, a height image made into a normal map, and the tangents of a mesh
// written into it. Each opens the tool device, works on system-memory copies and closes the
// device before it returns. Every output goes through a new file beside the old one, so a
// failed write leaves the old file whole. The reduced build does nothing in them.
#include <new>
#include <vector>

#include "core/build_variant.h"
#include "core/trace.h"
#include "graphics/graphics_state.h"
#include "tools/d3d8/replace_file.h"
#include "tools/d3d8/tangent_frames.h"
#include "tools/tool_device.h"

namespace {

enum TangentResult : BYTE {
  kTangentsWritten = 0,
  kTangentNoDevice = 1,
  kTangentNoLayout = 2,
  kTangentWrongLayout = 3,
  kTangentNoMesh = 4,
  kTangentWriteFailed = 5,
};

// The tangent-space layout as a vertex declaration: stream 0 with position, normal and the
// three texture sets in the registers a flexible format puts them in.
const DWORD kTangentDeclaration[] = {
    D3DVSD_STREAM(0),
    D3DVSD_REG(0, D3DVSDT_FLOAT3),
    D3DVSD_REG(3, D3DVSDT_FLOAT3),
    D3DVSD_REG(7, D3DVSDT_FLOAT2),
    D3DVSD_REG(8, D3DVSDT_FLOAT3),
    D3DVSD_REG(9, D3DVSDT_FLOAT3),
    D3DVSD_END(),
};

// The settings program's normal-map flags and the D3DX options they stand for; other bits
// are ignored.
struct NormalMapFlag {
  DWORD flag;
  DWORD option;
};
constexpr NormalMapFlag kNormalMapFlags[] = {
    {0x01, D3DX_NORMALMAP_MIRROR_U},
    {0x02, D3DX_NORMALMAP_MIRROR_V},
    {0x08, D3DX_NORMALMAP_INVERTSIGN},
    {0x10, D3DX_NORMALMAP_COMPUTE_OCCLUSION},
};
constexpr DWORD kOcclusionFlag = 0x10;

DWORD NormalMapOptions(DWORD flags) {
  DWORD options = 0;
  for (const NormalMapFlag& f : kNormalMapFlags) {
    if (flags & f.flag) options |= f.option;
  }
  return options;
}

// A mesh file as loaded, with the adjacency and materials that its rewrite passes on
// unchanged, so material names and texture files survive.
struct LoadedMesh {
  ID3DXMesh* mesh = nullptr;
  ID3DXBuffer* adjacency = nullptr;
  ID3DXBuffer* materials = nullptr;
  DWORD materialCount = 0;

  ~LoadedMesh() {
    if (mesh) mesh->Release();
    if (adjacency) adjacency->Release();
    if (materials) materials->Release();
  }
  bool Load(const char* file) {
    return SUCCEEDED(D3DXLoadMeshFromX(file, D3DXMESH_SYSTEMMEM, realDevice, &adjacency, &materials, &materialCount,
                                       &mesh)) &&
           mesh;
  }
  const DWORD* AdjacencyTable() const {
    return adjacency ? static_cast<const DWORD*>(adjacency->GetBufferPointer()) : nullptr;
  }
  const D3DXMATERIAL* MaterialTable() const {
    return materials ? static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer()) : nullptr;
  }
  bool Save(ID3DXMesh* what, const char* path, DWORD fileFormat) const {
    return WriteBesideAndReplace(path, [&](const char* fresh) {
      return SUCCEEDED(D3DXSaveMeshToX(fresh, what, AdjacencyTable(), MaterialTable(),
                                       MaterialTable() ? materialCount : 0, fileFormat));
    });
  }
};

// The vertex and index buffers stay locked for the whole computation.
bool WriteTangents(ID3DXMesh* mesh) {
  const DWORD vertexCount = mesh->GetNumVertices();
  const DWORD faceCount = mesh->GetNumFaces();
  if (vertexCount == 0 || faceCount == 0) return true;
  std::vector<float> sums(size_t(vertexCount) * 3);
  BYTE* vertices = nullptr;
  BYTE* indices = nullptr;
  if (FAILED(mesh->LockVertexBuffer(0, &vertices)) || !vertices) return false;
  if (FAILED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &indices)) || !indices) {
    mesh->UnlockVertexBuffer();
    return false;
  }
  const tangents::Faces faces{indices, (mesh->GetOptions() & D3DXMESH_32BIT) != 0, faceCount};
  tangents::ComputeTangentFrames(vertices, vertexCount, faces, sums.data());
  mesh->UnlockIndexBuffer();
  mesh->UnlockVertexBuffer();
  return true;
}

BYTE CalculateTangents(const char* file) {
  LoadedMesh loaded;
  if (!loaded.Load(file)) return kTangentNoMesh;
  DWORD layout = 0;
  if (FAILED(D3DXFVFFromDeclarator(kTangentDeclaration, &layout))) return kTangentNoLayout;
  if (loaded.mesh->GetFVF() != layout) return kTangentWrongLayout;
  try {
    if (!WriteTangents(loaded.mesh)) return kTangentWriteFailed;
  } catch (const std::bad_alloc&) {
    return kTangentWriteFailed;
  }
  // Whatever the file's encoding was, it is text afterwards.
  return loaded.Save(loaded.mesh, file, DXFILEFORMAT_TEXT) ? kTangentsWritten : kTangentWriteFailed;
}

void ConvertMesh(const char* source, const char* destination, DWORD vertexFormat, DWORD fileFormat,
                 bool computeNormals) {
  LoadedMesh loaded;
  if (!loaded.Load(source)) return;
  ID3DXMesh* clone = nullptr;
  if (FAILED(loaded.mesh->CloneMeshFVF(D3DXMESH_SYSTEMMEM, vertexFormat, realDevice, &clone)) || !clone) return;
  // Without a normal in the new layout there is nothing to compute, and the file is
  // written all the same.
  if (computeNormals) D3DXComputeNormals(clone, loaded.AdjacencyTable());
  loaded.Save(clone, destination, fileFormat);
  clone->Release();
}

void MakeNormalMap(const char* source, const char* destination, DWORD flags, DWORD channel, float amplitude) {
  D3DXIMAGE_INFO info{};
  IDirect3DTexture8* heights = nullptr;
  if (FAILED(D3DXCreateTextureFromFileExA(realDevice, source, D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN,
                                          D3DPOOL_SCRATCH, D3DX_DEFAULT, D3DX_DEFAULT, 0, &info, nullptr, &heights)) ||
      !heights) {
    return;
  }
  const D3DFORMAT format = (flags & kOcclusionFlag) ? D3DFMT_A8R8G8B8 : D3DFMT_R8G8B8;
  IDirect3DTexture8* normals = nullptr;
  if (SUCCEEDED(realDevice->CreateTexture(info.Width, info.Height, 1, 0, format, D3DPOOL_SCRATCH, &normals)) &&
      normals) {
    D3DXComputeNormalMap(normals, heights, nullptr, NormalMapOptions(flags), channel, amplitude);
    WriteBesideAndReplace(destination, [&](const char* fresh) {
      return SUCCEEDED(D3DXSaveTextureToFileA(fresh, D3DXIFF_DDS, normals, nullptr));
    });
    normals->Release();
  }
  heights->Release();
}

// The reduced build keeps the names and has none of the tools.
bool NotBuilt() {
  if (kReducedBuild) FeatureNotBuilt("mesh tools");
  return kReducedBuild;
}

}  // namespace

extern "C" void WINAPI VyrTools_MeshConverter(HWND window, const char* source, const char* destination,
                                              DWORD vertexFormat, DWORD fileFormat, DWORD computeNormals) {
  if (NotBuilt() || CreateToolDevice(window) != 0) return;
  ConvertMesh(source, destination, vertexFormat, fileFormat, (computeNormals & 0xFF) != 0);
  ReleaseToolDevice();
}

extern "C" void WINAPI VyrTools_NormalMap(HWND window, const char* source, const char* destination, DWORD flags,
                                          DWORD channel, float amplitude) {
  if (NotBuilt() || CreateToolDevice(window) != 0) return;
  MakeNormalMap(source, destination, flags & 0xFF, channel & 0xFF, amplitude);
  ReleaseToolDevice();
}

extern "C" BYTE WINAPI VyrTools_TangentCalculator(HWND window, const char* file) {
  if (NotBuilt()) return 0;
  if (CreateToolDevice(window) != 0) return kTangentNoDevice;
  const BYTE result = CalculateTangents(file);
  ReleaseToolDevice();
  return result;
}
