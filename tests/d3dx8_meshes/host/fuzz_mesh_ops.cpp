// Mesh topology and vertex formats on made-up meshes. Input: a flag byte, an epsilon, the
// vertex and face counts (a byte each), positions, one byte an index, one byte an
// attribute, and the rest as declaration tokens. The results must keep their invariants.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "d3dx8pure/mesh_fvf.h"
#include "d3dx8pure/mesh_topology.h"

using namespace d3dx8pure;

#ifndef FUZZ_ENTRY
#define FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

extern "C" int FUZZ_ENTRY(const uint8_t* data, size_t size) {
  if (size < 7) return 0;
  const uint8_t flags = data[0];
  float epsilon;
  std::memcpy(&epsilon, data + 1, 4);
  const uint32_t vertices = data[5], faces = data[6];
  size_t at = 7;
  if (size - at < size_t(vertices) * 12 + size_t(faces) * 4) return 0;
  // Position, then a normal: the layout ComputeVertexNormals writes into.
  std::vector<float> v(size_t(vertices) * 6, 0.0f);
  for (uint32_t i = 0; i < vertices; ++i) std::memcpy(&v[size_t(i) * 6], data + at + size_t(i) * 12, 12);
  at += size_t(vertices) * 12;
  std::vector<uint32_t> indices(size_t(faces) * 3), attributes(faces);
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = data[at + i];
  at += indices.size();
  for (uint32_t f = 0; f < faces; ++f) attributes[f] = data[at + f] & 3;
  at += faces;

  const IndexList list{indices.data(), true};
  std::vector<uint32_t> reps(vertices), adjacency(indices.size()), joined(vertices);
  PointRepsFromPositions(PositionList{reinterpret_cast<const uint8_t*>(v.data()), 24}, vertices, epsilon, reps.data());
  for (uint32_t i = 0; i < vertices; ++i)
    if (reps[i] > i || reps[reps[i]] != reps[i]) std::abort();
  if (IndicesInRange(list, faces, vertices)) {
    if (!AdjacencyFromPointReps(list, faces, vertices, flags & 1 ? reps.data() : nullptr, adjacency.data()))
      std::abort();
    // Adjacency is mutual: a face names its neighbour, the neighbour names it back.
    for (uint32_t f = 0; f < faces; ++f)
      for (int e = 0; e < 3; ++e) {
        const uint32_t g = adjacency[f * 3 + e];
        if (g == kNoFace) continue;
        if (g >= faces || g == f) std::abort();
        if (adjacency[g * 3] != f && adjacency[g * 3 + 1] != f && adjacency[g * 3 + 2] != f) std::abort();
      }
    if (!PointRepsFromAdjacency(list, faces, vertices, adjacency.data(), joined.data())) std::abort();
    for (uint32_t i = 0; i < vertices; ++i)
      if (joined[i] > i || joined[joined[i]] != joined[i]) std::abort();
    ComputeVertexNormals(reinterpret_cast<uint8_t*>(v.data()), 24, vertices, 12, list, faces,
                         flags & 2 ? joined.data() : nullptr);
    for (uint32_t i = 0; i < vertices; ++i) {
      const float* n = &v[size_t(i) * 6 + 3];
      const float l = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
      if (!(l == 0 || std::fabs(l - 1) < 1e-3f)) std::abort();
    }
    const std::vector<AttributeRange> runs = AttributeRuns(attributes.data(), list, faces);
    uint32_t covered = 0;
    for (const AttributeRange& r : runs) covered += r.faceCount;
    if (covered != faces) std::abort();
    const std::vector<uint32_t> order = AttributeSortOrder(attributes.data(), faces);
    std::vector<bool> seen(faces, false);
    for (uint32_t f : order) {
      if (f >= faces || seen[f]) std::abort();
      seen[f] = true;
    }
  }

  // The rest as a declaration: whatever converts must convert back to itself.
  uint32_t tokens[kMaxFvfDeclSize];
  for (size_t i = 0; i < kMaxFvfDeclSize; ++i) {
    tokens[i] = kDeclEnd;
    if (at + 4 <= size) std::memcpy(&tokens[i], data + at, 4), at += 4;
  }
  uint32_t fvf = 0, decl[kMaxFvfDeclSize], back = 0;
  if (FvfFromDeclarator(tokens, fvf)) {
    if (!DeclaratorFromFvf(fvf, decl) || !FvfFromDeclarator(decl, back) || back != fvf) std::abort();
    FvfLayout l;
    if (!DescribeFvf(fvf, l) || l.size != FvfVertexSize(fvf)) std::abort();
  }
  return 0;
}
