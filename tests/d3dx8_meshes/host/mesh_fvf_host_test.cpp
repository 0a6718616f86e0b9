// Flexible vertex formats: sizes, element places, declarations both ways, and conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "d3dx8pure/mesh_fvf.h"

using namespace d3dx8pure;

namespace {

constexpr uint32_t Stream0 = 0x20000000;
// Builds one element token: type from bit 16 up, register in the low bits. Reg(5, kColour) is
// 0x40000000 | 0x40000 | 5 = 0x40040005.
constexpr uint32_t Reg(uint32_t reg, uint32_t type) { return 0x40000000 | (type << 16) | reg; }
constexpr uint32_t kFloat1 = 0, kFloat2 = 1, kFloat3 = 2, kFloat4 = 3, kColour = 4, kUbyte4 = 5;

struct FvfCase {
  uint32_t fvf;
  uint32_t size;
  std::vector<uint32_t> declaration;  // without the stream token and the end
};

// Each size is the sum of its declared elements: the last case is 12 + 4 + 4 + 4 + 16 = 40.
// Weighted formats step by 2 a weight, so kFvfXyzB1 + 4 has three weights: 12 + 12 + 12 = 36.
const FvfCase kCases[] = {
    {kFvfXyz, 12, {Reg(0, kFloat3)}},
    {kFvfXyzRhw | kFvfDiffuse, 20, {Reg(0, kFloat4), Reg(5, kColour)}},
    {0x112, 32, {Reg(0, kFloat3), Reg(3, kFloat3), Reg(7, kFloat2)}},
    // The tangent-space layout of the mesh tools: sets of 2, 3 and 3 floats.
    {0x140312, 56, {Reg(0, kFloat3), Reg(3, kFloat3), Reg(7, kFloat2), Reg(8, kFloat3), Reg(9, kFloat3)}},
    {(kFvfXyzB1 + 4) | kFvfNormal, 36, {Reg(0, kFloat3), Reg(1, kFloat3), Reg(3, kFloat3)}},
    {(kFvfXyzB1 + 2) | kFvfLastBetaUbyte4, 20, {Reg(0, kFloat3), Reg(1, kFloat1), Reg(2, kUbyte4)}},
    {kFvfXyz | kFvfPointSize | kFvfSpecular | 0x200 | FvfTexCoordBits(0, 1) | FvfTexCoordBits(1, 4), 40,
     {Reg(0, kFloat3), Reg(4, kFloat1), Reg(6, kColour), Reg(7, kFloat1), Reg(8, kFloat4)}},
};

TEST(MeshFvf, SizesAndDeclarationsBothWays) {
  for (const FvfCase& c : kCases) {
    SCOPED_TRACE(c.fvf);
    EXPECT_EQ(FvfVertexSize(c.fvf), c.size);
    uint32_t decl[kMaxFvfDeclSize];
    // An assertion rather than an expectation, since decl has no contents worth reading if the
    // call fails.
    ASSERT_TRUE(DeclaratorFromFvf(c.fvf, decl));
    EXPECT_EQ(decl[0], Stream0);
    for (size_t i = 0; i < c.declaration.size(); ++i) EXPECT_EQ(decl[i + 1], c.declaration[i]) << i;
    // The stream token sits at 0 and the elements from 1, so the end follows at count + 1.
    EXPECT_EQ(decl[c.declaration.size() + 1], kDeclEnd);
    uint32_t back = 0;
    ASSERT_TRUE(FvfFromDeclarator(decl, back));
    EXPECT_EQ(back, c.fvf);
  }
}

// Each offset is the previous one plus that element's size: position 12, normal 12, diffuse 4,
// then texture sets of 8, 12 and 12 bytes, from 28 to 36, 48 and the total 60.
TEST(MeshFvf, ElementPlaces) {
  FvfLayout l;
  ASSERT_TRUE(DescribeFvf(0x140312 | kFvfDiffuse, l));
  EXPECT_EQ(l.position, 0);
  EXPECT_EQ(l.normal, 12);
  EXPECT_EQ(l.diffuse, 24);
  EXPECT_EQ(l.texCoord[0], 28);
  EXPECT_EQ(l.texCoord[1], 36);
  EXPECT_EQ(l.texCoord[2], 48);
  EXPECT_EQ(l.size, 60u);
}

TEST(MeshFvf, RefusesWhatHasNoOtherForm) {
  uint32_t decl[kMaxFvfDeclSize];
  EXPECT_FALSE(DeclaratorFromFvf(kFvfXyz | 0x900, decl));  // nine texture sets
  EXPECT_FALSE(DeclaratorFromFvf(kFvfXyzB5, decl));        // five weights in one register
  // Size 0 is how FvfVertexSize reports a format it refuses.
  EXPECT_EQ(FvfVertexSize(kFvfXyz | 0x8000), 0u);          // reserved bit

  const std::vector<std::vector<uint32_t>> bad = {
      {Reg(0, kFloat3), kDeclEnd},                                       // no stream token
      {0x20000001, Reg(0, kFloat3), kDeclEnd},                           // stream 1
      {Stream0, Reg(3, kFloat3), Reg(0, kFloat3), kDeclEnd},             // out of order
      {Stream0, Reg(0, kFloat3), Reg(8, kFloat2), kDeclEnd},             // texture set 1 without 0
      {Stream0, Reg(0, kFloat2), kDeclEnd},                              // two-float position
      {Stream0, Reg(0, kFloat3), Reg(3, kFloat4), kDeclEnd},             // four-float normal
      {Stream0, Reg(0, kFloat3), 0x50020000, kDeclEnd},                  // a skip
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    std::vector<uint32_t> d = bad[i];
    // Padding with end tokens to the full length keeps a reader that goes up to kMaxFvfDeclSize
    // inside the vector.
    d.resize(kMaxFvfDeclSize, kDeclEnd);
    uint32_t fvf = 0;
    EXPECT_FALSE(FvfFromDeclarator(d.data(), fvf)) << i;
  }
  // No end within the longest form a format takes: nothing past it is read.
  std::vector<uint32_t> endless(kMaxFvfDeclSize, 0);
  // Begins with a valid stream and position, so the refusal has to come from the entries after
  // them.
  endless[0] = Stream0;
  endless[1] = Reg(0, kFloat3);
  uint32_t fvf = 0;
  EXPECT_FALSE(FvfFromDeclarator(endless.data(), fvf));
}

TEST(MeshFvf, ConversionCopiesSharedElementsAndZeroesTheRest) {
  FvfLayout from, to;
  ASSERT_TRUE(DescribeFvf(kFvfXyz | kFvfDiffuse | 0x100 | FvfTexCoordBits(0, 3), from));  // 28 bytes
  ASSERT_TRUE(DescribeFvf(kFvfXyz | kFvfNormal | 0x100, to));                             // 32 bytes
  // The fourth float only holds the place of the diffuse colour, written over below. The 9 is the
  // third texture coordinate, which the two-float target set has no room for and must drop.
  const float src[7] = {1, 2, 3, 0, 0.5f, 0.25f, 9};
  // Filled with 0xCD so that zeros in the normal prove they were written, not left over.
  std::vector<uint8_t> in(28), out(32, 0xCD);
  std::memcpy(in.data(), src, 28);
  std::memcpy(in.data() + 12, "\x11\x22\x33\x44", 4);
  ConvertVertices(in.data(), from, out.data(), to, 1);
  float f[8];
  std::memcpy(f, out.data(), 32);
  // Position is carried over, the normal missing from the source becomes zero, and the texture
  // pair moves from byte 16 to byte 24.
  const float expected[8] = {1, 2, 3, 0, 0, 0, 0.5f, 0.25f};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f[i], expected[i]) << i;
}

}  // namespace
