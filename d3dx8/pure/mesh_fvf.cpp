// Flexible vertex formats. The element order inside a vertex is fixed: position, blend
// weights, the blend-index beta, normal, point size, diffuse, specular, texture sets.
#include "d3dx8pure/mesh_fvf.h"

#include <algorithm>
#include <cstring>

namespace d3dx8pure {

namespace {

// Bit 0 and bits 13 to 15; DescribeFvf refuses a format with any of them set.
constexpr uint32_t kFvfReserved = 0x0001 | 0xE000;

// Declaration tokens: the token type sits in bits 29-31.
constexpr uint32_t kTokenNop = 0;
constexpr uint32_t kTokenStream = 1;
constexpr uint32_t kTokenStreamData = 2;
constexpr uint32_t kDataSkipBit = 0x10000000;
uint32_t TokenType(uint32_t token) { return token >> 29; }
uint32_t StreamToken(uint32_t stream) { return (kTokenStream << 29) | stream; }
// Register 7 with kFloat2 gives 0x40010007: token type 2 in the top bits, data type 1 from bit 16,
// the register at the bottom.
uint32_t RegisterToken(uint32_t reg, uint32_t type) { return (kTokenStreamData << 29) | (type << 16) | reg; }

// Register numbers and data types of the fixed-function inputs.
enum Register : uint32_t {
  kRegPosition = 0,
  kRegBlendWeight = 1,
  kRegBlendIndices = 2,
  kRegNormal = 3,
  kRegPointSize = 4,
  kRegDiffuse = 5,
  kRegSpecular = 6,
  // Texture set i goes to register 7 + i, so this must stay the highest register named here.
  kRegTexCoord0 = 7,
};
// The four float types must stay consecutive: both directions of the conversion turn a count of n
// floats into kFloat1 + n - 1 and back.
enum DataType : uint32_t {
  kFloat1 = 0,
  kFloat2 = 1,
  kFloat3 = 2,
  kFloat4 = 3,
  kColour = 4,
  kUbyte4 = 5,
};

}  // namespace

// Walks the elements in their fixed order while `at` keeps the running byte offset, which ends as
// the vertex size. Elements the format lacks keep the values a fresh FvfLayout has, and a refused
// format leaves the whole layout that way.
bool DescribeFvf(uint32_t fvf, FvfLayout& out) {
  out = FvfLayout();
  if (fvf & kFvfReserved) return false;
  const uint32_t texSets = (fvf & kFvfTexCountMask) >> kFvfTexCountShift;
  if (texSets > kMaxTexCoordSets) return false;
  uint32_t at = 0;
  const uint32_t position = fvf & kFvfPositionMask;
  if (position == kFvfXyzRhw) {
    out.position = 0;
    out.positionFloats = 4;
    at = 16;
  } else if (position != 0) {
    out.position = 0;
    out.positionFloats = 3;
    at = 12;
    // Position codes go up in steps of two, so the distance from kFvfXyzRhw halved is the number
    // of betas. With three betas of which the last is an index, two weights sit at 12 and 16, the
    // index at 20, and the next element starts at 24.
    const uint32_t betas = position >= kFvfXyzB1 ? (position - kFvfXyzRhw) / 2 : 0;
    const bool lastIsIndex = betas > 0 && (fvf & kFvfLastBetaUbyte4);
    out.weightCount = lastIsIndex ? betas - 1 : betas;
    if (out.weightCount) {
      out.weights = int(at);
      at += 4 * out.weightCount;
    }
    if (lastIsIndex) {
      out.blendIndices = int(at);
      at += 4;
    }
  }
  if (fvf & kFvfNormal) {
    out.normal = int(at);
    at += 12;
  }
  if (fvf & kFvfPointSize) {
    out.pointSize = int(at);
    at += 4;
  }
  if (fvf & kFvfDiffuse) {
    out.diffuse = int(at);
    at += 4;
  }
  if (fvf & kFvfSpecular) {
    out.specular = int(at);
    at += 4;
  }
  out.texCoordSets = texSets;
  for (uint32_t i = 0; i < texSets; ++i) {
    out.texCoord[i] = int(at);
    out.texCoordFloats[i] = FvfTexCoordSize(fvf, int(i));
    at += 4 * out.texCoordFloats[i];
  }
  out.size = at;
  return true;
}

// Zero stands for a refused format, but a format of 0, which has no elements, gives it too.
uint32_t FvfVertexSize(uint32_t fvf) {
  FvfLayout layout;
  return DescribeFvf(fvf, layout) ? layout.size : 0;
}

// Writes tokens in rising register order, which FvfFromDeclarator insists on when it reads them
// back. On failure the declaration is left untouched.
bool DeclaratorFromFvf(uint32_t fvf, uint32_t declaration[kMaxFvfDeclSize]) {
  FvfLayout l;
  if (!DescribeFvf(fvf, l)) return false;
  // Four blend weights are the most one register holds.
  if (l.weightCount > 4) return false;
  size_t n = 0;
  declaration[n++] = StreamToken(0);
  // A transformed position has no register form of its own; it travels as four floats.
  if (l.position >= 0) declaration[n++] = RegisterToken(kRegPosition, l.positionFloats == 4 ? kFloat4 : kFloat3);
  // Three weights become kFloat3, four become kFloat4; the check above keeps the sum from running
  // on into kColour.
  if (l.weights >= 0) declaration[n++] = RegisterToken(kRegBlendWeight, kFloat1 + l.weightCount - 1);
  if (l.blendIndices >= 0) declaration[n++] = RegisterToken(kRegBlendIndices, kUbyte4);
  if (l.normal >= 0) declaration[n++] = RegisterToken(kRegNormal, kFloat3);
  if (l.pointSize >= 0) declaration[n++] = RegisterToken(kRegPointSize, kFloat1);
  if (l.diffuse >= 0) declaration[n++] = RegisterToken(kRegDiffuse, kColour);
  if (l.specular >= 0) declaration[n++] = RegisterToken(kRegSpecular, kColour);
  for (uint32_t i = 0; i < l.texCoordSets; ++i)
    declaration[n++] = RegisterToken(kRegTexCoord0 + i, kFloat1 + l.texCoordFloats[i] - 1);
  declaration[n++] = kDeclEnd;
  while (n < kMaxFvfDeclSize) declaration[n++] = kDeclEnd;
  return true;
}

// The reverse of DeclaratorFromFvf. Element bits are gathered token by token, but the position
// code has to wait for the end token, since it depends on the weights and indices that follow the
// position. A declaration without an end token in its first kMaxFvfDeclSize entries is refused.
// After a failure fvf may hold some of the bits, so callers must go by the result.
bool FvfFromDeclarator(const uint32_t* declaration, uint32_t& fvf) {
  fvf = 0;
  if (!declaration) return false;
  bool streamSeen = false;
  // Starts below register 0 so that the position passes the order check.
  int lastRegister = -1;
  uint32_t weights = 0;
  bool indices = false, position = false, transformed = false;
  uint32_t texSets = 0;
  uint32_t texBits = 0;
  for (size_t i = 0; i < kMaxFvfDeclSize; ++i) {
    const uint32_t token = declaration[i];
    if (token == kDeclEnd) {
      if (!streamSeen) return false;
      if (position) {
        if (transformed) {
          fvf |= kFvfXyzRhw;
        } else {
          // The index takes up a beta of its own: two weights and an index make three betas, hence
          // kFvfXyzB1 + 4.
          const uint32_t betas = weights + (indices ? 1 : 0);
          fvf |= betas ? kFvfXyzB1 + 2 * (betas - 1) : kFvfXyz;
          if (indices) fvf |= kFvfLastBetaUbyte4;
        }
      } else if (weights || indices) {
        // Weights and indices are encoded only through the position code, so without a position no
        // format can express them.
        return false;
      }
      fvf |= (texSets << kFvfTexCountShift) | texBits;
      return true;
    }
    const uint32_t type = TokenType(token);
    // Only an all-zero token is passed over; a no-op type with other bits set falls through to the
    // refusal below.
    if (type == kTokenNop && token == 0) continue;
    if (type == kTokenStream) {
      // One stream, stream 0, named once before its data.
      if (streamSeen || token != StreamToken(0)) return false;
      streamSeen = true;
      continue;
    }
    if (type != kTokenStreamData || !streamSeen || (token & kDataSkipBit)) return false;
    const uint32_t reg = token & 0x1F;
    const uint32_t data = (token >> 16) & 0xF;
    // Nothing but the token type, data type and register may be set, as other bits would be lost
    // in the conversion.
    if ((token & ~(0xFu << 16) & ~0x1Fu) != (kTokenStreamData << 29)) return false;
    // The registers must come in the order a flexible format lays its elements out.
    if (int(reg) <= lastRegister) return false;
    lastRegister = int(reg);
    switch (reg) {
      case kRegPosition:
        if (data != kFloat3 && data != kFloat4) return false;
        position = true;
        // Four floats mean a transformed position. The order check puts register 0 first, so this
        // is settled before the weight and index cases test it.
        transformed = data == kFloat4;
        break;
      case kRegBlendWeight:
        if (data > kFloat4 || transformed) return false;
        weights = data - kFloat1 + 1;
        break;
      case kRegBlendIndices:
        if (data != kUbyte4 || transformed) return false;
        indices = true;
        break;
      case kRegNormal:
        if (data != kFloat3) return false;
        fvf |= kFvfNormal;
        break;
      case kRegPointSize:
        if (data != kFloat1) return false;
        fvf |= kFvfPointSize;
        break;
      case kRegDiffuse:
        if (data != kColour) return false;
        fvf |= kFvfDiffuse;
        break;
      case kRegSpecular:
        if (data != kColour) return false;
        fvf |= kFvfSpecular;
        break;
      default: {
        // Registers 0 to 6 have their own cases, so this cannot wrap below zero.
        const uint32_t set = reg - kRegTexCoord0;
        // Texture sets are numbered without gaps.
        if (set >= uint32_t(kMaxTexCoordSets) || set != texSets || data > kFloat4) return false;
        // Sizes are collected apart from the number of sets, which is only known at the end token.
        texBits |= FvfTexCoordBits(int(set), data - kFloat1 + 1);
        ++texSets;
        break;
      }
    }
  }
  return false;
}

// Each target vertex is cleared and then given the elements both layouts have, so whatever the
// source lacks reads as zero. The two buffers must not overlap, since clearing a target could wipe
// source data not yet read.
void ConvertVertices(const uint8_t* src, const FvfLayout& from, uint8_t* dst, const FvfLayout& to, size_t count) {
  auto copy = [](const uint8_t* s, int sAt, uint8_t* d, int dAt, size_t bytes) {
    // A negative offset marks an element its layout does not have.
    if (sAt >= 0 && dAt >= 0 && bytes) std::memcpy(d + dAt, s + sAt, bytes);
  };
  for (size_t v = 0; v < count; ++v) {
    const uint8_t* s = src + v * from.size;
    uint8_t* d = dst + v * to.size;
    std::memset(d, 0, to.size);
    // Going from four floats to three drops the last; going from three to four leaves the last at
    // zero.
    copy(s, from.position, d, to.position, 4 * std::min(from.positionFloats, to.positionFloats));
    copy(s, from.weights, d, to.weights, 4 * std::min(from.weightCount, to.weightCount));
    copy(s, from.blendIndices, d, to.blendIndices, 4);
    copy(s, from.normal, d, to.normal, 12);
    copy(s, from.pointSize, d, to.pointSize, 4);
    copy(s, from.diffuse, d, to.diffuse, 4);
    copy(s, from.specular, d, to.specular, 4);
    const uint32_t sets = std::min(from.texCoordSets, to.texCoordSets);
    for (uint32_t i = 0; i < sets; ++i)
      copy(s, from.texCoord[i], d, to.texCoord[i], 4 * std::min(from.texCoordFloats[i], to.texCoordFloats[i]));
  }
}

}  // namespace d3dx8pure
