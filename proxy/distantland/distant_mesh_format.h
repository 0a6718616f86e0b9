#pragma once
// The distant-land mesh files: the 32-byte vertex shared by every piece, the world mesh file
// (counts, vertices, indices) and the raw 65 x 65 cell meshes drawn with one shared index
// list. Pure code: the readers work on a byte source, so the game and the fuzz target run
// the same checks.
#include <cstddef>
#include <cstdint>
#include <string>

struct DistantVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
static_assert(sizeof(DistantVertex) == 32, "distant-land vertex");
constexpr uint32_t kDistantVertexFvf = 0x112;  // XYZ | NORMAL | TEX1

constexpr uint32_t kCellSide = 65;
constexpr uint32_t kCellVertexCount = kCellSide * kCellSide;
constexpr uint32_t kCellMeshBytes = kCellVertexCount * sizeof(DistantVertex);  // 135200
constexpr uint32_t kCellTriangleCount = 64 * 64 * 2;
constexpr uint32_t kCellIndexCount = kCellTriangleCount * 3;
constexpr uint32_t kCellIndexBytes = kCellIndexCount * 2;  // 49152

// The index width rule shared by the writer and the reader; the file carries no flag.
inline bool WideIndices(uint64_t vertices, uint64_t triangles) { return vertices > 65535 || triangles > 65535; }

struct WorldMeshLayout {
  uint32_t vertexCount;
  uint32_t triangleCount;
  bool wideIndices;
  uint64_t vertexBytes;
  uint64_t indexCount;
  uint64_t indexBytes;
};
constexpr size_t kWorldHeaderBytes = 8;

// The layout the 8-byte header announces, checked against the file's size: a file without
// vertices or triangles, or shorter than its counts say, is not a world mesh.
bool ParseWorldMeshHeader(const uint8_t header[kWorldHeaderBytes], uint64_t fileSize, WorldMeshLayout* out);

// Where a reader gets its bytes from: a file in the game, memory in tests and fuzzing.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads exactly n bytes or fails.
  virtual bool Read(void* out, size_t n) = 0;
};

// Reads the vertices and indices that follow the header into the two destinations (the
// layout's vertexBytes and indexBytes long). Fails when the source ends early or an index
// names a vertex the mesh does not have: such an index would make the card read outside
// the vertex buffer.
bool ReadWorldMeshBody(ByteSource& source, const WorldMeshLayout& layout, void* vertices, void* indices);

// The shared cell index list: per grid square, rows then columns, two triangles.
void FillCellIndices(uint16_t out[kCellIndexCount]);

// "data files\distantland\__" + x + "_" + y: decimal, a minus sign for negative cells.
std::string CellMeshPath(int16_t x, int16_t y);
