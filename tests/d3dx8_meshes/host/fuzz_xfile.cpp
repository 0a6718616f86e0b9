// Whole .x files through the parser and the mesh builder; whatever builds is written back
// in every encoding and must read back as the same mesh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "d3dx8pure/mesh_topology.h"
#include "d3dx8pure/xfile_format.h"
#include "d3dx8pure/xfile_mesh.h"

using namespace d3dx8pure;

#ifndef FUZZ_ENTRY
#define FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

extern "C" int FUZZ_ENTRY(const uint8_t* data, size_t size) {
  std::vector<XObject> roots;
  // Refused input is a normal outcome; abort is kept for results that break a promise of the
  // parser, builder or writer.
  if (!ParseXFile(data, size, roots)) return 0;
  XMesh mesh;
  if (!BuildXMesh(roots, mesh)) return 0;
  const uint32_t faces = uint32_t(mesh.indices.size() / 3);
  if (mesh.attributes.size() != faces) std::abort();
  for (uint32_t i : mesh.indices)
    if (i >= mesh.vertexCount) std::abort();
  // Also means that a mesh with any face must come with at least one material.
  for (uint32_t a : mesh.attributes)
    if (a >= mesh.materials.size()) std::abort();
  // Placed after the index and attribute checks, so large meshes still get those.
  if (mesh.vertexCount > 20000) return 0;  // keep the follow-on work small
  FvfLayout layout;
  if (!DescribeFvf(mesh.fvf, layout)) std::abort();
  std::vector<uint8_t> vertices(size_t(mesh.vertexCount) * layout.size);
  InterleaveXMesh(mesh, layout, vertices.data());
  std::vector<uint32_t> reps(mesh.vertexCount), adjacency(mesh.indices.size());
  // Epsilon 0 groups vertices by position alone; the adjacency call below must accept these
  // representatives.
  PointRepsFromPositions(PositionList{vertices.data(), layout.size}, mesh.vertexCount, 0.0f, reps.data());
  const IndexList list{mesh.indices.data(), true};
  if (!AdjacencyFromPointReps(list, faces, mesh.vertexCount, reps.data(), adjacency.data())) std::abort();
  XMeshSource source;
  source.vertices = vertices.data();
  source.layout = layout;
  source.vertexCount = mesh.vertexCount;
  source.indices = mesh.indices.data();
  source.attributes = mesh.attributes.data();
  source.faceCount = faces;
  source.materials = mesh.materials.data();
  source.materialCount = uint32_t(mesh.materials.size());
  // The input's last byte also picks the output form: bit 0 the encoding, bit 1 the flag after it.
  // A file ending in a newline (10) gives Text with the flag set.
  const uint8_t choice = size ? data[size - 1] : 0;
  std::vector<uint8_t> file;
  if (!WriteXMesh(source, choice & 1 ? XEncoding::Binary : XEncoding::Text, choice & 2, file)) std::abort();
  std::vector<XObject> again;
  XMesh back;
  if (!ParseXFile(file.data(), file.size(), again) || !BuildXMesh(again, back)) std::abort();
  // The read-back must keep vertex count, face order and attributes exactly; vertex values are not
  // compared.
  if (back.vertexCount != mesh.vertexCount || back.indices != mesh.indices || back.attributes != mesh.attributes)
    std::abort();
  return 0;
}
