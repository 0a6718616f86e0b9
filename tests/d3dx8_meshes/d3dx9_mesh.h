#pragma once
// The platform's D3DX 9 (d3dx9_36.dll, loaded at run time) doing the same mesh work as ours,
// as a second opinion. Its names clash with ours, so this interface mentions no Direct3D
// type: meshes travel as plain arrays.
#include <cstdint>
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

// False when the library, its device or a function is unavailable.
bool Available();
bool Adjacency(const MeshData& mesh, float epsilon, std::vector<uint32_t>& adjacency);
// With a null adjacency, D3DXComputeNormals(mesh, NULL).
bool ComputeNormals(MeshData& mesh, const std::vector<uint32_t>* adjacency);
bool Clone(const MeshData& mesh, uint32_t fvf, MeshData& out);

}  // namespace dx9mesh
