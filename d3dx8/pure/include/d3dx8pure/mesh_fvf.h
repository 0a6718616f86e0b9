#pragma once
// Flexible vertex formats: the place of each element in a vertex, conversion to and from
// Direct3D 8 vertex declarations, and copying vertices from one format to another.
#include <cstddef>
#include <cstdint>

namespace d3dx8pure {

// The bits of a flexible vertex format, as the Direct3D 8 API numbers them.
constexpr uint32_t kFvfPositionMask = 0x00E;
constexpr uint32_t kFvfXyz = 0x002;
constexpr uint32_t kFvfXyzRhw = 0x004;
constexpr uint32_t kFvfXyzB1 = 0x006;
constexpr uint32_t kFvfXyzB5 = 0x00E;
constexpr uint32_t kFvfNormal = 0x010;
constexpr uint32_t kFvfPointSize = 0x020;
constexpr uint32_t kFvfDiffuse = 0x040;
constexpr uint32_t kFvfSpecular = 0x080;
constexpr uint32_t kFvfTexCountMask = 0xF00;
constexpr uint32_t kFvfTexCountShift = 8;
constexpr uint32_t kFvfLastBetaUbyte4 = 0x1000;
constexpr int kMaxTexCoordSets = 8;
// Floats of texture-coordinate set i (1 to 4).
inline uint32_t FvfTexCoordSize(uint32_t fvf, int set) {
  static const uint32_t kSizes[4] = {2, 3, 4, 1};
  return kSizes[(fvf >> (16 + 2 * set)) & 3];
}
// The format bits that give set i `floats` floats.
inline uint32_t FvfTexCoordBits(int set, uint32_t floats) {
  static const uint32_t kCodes[5] = {0, 3, 0, 1, 2};
  return kCodes[floats <= 4 ? floats : 2] << (16 + 2 * set);
}

// Byte offsets of the elements of one vertex; -1 where the format lacks the element.
struct FvfLayout {
  uint32_t size = 0;
  int position = -1;
  uint32_t positionFloats = 0;  // 3, or 4 for a transformed position
  int weights = -1;
  uint32_t weightCount = 0;
  int blendIndices = -1;  // the last beta as four bytes
  int normal = -1;
  int pointSize = -1;
  int diffuse = -1;
  int specular = -1;
  uint32_t texCoordSets = 0;
  int texCoord[kMaxTexCoordSets] = {-1, -1, -1, -1, -1, -1, -1, -1};
  uint32_t texCoordFloats[kMaxTexCoordSets] = {};
};

// False for a format no vertex can have (more than 8 texture sets, reserved bits).
bool DescribeFvf(uint32_t fvf, FvfLayout& out);
// The size of a vertex of that format, 0 for an invalid one.
uint32_t FvfVertexSize(uint32_t fvf);

// Direct3D 8 vertex declarations (stream, register and end tokens).
constexpr size_t kMaxFvfDeclSize = 20;
constexpr uint32_t kDeclEnd = 0xFFFFFFFF;
bool DeclaratorFromFvf(uint32_t fvf, uint32_t declaration[kMaxFvfDeclSize]);
// Reads at most kMaxFvfDeclSize tokens.
bool FvfFromDeclarator(const uint32_t* declaration, uint32_t& fvf);

// Copies `count` vertices: each element both formats hold is copied (texture sets and
// weights up to the smaller size), the rest of each destination vertex is zero.
void ConvertVertices(const uint8_t* src, const FvfLayout& from, uint8_t* dst, const FvfLayout& to, size_t count);

}  // namespace d3dx8pure
