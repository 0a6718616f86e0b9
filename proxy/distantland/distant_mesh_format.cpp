/*
 * Validates world mesh data on its way from a byte source to the caller's buffers, and generates
 * the cell index list and cell file names. ParseWorldMeshHeader comes first; ReadWorldMeshBody
 * needs its layout and a source standing just past the header. Nothing is kept between calls.
 */
#include "distantland/distant_mesh_format.h"

#include <cstring>
#include <vector>

#include "distantland/distant_land_texts.h"

namespace {

// Lowest byte first, whatever the alignment: 10 27 00 00 in hexadecimal gives 10000.
uint32_t Le32(const uint8_t* b) {
  return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

// Indices are checked in pieces of this many bytes before they reach the destination,
// which in the game is a write-only buffer that must not be read back.
constexpr size_t kIndexChunkBytes = 64 * 1024;

template <class Index>
bool AllBelow(const uint8_t* bytes, size_t count, uint32_t limit) {
  for (size_t i = 0; i < count; ++i) {
    Index v;
    std::memcpy(&v, bytes + i * sizeof(Index), sizeof(Index));
    if (v >= limit) return false;
  }
  return true;
}

}  // namespace

// Writes the layout only on success. Four vertices and two triangles need 8 + 128 + 12 = 148
// bytes; a longer file passes.
bool ParseWorldMeshHeader(const uint8_t header[kWorldHeaderBytes], uint64_t fileSize, WorldMeshLayout* out) {
  WorldMeshLayout l{};
  l.vertexCount = Le32(header);
  l.triangleCount = Le32(header + 4);
  if (l.vertexCount == 0 || l.triangleCount == 0) return false;
  l.wideIndices = WideIndices(l.vertexCount, l.triangleCount);
  l.vertexBytes = uint64_t(l.vertexCount) * sizeof(DistantVertex);
  l.indexCount = uint64_t(l.triangleCount) * 3;
  l.indexBytes = l.indexCount * (l.wideIndices ? 4 : 2);
  // Both counts are 32-bit, so these sums cannot overflow 64 bits.
  if (kWorldHeaderBytes + l.vertexBytes + l.indexBytes > fileSize) return false;
  // A buffer size is 32-bit on the device.
  if (l.vertexBytes > 0xFFFFFFFFu || l.indexBytes > 0xFFFFFFFFu) return false;
  *out = l;
  return true;
}

bool ReadWorldMeshBody(ByteSource& source, const WorldMeshLayout& layout, void* vertices, void* indices) {
  if (!source.Read(vertices, static_cast<size_t>(layout.vertexBytes))) return false;
  const size_t width = layout.wideIndices ? 4 : 2;
  std::vector<uint8_t> chunk(kIndexChunkBytes);
  uint8_t* to = static_cast<uint8_t*>(indices);
  // The chunk size is a multiple of both index widths, so no index is split between two chunks. On
  // failure the destinations may already be partly filled.
  for (uint64_t left = layout.indexBytes; left > 0;) {
    const size_t n = static_cast<size_t>(left < kIndexChunkBytes ? left : kIndexChunkBytes);
    if (!source.Read(chunk.data(), n)) return false;
    const bool ok = layout.wideIndices ? AllBelow<uint32_t>(chunk.data(), n / width, layout.vertexCount)
                                       : AllBelow<uint16_t>(chunk.data(), n / width, layout.vertexCount);
    if (!ok) return false;
    std::memcpy(to, chunk.data(), n);
    to += n;
    left -= n;
  }
  return true;
}

void FillCellIndices(uint16_t out[kCellIndexCount]) {
  size_t i = 0;
  for (uint16_t r = 0; r < 64; ++r) {
    for (uint16_t c = 0; c < 64; ++c) {
      const uint16_t k = static_cast<uint16_t>(r * kCellSide + c);
      // The first square gives 0, 65, 1 and 1, 65, 66, two triangles sharing an edge. The last has
      // k = 4158 and reaches 4224, the final vertex.
      const uint16_t square[6] = {k, uint16_t(k + 65), uint16_t(k + 1), uint16_t(k + 1), uint16_t(k + 65),
                                  uint16_t(k + 66)};
      for (uint16_t v : square) out[i++] = v;
    }
  }
}

std::string CellMeshPath(int16_t x, int16_t y) {
  return std::string(dltext::kCellMeshPrefix) + std::to_string(x) + "_" + std::to_string(y);
}
