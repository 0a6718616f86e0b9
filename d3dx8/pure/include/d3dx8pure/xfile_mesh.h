#pragma once
// The one triangle mesh that a .x file's meshes make together, and back: a mesh written as
// the data objects of a file.
#include <cstdint>
#include <string>
#include <vector>

#include "d3dx8pure/mesh_fvf.h"
#include "d3dx8pure/xfile_format.h"

namespace d3dx8pure {

// As a Direct3D material holds it (RGBA each). A file gives the face colour (diffuse),
// power and the RGB of specular and emissive; those two then get an alpha of 1, and
// ambient is black with an alpha of 1, as the platform's D3DX reads them.
struct XMaterial {
  float diffuse[4] = {0, 0, 0, 0};
  float ambient[4] = {0, 0, 0, 1};
  float specular[4] = {0, 0, 0, 1};
  float emissive[4] = {0, 0, 0, 1};
  float power = 0;
  bool hasTexture = false;
  std::string texture;
};

// The material a file without materials gets, as the platform's D3DX makes it: grey
// diffuse and specular colours, everything else (alphas included) zero.
XMaterial DefaultXMaterial();

struct XMesh {
  // Position always; normal, diffuse colour and a 2-float texture set as the file has them,
  // and the further texture sets of its FVFData.
  uint32_t fvf = kFvfXyz;
  uint32_t vertexCount = 0;
  std::vector<float> positions;  // 3 a vertex
  std::vector<float> normals;    // 3 a vertex, when fvf has a normal
  std::vector<float> texCoords;  // 2 a vertex, when fvf has a texture set
  std::vector<uint32_t> colours;  // ARGB, when fvf has a diffuse colour; uncoloured: 0x00FFFFFF
  // Texture sets after the first, as a Mesh's FVFData carries them: their number, the
  // floats of each, and extraFloats raw 32-bit values a vertex (set 0 then comes from the
  // texture coordinates, zero where a mesh has none).
  uint32_t extraSets = 0;
  uint32_t extraSize[kMaxTexCoordSets - 1] = {};
  uint32_t extraFloats = 0;
  std::vector<uint32_t> extra;
  std::vector<uint32_t> indices;  // 3 a triangle
  std::vector<uint32_t> attributes;  // a material number a triangle
  std::vector<XMaterial> materials;
};

// Every Mesh at the top level and in every Frame (each moved by its frames' matrices,
// the innermost first) as one mesh: polygons fanned into triangles, a vertex split where
// its corners carry different normals, material numbers counted on from mesh to mesh.
// False, with a short reason, for data that is missing, out of range or inconsistent;
// a file with no faces at all gives false with *empty set.
bool BuildXMesh(const std::vector<XObject>& roots, XMesh& out, std::string* error = nullptr, bool* empty = nullptr);

// The vertices in a flexible format: elements the format lacks are dropped, elements the
// mesh lacks are zero.
void InterleaveXMesh(const XMesh& mesh, const FvfLayout& layout, uint8_t* vertices);

// What a mesh writer needs of a mesh: vertices in some format, triangles, attributes.
struct XMeshSource {
  const uint8_t* vertices = nullptr;
  FvfLayout layout;
  uint32_t vertexCount = 0;
  const uint32_t* indices = nullptr;  // 3 a triangle
  const uint32_t* attributes = nullptr;
  uint32_t faceCount = 0;
  const XMaterial* materials = nullptr;
  uint32_t materialCount = 0;
};

// A whole .x file holding one Mesh with its normals, texture coordinates, vertex colours
// and material list, in the given encoding. Texture sets after the first go into an FVFData
// object, which readers that do not know it pass over.
bool WriteXMesh(const XMeshSource& mesh, XEncoding encoding, bool compressed, std::vector<uint8_t>& out);

}  // namespace d3dx8pure
