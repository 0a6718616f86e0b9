// Attribute subsets of a face list.
#include <algorithm>
#include <numeric>

#include "d3dx8pure/mesh_topology.h"

namespace d3dx8pure {

// Joins neighbouring faces of equal attribute into one range, so an attribute that comes back
// later opens another: 0, 0, 1, 0 gives three ranges.
std::vector<AttributeRange> AttributeRuns(const uint32_t* attributes, const IndexList& indices, uint32_t faceCount) {
  std::vector<AttributeRange> runs;
  for (uint32_t f = 0; f < faceCount; ++f) {
    uint32_t lo = indices.at(size_t(f) * 3), hi = lo;
    for (int c = 1; c < 3; ++c) {
      const uint32_t i = indices.at(size_t(f) * 3 + c);
      lo = std::min(lo, i);
      hi = std::max(hi, i);
    }
    if (runs.empty() || runs.back().attribId != attributes[f]) {
      runs.push_back({attributes[f], f, 0, lo, hi - lo + 1});
    }
    AttributeRange& r = runs.back();
    ++r.faceCount;
    // The end is taken before vertexStart moves, because vertexCount counts from the old start.
    // Vertices 4 to 6 joined by 2 to 5 give end 7, start 2, count 5.
    const uint32_t end = std::max(r.vertexStart + r.vertexCount, hi + 1);
    r.vertexStart = std::min(r.vertexStart, lo);
    r.vertexCount = end - r.vertexStart;
  }
  return runs;
}

// Entry i is the old number of the face that belongs at place i; equal attributes keep their face
// order. Attributes 2, 0, 2, 0 give 1, 3, 0, 2.
std::vector<uint32_t> AttributeSortOrder(const uint32_t* attributes, uint32_t faceCount) {
  std::vector<uint32_t> order(faceCount);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [attributes](uint32_t a, uint32_t b) { return attributes[a] < attributes[b]; });
  return order;
}

}  // namespace d3dx8pure
