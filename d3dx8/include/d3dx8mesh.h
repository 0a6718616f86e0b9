#pragma once
// Meshes: vertex, index and attribute buffers of triangle lists drawn by attribute subset,
// their adjacency and normals, flexible vertex formats and Direct3D 8 vertex declarations,
// and .x files.
#include <d3d8.h>

#include "d3dx8core.h"

// Longest declaration a flexible vertex format converts to, with its D3DVSD_END().
#define MAX_FVF_DECL_SIZE 20

// D3DXCreateMesh* and Clone* options: index size, and the pool and usage of each buffer.
enum _D3DXMESH {
  D3DXMESH_32BIT = 0x001,
  D3DXMESH_DONOTCLIP = 0x002,
  D3DXMESH_POINTS = 0x004,
  D3DXMESH_RTPATCHES = 0x008,
  D3DXMESH_NPATCHES = 0x4000,
  D3DXMESH_VB_SYSTEMMEM = 0x010,
  D3DXMESH_VB_MANAGED = 0x020,
  D3DXMESH_VB_WRITEONLY = 0x040,
  D3DXMESH_VB_DYNAMIC = 0x080,
  D3DXMESH_VB_SOFTWAREPROCESSING = 0x8000,
  D3DXMESH_IB_SYSTEMMEM = 0x100,
  D3DXMESH_IB_MANAGED = 0x200,
  D3DXMESH_IB_WRITEONLY = 0x400,
  D3DXMESH_IB_DYNAMIC = 0x800,
  D3DXMESH_IB_SOFTWAREPROCESSING = 0x10000,
  D3DXMESH_VB_SHARE = 0x1000,
  D3DXMESH_USEHWONLY = 0x2000,
  D3DXMESH_SYSTEMMEM = 0x110,
  D3DXMESH_MANAGED = 0x220,
  D3DXMESH_WRITEONLY = 0x440,
  D3DXMESH_DYNAMIC = 0x880,
  D3DXMESH_SOFTWAREPROCESSING = 0x18000,
};

// Optimize and OptimizeInplace flags.
enum _D3DXMESHOPT {
  D3DXMESHOPT_COMPACT = 0x01000000,
  D3DXMESHOPT_ATTRSORT = 0x02000000,
  D3DXMESHOPT_VERTEXCACHE = 0x04000000,
  D3DXMESHOPT_STRIPREORDER = 0x08000000,
  D3DXMESHOPT_IGNOREVERTS = 0x10000000,
  D3DXMESHOPT_DONOTSPLIT = 0x20000000,
  D3DXMESHOPT_SHAREVB = 0x1000,
};

// .x file encodings of D3DXSaveMeshToX.
#ifndef DXFILEFORMAT_BINARY
#define DXFILEFORMAT_BINARY 0
#define DXFILEFORMAT_TEXT 1
#define DXFILEFORMAT_COMPRESSED 2
#endif

// The faces [FaceStart, FaceStart + FaceCount) all carry AttribId and use only the vertices
// [VertexStart, VertexStart + VertexCount).
typedef struct _D3DXATTRIBUTERANGE {
  DWORD AttribId;
  DWORD FaceStart;
  DWORD FaceCount;
  DWORD VertexStart;
  DWORD VertexCount;
} D3DXATTRIBUTERANGE;
typedef D3DXATTRIBUTERANGE* LPD3DXATTRIBUTERANGE;

// A material of a loaded mesh; the texture name points into the same buffer (or is null).
typedef struct _D3DXMATERIAL {
  D3DMATERIAL8 MatD3D;
  LPSTR pTextureFilename;
} D3DXMATERIAL;
typedef D3DXMATERIAL* LPD3DXMATERIAL;

