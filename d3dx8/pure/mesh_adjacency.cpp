// Point representatives and face adjacency. Both run in time linear in the mesh (hash
// tables keyed by position or grid cell, edge lists grouped by their first vertex), since
// the distant-land meshes reach millions of faces.
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "d3dx8pure/mesh_topology.h"

namespace d3dx8pure {

namespace {

uint32_t Bits(float f) {
  if (f == 0.0f) f = 0.0f;  // -0 and +0 stand at one place
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

uint64_t HashOf(uint64_t a, uint64_t b, uint64_t c) { return Mix(a * 0x9E3779B97F4A7C15ull ^ Mix(b + Mix(c))); }

size_t TableSize(uint32_t count) {
  size_t n = 16;
  while (n < size_t(count) * 2) n <<= 1;
  return n;
}

bool Finite(const float* p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

bool Near(const float* a, const float* b, float epsilon) {
  return std::fabs(a[0] - b[0]) <= epsilon && std::fabs(a[1] - b[1]) <= epsilon && std::fabs(a[2] - b[2]) <= epsilon;
}

// Exact positions: each distinct position is one slot holding its first vertex.
void ExactReps(const PositionList& positions, uint32_t count, uint32_t* reps) {
  std::vector<uint32_t> slots(TableSize(count), kNoFace);
  const size_t mask = slots.size() - 1;
  for (uint32_t v = 0; v < count; ++v) {
    const float* p = positions.at(v);
    reps[v] = v;
    if (!Finite(p)) continue;
    const uint32_t x = Bits(p[0]), y = Bits(p[1]), z = Bits(p[2]);
    for (size_t s = HashOf(x, y, z) & mask;; s = (s + 1) & mask) {
      if (slots[s] == kNoFace) {
        slots[s] = v;
        break;
      }
      const float* q = positions.at(slots[s]);
      if (Bits(q[0]) == x && Bits(q[1]) == y && Bits(q[2]) == z) {
        reps[v] = slots[s];
        break;
      }
    }
  }
}

// Within epsilon: representatives are filed by grid cells of side epsilon, so a match lies
// in one of the 27 cells around a vertex's own.
void NearReps(const PositionList& positions, uint32_t count, float epsilon, uint32_t* reps) {
  struct Cell {
    int64_t x, y, z;
    uint32_t head;  // latest representative filed here; nextRep links to earlier ones
  };
  std::vector<Cell> cells(TableSize(count), Cell{0, 0, 0, kNoFace});
  std::vector<uint32_t> nextRep(count, kNoFace);
  const size_t mask = cells.size() - 1;
  auto cellOf = [epsilon](float f) {
    double c = std::floor(double(f) / double(epsilon));
    const double kLimit = 4.0e18;  // far cells merge, which only costs time
    if (c > kLimit) c = kLimit;
    if (c < -kLimit) c = -kLimit;
    return int64_t(c);
  };
  auto find = [&](int64_t x, int64_t y, int64_t z, bool create) -> Cell* {
    for (size_t s = HashOf(uint64_t(x), uint64_t(y), uint64_t(z)) & mask;; s = (s + 1) & mask) {
      Cell& c = cells[s];
      if (c.head == kNoFace) {
        if (!create) return nullptr;
        c.x = x, c.y = y, c.z = z;
        return &c;
      }
      if (c.x == x && c.y == y && c.z == z) return &c;
    }
  };
  for (uint32_t v = 0; v < count; ++v) {
    const float* p = positions.at(v);
    reps[v] = v;
    if (!Finite(p)) continue;
    const int64_t cx = cellOf(p[0]), cy = cellOf(p[1]), cz = cellOf(p[2]);
    uint32_t best = kNoFace;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          const Cell* c = find(cx + dx, cy + dy, cz + dz, false);
          for (uint32_t r = c ? c->head : kNoFace; r != kNoFace; r = nextRep[r])
            if (r < best && Near(positions.at(r), p, epsilon)) best = r;
        }
    if (best != kNoFace) {
      reps[v] = best;
      continue;
    }
    Cell* own = find(cx, cy, cz, true);
    nextRep[v] = own->head;
    own->head = v;
  }
}

}  // namespace

bool IndicesInRange(const IndexList& indices, uint32_t faceCount, uint32_t vertexCount) {
  const size_t n = size_t(faceCount) * 3;
  for (size_t i = 0; i < n; ++i)
    if (indices.at(i) >= vertexCount) return false;
  return true;
}

void PointRepsFromPositions(const PositionList& positions, uint32_t vertexCount, float epsilon, uint32_t* reps) {
  if (epsilon > 0.0f && std::isfinite(epsilon)) {
    NearReps(positions, vertexCount, epsilon, reps);
  } else if (epsilon == 0.0f) {
    ExactReps(positions, vertexCount, reps);
  } else {
    // A negative (or not-a-number) tolerance lets no two vertices meet.
    std::iota(reps, reps + vertexCount, 0u);
  }
}

bool AdjacencyFromPointReps(const IndexList& indices, uint32_t faceCount, uint32_t vertexCount,
                            const uint32_t* reps, uint32_t* adjacency) {
  const size_t edges = size_t(faceCount) * 3;
  auto rep = [&](size_t corner) { return reps ? reps[indices.at(corner)] : indices.at(corner); };
  for (size_t i = 0; i < edges; ++i)
    if (rep(i) >= vertexCount) return false;
  auto next = [](size_t corner) { return corner % 3 == 2 ? corner - 2 : corner + 1; };
  // Edges grouped by the representative they start from, in face order.
  std::vector<uint32_t> first(size_t(vertexCount) + 1, 0);
  for (size_t e = 0; e < edges; ++e)
    if (rep(e) != rep(next(e))) ++first[rep(e) + 1];
  for (uint32_t v = 0; v < vertexCount; ++v) first[v + 1] += first[v];
  std::vector<uint32_t> byStart(first[vertexCount]);
  std::vector<uint32_t> fill(first.begin(), first.end() - 1);
  for (size_t e = 0; e < edges; ++e)
    if (rep(e) != rep(next(e))) byStart[fill[rep(e)]++] = uint32_t(e);

  std::fill(adjacency, adjacency + edges, kNoFace);
  for (size_t e = 0; e < edges; ++e) {
    if (adjacency[e] != kNoFace) continue;
    const uint32_t a = rep(e), b = rep(next(e));
    if (a == b) continue;
    const size_t face = e / 3;
    for (uint32_t k = first[b]; k < first[b + 1]; ++k) {
      const uint32_t other = byStart[k];
      if (other / 3 == face || adjacency[other] != kNoFace || rep(next(other)) != a) continue;
      adjacency[e] = other / 3;
      adjacency[other] = uint32_t(face);
      break;
    }
  }
  return true;
}

bool PointRepsFromAdjacency(const IndexList& indices, uint32_t faceCount, uint32_t vertexCount,
                            const uint32_t* adjacency, uint32_t* reps) {
  std::iota(reps, reps + vertexCount, 0u);
  const size_t edges = size_t(faceCount) * 3;
  for (size_t e = 0; e < edges; ++e)
    if (adjacency[e] != kNoFace && adjacency[e] >= faceCount) return false;
  // Union-find whose root is always the lowest vertex of its set.
  auto root = [reps](uint32_t v) {
    while (reps[v] != v) {
      reps[v] = reps[reps[v]];
      v = reps[v];
    }
    return v;
  };
  auto join = [&](uint32_t a, uint32_t b) {
    a = root(a), b = root(b);
    if (a < b) reps[b] = a;
    else if (b < a) reps[a] = b;
  };
  for (size_t e = 0; e < edges; ++e) {
    const uint32_t other = adjacency[e];
    if (other == kNoFace) continue;
    const size_t face = e / 3;
    const size_t e1 = face * 3 + (e % 3 + 1) % 3;
    // The neighbour's edge that names this face runs the other way along the same edge.
    for (uint32_t k = 0; k < 3; ++k) {
      const size_t o = size_t(other) * 3 + k;
      if (adjacency[o] != face) continue;
      const size_t o1 = size_t(other) * 3 + (k + 1) % 3;
      join(indices.at(e), indices.at(o1));
      join(indices.at(e1), indices.at(o));
      break;
    }
  }
  for (uint32_t v = 0; v < vertexCount; ++v) reps[v] = root(v);
  return true;
}

}  // namespace d3dx8pure
