#pragma once
// Triangle-list topology: which vertices stand at one place (point representatives), which
// faces meet across an edge (adjacency), the vertex normals that follow from both, and the
// attribute subsets of a face list.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace d3dx8pure {

constexpr uint32_t kNoFace = 0xFFFFFFFF;

// Three indices a face, 16 or 32 bits wide.
struct IndexList {
  const void* data = nullptr;
  bool wide = false;
  uint32_t at(size_t i) const {
    return wide ? static_cast<const uint32_t*>(data)[i] : static_cast<const uint16_t*>(data)[i];
  }
};

// Positions as three floats at the start of each vertex.
struct PositionList {
  const uint8_t* data = nullptr;
  size_t stride = 0;
  const float* at(uint32_t v) const { return reinterpret_cast<const float*>(data + size_t(v) * stride); }
};

// False when a face names a vertex at or past vertexCount.
bool IndicesInRange(const IndexList& indices, uint32_t faceCount, uint32_t vertexCount);

// reps[v] is the lowest-numbered earlier representative whose position differs from v's by
// at most epsilon in each coordinate, or v itself. Positions that are not finite match none.
void PointRepsFromPositions(const PositionList& positions, uint32_t vertexCount, float epsilon, uint32_t* reps);

// Faces meet across an edge when one runs from A to B and the other from B to A, A and B
// compared by representative (null reps: by vertex). Each edge pairs with at most one other
// edge, the lowest-numbered face first. Edges whose ends share a representative meet none.
// False when a representative is out of range.
bool AdjacencyFromPointReps(const IndexList& indices, uint32_t faceCount, uint32_t vertexCount,
                            const uint32_t* reps, uint32_t* adjacency);

// The vertices that adjacent faces join at their shared edge become one; each vertex's
// representative is the lowest-numbered vertex so joined to it. False for an adjacency
// entry that is neither kNoFace nor a face.
bool PointRepsFromAdjacency(const IndexList& indices, uint32_t faceCount, uint32_t vertexCount,
                            const uint32_t* adjacency, uint32_t* reps);

// Vertex normals: each face adds its unit normal, normalize((v0 - v1) x (v0 - v2)), weighted
// by the angle of the face's corner there, to the corner's representative (null reps: the
// vertex itself); every vertex then takes its representative's sum, normalised (zero stays
// zero). The normal is three floats at normalOffset in each vertex.
void ComputeVertexNormals(uint8_t* vertices, size_t stride, uint32_t vertexCount, size_t normalOffset,
                          const IndexList& indices, uint32_t faceCount, const uint32_t* reps);

// The attribute ranges of a face list: one range a run of faces with one attribute, with
// the span of vertices its faces name.
struct AttributeRange {
  uint32_t attribId, faceStart, faceCount, vertexStart, vertexCount;
};
std::vector<AttributeRange> AttributeRuns(const uint32_t* attributes, const IndexList& indices, uint32_t faceCount);

// The order that sorts the faces by attribute, keeping the order of faces within one
// attribute: order[newFace] = oldFace.
std::vector<uint32_t> AttributeSortOrder(const uint32_t* attributes, uint32_t faceCount);

}  // namespace d3dx8pure