// Our own interface ids (nothing outside this library asks for them by id). mingw's GUID
// library holds D3DX 9 ids of the same names, hence DEFINE_GUID's mergeable definitions.
// {8E4F9D5C-2A61-4B3E-9C07-5D1A3F6B8E20}
DEFINE_GUID(IID_ID3DXBaseMesh, 0x8e4f9d5c, 0x2a61, 0x4b3e, 0x9c, 0x07, 0x5d, 0x1a, 0x3f, 0x6b, 0x8e, 0x20);
// {B4C2E7A1-6D3F-4F58-A1E9-0C7D2B5E4F93}
DEFINE_GUID(IID_ID3DXMesh, 0xb4c2e7a1, 0x6d3f, 0x4f58, 0xa1, 0xe9, 0x0c, 0x7d, 0x2b, 0x5e, 0x4f, 0x93);

struct ID3DXMesh;
typedef ID3DXMesh* LPD3DXMESH;

struct ID3DXBaseMesh : public IUnknown {
  // Draws the faces whose attribute is attribId (nothing, and D3D_OK, when there are none).
  // The caller sets the transforms, material and textures.
  virtual HRESULT STDMETHODCALLTYPE DrawSubset(DWORD attribId) = 0;
  virtual DWORD STDMETHODCALLTYPE GetNumFaces() = 0;
  virtual DWORD STDMETHODCALLTYPE GetNumVertices() = 0;
  virtual DWORD STDMETHODCALLTYPE GetFVF() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDeclaration(DWORD declaration[MAX_FVF_DECL_SIZE]) = 0;
  virtual DWORD STDMETHODCALLTYPE GetOptions() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDevice(LPDIRECT3DDEVICE8* device) = 0;
  // A copy with other options and vertex layout: elements both layouts hold are copied,
  // the others start at zero. Indices, attributes and the attribute table are kept.
  virtual HRESULT STDMETHODCALLTYPE CloneMeshFVF(DWORD options, DWORD fvf, LPDIRECT3DDEVICE8 device,
                                                 LPD3DXMESH* cloneMesh) = 0;
  virtual HRESULT STDMETHODCALLTYPE CloneMesh(DWORD options, const DWORD* declaration,
                                              LPDIRECT3DDEVICE8 device, LPD3DXMESH* cloneMesh) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVertexBuffer(LPDIRECT3DVERTEXBUFFER8* vertexBuffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetIndexBuffer(LPDIRECT3DINDEXBUFFER8* indexBuffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE LockVertexBuffer(DWORD flags, BYTE** data) = 0;
  virtual HRESULT STDMETHODCALLTYPE UnlockVertexBuffer() = 0;
  virtual HRESULT STDMETHODCALLTYPE LockIndexBuffer(DWORD flags, BYTE** data) = 0;
  virtual HRESULT STDMETHODCALLTYPE UnlockIndexBuffer() = 0;
  // The table Optimize made (ATTRSORT) or a load left; size 0 when there is none. With a
  // null table only its size is returned.
  virtual HRESULT STDMETHODCALLTYPE GetAttributeTable(D3DXATTRIBUTERANGE* attribTable,
                                                      DWORD* attribTableSize) = 0;
  // Three entries a face: the face across each edge, 0xFFFFFFFF for none.
  virtual HRESULT STDMETHODCALLTYPE ConvertPointRepsToAdjacency(const DWORD* pointReps, DWORD* adjacency) = 0;
  // One entry a vertex: the lowest-numbered vertex that stands at the same place.
  virtual HRESULT STDMETHODCALLTYPE ConvertAdjacencyToPointReps(const DWORD* adjacency, DWORD* pointReps) = 0;
  // Positions closer than epsilon in each coordinate count as one.
  virtual HRESULT STDMETHODCALLTYPE GenerateAdjacency(FLOAT epsilon, DWORD* adjacency) = 0;
};
typedef ID3DXBaseMesh* LPD3DXBASEMESH;

struct ID3DXMesh : public ID3DXBaseMesh {
  // One DWORD a face.
  virtual HRESULT STDMETHODCALLTYPE LockAttributeBuffer(DWORD flags, DWORD** data) = 0;
  virtual HRESULT STDMETHODCALLTYPE UnlockAttributeBuffer() = 0;
  // ATTRSORT orders the faces by attribute (stably) and builds the attribute table; COMPACT
  // drops unused vertices; IGNOREVERTS keeps the vertices as they are. VERTEXCACHE and
  // STRIPREORDER imply ATTRSORT and keep the face order within a subset. faceRemap gets the
  // old face of each new face, vertexRemap the old vertex of each new vertex.
  virtual HRESULT STDMETHODCALLTYPE Optimize(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut,
                                             DWORD* faceRemap, LPD3DXBUFFER* vertexRemap,
                                             LPD3DXMESH* optMesh) = 0;
  virtual HRESULT STDMETHODCALLTYPE OptimizeInplace(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut,
                                                    DWORD* faceRemap, LPD3DXBUFFER* vertexRemap) = 0;
};

HRESULT WINAPI D3DXCreateMesh(DWORD numFaces, DWORD numVertices, DWORD options, const DWORD* declaration,
                              LPDIRECT3DDEVICE8 device, LPD3DXMESH* mesh);
HRESULT WINAPI D3DXCreateMeshFVF(DWORD numFaces, DWORD numVertices, DWORD options, DWORD fvf,
                                 LPDIRECT3DDEVICE8 device, LPD3DXMESH* mesh);

// Vertex normals from the face normals around each vertex, weighted by the corner angles.
// With an adjacency array, vertices that adjacent faces share at one place get one normal;
// without, only faces naming the same vertex share. The mesh needs D3DFVF_NORMAL.
HRESULT WINAPI D3DXComputeNormals(LPD3DXBASEMESH mesh, const DWORD* adjacency);

UINT WINAPI D3DXGetFVFVertexSize(DWORD fvf);
HRESULT WINAPI D3DXDeclaratorFromFVF(DWORD fvf, DWORD declaration[MAX_FVF_DECL_SIZE]);
// Only a stream-0 declaration whose registers follow the flexible format's order converts.
HRESULT WINAPI D3DXFVFFromDeclarator(const DWORD* declaration, DWORD* fvf);

// .x files, text, binary or compressed: every mesh of the file (top level and in frames,
// moved by the frames' matrices) as one mesh whose faces are sorted by material. Texture
// sets after the first come from the meshes' FVFData. Adjacency
// (three DWORDs a face, epsilon 0) and the materials (D3DXMATERIAL, texture names in the
// same buffer) are returned when asked for. A file whose vertices pass 16-bit indices gets
// 32-bit ones whatever the options say. D3DXERR_INVALIDDATA for a damaged file,
// D3DXERR_LOADEDMESHASNODATA for one without faces.
HRESULT WINAPI D3DXLoadMeshFromX(LPCSTR filename, DWORD options, LPDIRECT3DDEVICE8 device, LPD3DXBUFFER* adjacency,
                                 LPD3DXBUFFER* materials, PDWORD numMaterials, LPD3DXMESH* mesh);
HRESULT WINAPI D3DXLoadMeshFromXInMemory(LPCVOID memory, DWORD size, DWORD options, LPDIRECT3DDEVICE8 device,
                                         LPD3DXBUFFER* adjacency, LPD3DXBUFFER* materials, PDWORD numMaterials,
                                         LPD3DXMESH* mesh);

// One Mesh object with its normals, first texture set (two coordinates), vertex colours and
// material list (texture names included), and any further texture sets in an FVFData object
// (declared in the file); each vertex keeps its own normal. format is
// DXFILEFORMAT_BINARY or _TEXT, plus _COMPRESSED for MSZIP (alone: compressed binary).
// The adjacency is not needed and may be null. Attributes past the materials (when there
// are materials) give D3DERR_INVALIDCALL and no file.
HRESULT WINAPI D3DXSaveMeshToX(LPCSTR filename, LPD3DXMESH mesh, const DWORD* adjacency,
                               const D3DXMATERIAL* materials, DWORD numMaterials, DWORD format);
