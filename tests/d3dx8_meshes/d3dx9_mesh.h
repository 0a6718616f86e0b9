#pragma once
// The platform's D3DX 9 (d3dx9_36.dll, loaded at run time) doing the same mesh work as ours,
// as a second opinion. Its names clash with ours, so this interface mentions no Direct3D
// type: meshes travel as plain arrays.
#include <cstdint>
#include <string>
#include <vector>

namespace dx9mesh {

struct MeshData {
  uint32_t fvf = 0;
  uint32_t numVertices = 0;
  std::vector<uint8_t> vertices;  // numVertices vertices of the format's size
  std::vector<uint32_t> indices;  // three a face
  std::vector<uint32_t> attributes;
  uint32_t faces() const { return uint32_t(indices.size() / 3); }
};

struct Material {
  float diffuse[4], ambient[4], specular[4], emissive[4];
  float power;
  bool hasTexture;
  std::string texture;
};

struct Loaded {
  MeshData mesh;
  uint32_t options = 0;
  std::vector<uint32_t> adjacency;
  std::vector<Material> materials;
};

// False when the library, its device or a function is unavailable.
bool Available();
bool Adjacency(const MeshData& mesh, float epsilon, std::vector<uint32_t>& adjacency);
// With a null adjacency, D3DXComputeNormals(mesh, NULL).
bool ComputeNormals(MeshData& mesh, const std::vector<uint32_t>* adjacency);
bool Clone(const MeshData& mesh, uint32_t fvf, MeshData& out);
// OptimizeInplace(flags) on a mesh made from `mesh`: the mesh after, the face remap and
// the vertex remap.
bool OptimizeInplace(const MeshData& mesh, uint32_t flags, MeshData& out, std::vector<uint32_t>& faceRemap,
                     std::vector<uint32_t>& vertexRemap);
// D3DXComputeNormalMap between two A8R8G8B8 textures of the given size; the result code.
long NormalMap(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height, uint32_t flags, uint32_t channel,
               float amplitude, std::vector<uint32_t>& out);
// D3DXLoadMeshFromXInMemory with system-memory buffers; the result code is returned.
long LoadX(const std::vector<uint8_t>& file, Loaded& out);

// Timed runs for the benchmarks, in seconds (negative on failure): `repeat` loads of the
// file into a system-memory mesh with adjacency and materials; `repeat` D3DXComputeNormals
// calls on one mesh made from `mesh`.
double TimeLoadX(const std::vector<uint8_t>& file, int repeat);
double TimeComputeNormals(const MeshData& mesh, const std::vector<uint32_t>* adjacency, int repeat);
double TimeGenerateAdjacency(const MeshData& mesh, float epsilon, int repeat);

}  // namespace dx9mesh
