// Normal maps of a ramp and of a bump, each flag and channel, against values worked out by
// hand.
#include <gtest/gtest.h>

#include <cmath>

#include "d3dx8pure/normal_map.h"

using namespace d3dx8pure;

namespace {

// A ramp rising by one step a pixel along x (or y), in the given channel bits of ARGB.
ArgbImage Ramp(uint32_t w, uint32_t h, bool alongY, uint32_t channelMask) {
  ArgbImage img;
  img.Allocate(w, h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t step = alongY ? y : x;
      const uint32_t v = step * 255 / ((alongY ? h : w) - 1);
      uint32_t c = 0;
      for (int shift : {0, 8, 16, 24})
        if (channelMask & (0xFFu << shift)) c |= v << shift;
      img.at(x, y) = c;
    }
  return img;
}

uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }
uint32_t Alpha(uint32_t argb) { return argb >> 24; }
constexpr uint32_t kFlat = 0x8080FF;

TEST(NormalMap, RampInteriorEdgesAndSign) {
  // Sixteen pixels 0..15 (steps of 17) with amplitude 15: a rise of 1 a pixel, normal
  // (-1, 0, 1) / sqrt 2.
  const ArgbImage ramp = Ramp(16, 4, false, 0x00FF0000);
  ArgbImage out;
  ASSERT_TRUE(ComputeNormalMap(ramp, 0, kChannelRed, 15, out));
  EXPECT_EQ(out.at(3, 1), 0xFF000000u | (37u << 16) | (128u << 8) | 218u);
  // Repeating: pixel 0's left neighbour is pixel 15, (1 - 15) / 2 = -7: normal (7, 0, 1).
  EXPECT_EQ(Rgb(out.at(0, 2)), (254u << 16) | (128u << 8) | 146u);
  // Mirrored: pixel 0 is its own left neighbour, a half slope: (-0.5, 0, 1).
  ASSERT_TRUE(ComputeNormalMap(ramp, kNormalMapMirrorU, kChannelRed, 15, out));
  EXPECT_EQ(Rgb(out.at(0, 2)), (70u << 16) | (128u << 8) | 242u);
  EXPECT_EQ(Rgb(out.at(15, 0)), (70u << 16) | (128u << 8) | 242u);
  EXPECT_EQ(Rgb(out.at(3, 1)), (37u << 16) | (128u << 8) | 218u);
  // Mirroring in v alone leaves u repeating.
  ASSERT_TRUE(ComputeNormalMap(ramp, kNormalMapMirrorV, kChannelRed, 15, out));
  EXPECT_EQ(Rgb(out.at(0, 2)), (254u << 16) | (128u << 8) | 146u);
  // Inverted sign: the slope the other way.
  ASSERT_TRUE(ComputeNormalMap(ramp, kNormalMapInvertSign, kChannelRed, 15, out));
  EXPECT_EQ(Rgb(out.at(3, 1)), (218u << 16) | (128u << 8) | 218u);
  // The ramp seen through another channel is flat; amplitude 0 flattens it too.
  ASSERT_TRUE(ComputeNormalMap(ramp, 0, kChannelGreen, 15, out));
  EXPECT_EQ(Rgb(out.at(3, 1)), kFlat);
  ASSERT_TRUE(ComputeNormalMap(ramp, 0, kChannelRed, 0, out));
  EXPECT_EQ(Rgb(out.at(3, 1)), kFlat);
}

TEST(NormalMap, EveryChannelAndTheVDirection) {
  struct Case {
    uint32_t channel, mask;
  } cases[] = {{kChannelRed, 0x00FF0000}, {kChannelGreen, 0x0000FF00}, {kChannelBlue, 0x000000FF},
               {kChannelAlpha, 0xFF000000}, {kChannelLuminance, 0x00FFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    ArgbImage out;
    ASSERT_TRUE(ComputeNormalMap(Ramp(4, 16, true, c.mask), kNormalMapMirrorV, c.channel, 15, out));
    // Rising along v (down the image): the normal leans to -y.
    EXPECT_EQ(Rgb(out.at(1, 3)), (128u << 16) | (37u << 8) | 218u);
    EXPECT_EQ(Rgb(out.at(1, 0)), (128u << 16) | (70u << 8) | 242u);
  }
  // Two channels: their mean. Red ramp and flat green give half the slope.
  ArgbImage out;
  ASSERT_TRUE(ComputeNormalMap(Ramp(16, 4, false, 0x00FF0000), 0, kChannelRed | kChannelGreen, 30, out));
  EXPECT_EQ(Rgb(out.at(3, 1)), (37u << 16) | (128u << 8) | 218u);
}

TEST(NormalMap, BumpNormalsAndOcclusion) {
  ArgbImage bump;
  bump.Allocate(17, 17);
  bump.at(8, 8) = 0x00FF0000;
  ArgbImage out;
  ASSERT_TRUE(ComputeNormalMap(bump, 0, kChannelRed, 4, out));
  // Right of the bump the slope falls: (2, 0, 1) / sqrt 5; above it (0, -2, 1) / sqrt 5.
  EXPECT_EQ(Rgb(out.at(9, 8)), (242u << 16) | (128u << 8) | 185u);
  EXPECT_EQ(Rgb(out.at(8, 7)), (128u << 16) | (13u << 8) | 185u);
  EXPECT_EQ(Rgb(out.at(8, 8)), kFlat);
  EXPECT_EQ(Alpha(out.at(9, 8)), 255u) << "no occlusion without the flag";

  ASSERT_TRUE(ComputeNormalMap(bump, kNormalMapComputeOcclusion, kChannelRed, 4, out));
  EXPECT_EQ(Rgb(out.at(9, 8)), (242u << 16) | (128u << 8) | 185u) << "normals as before";
  EXPECT_EQ(Alpha(out.at(8, 8)), 255u) << "the top sees the whole sky";
  // Beside it, one direction of eight rises at 4 a pixel: sky 1 - (4 / sqrt 17) / 8.
  EXPECT_EQ(Alpha(out.at(9, 8)), 224u);
  // Two pixels down the diagonal: the rise 4 over 2 sqrt 2, t = sqrt 2, sine t / sqrt(1 + t^2).
  EXPECT_EQ(Alpha(out.at(10, 10)), 229u);
  // Off every line through the bump within reach: nothing rises.
  EXPECT_EQ(Alpha(out.at(0, 4)), 255u);
}

TEST(NormalMap, RefusesUnknownChannelsAndFlags) {
  const ArgbImage ramp = Ramp(16, 4, false, 0x00FF0000);
  ArgbImage out;
  EXPECT_FALSE(ComputeNormalMap(ramp, 0, 0, 1, out));
  EXPECT_FALSE(ComputeNormalMap(ramp, 0, 32, 1, out));
  EXPECT_FALSE(ComputeNormalMap(ramp, 0x40000, kChannelRed, 1, out));
  EXPECT_FALSE(ComputeNormalMap(ramp, 0, kChannelRed, std::nanf(""), out));
  // A huge amplitude still gives unit normals, not overflow.
  ASSERT_TRUE(ComputeNormalMap(ramp, kNormalMapComputeOcclusion, kChannelRed, 3e38f, out));
  EXPECT_EQ(Rgb(out.at(3, 1)), (0u << 16) | (128u << 8) | 128u);
}

}  // namespace
