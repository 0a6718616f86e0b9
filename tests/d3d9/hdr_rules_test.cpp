// The brightness measurement's arithmetic: the centre it reads, the weights of the measured
// pixel's bytes and how the adapted value follows.
#include <gtest/gtest.h>

#include "d3d9/hdr_rules.h"

namespace {

TEST(HdrRules, TheCentreIsTheMiddleHalfAndTheChainHalvesTo2) {
  const hdr::Centre c = hdr::CentreOf(1024, 768);
  EXPECT_EQ(c.left, 256);
  EXPECT_EQ(c.top, 192);
  EXPECT_EQ(c.right, 768);
  EXPECT_EQ(c.bottom, 576);
  const hdr::Centre odd = hdr::CentreOf(641, 479);
  EXPECT_EQ(odd.left, 160);
  EXPECT_EQ(odd.right, 481);
  EXPECT_EQ(odd.bottom, 479 - 119);
  EXPECT_EQ(hdr::ChainSide(0), 256u);
  EXPECT_EQ(hdr::ChainSide(hdr::kChainLength - 1), 2u);
}

TEST(HdrRules, TheBytesWeighInMemoryOrder) {
  const struct {
    uint8_t b0, b1, b2;
    float measured;
  } cases[] = {
      {255, 255, 255, 1.0f},  // white
      {255, 0, 0, 0.27f},     // pure blue in X8R8G8B8: its first byte
      {0, 255, 0, 0.67f},
      {0, 0, 255, 0.06f},
      {0, 0, 0, 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(hdr::Measured(c.b0, c.b1, c.b2), c.measured, 1e-5f);
}

TEST(HdrRules, TheAdaptedValueFollowsAtTheReactionAndNeverOvershoots) {
  // Reaction 1.0 (hdrReactionSpeed 10) and a tenth of a second: a tenth of the way.
  EXPECT_NEAR(hdr::Adapted(0.0f, 1.0f, 1.0f, 0.1f), 0.1f, 1e-6f);
  EXPECT_NEAR(hdr::Adapted(0.5f, 0.25f, 1.0f, 0.1f), 0.475f, 1e-6f);
  EXPECT_EQ(hdr::Adapted(0.3f, 0.8f, 1.0f, 0.0f), 0.3f) << "no time, no change";
  // A long frame or a quick reaction lands on the measurement, not past it.
  EXPECT_FLOAT_EQ(hdr::Adapted(0.0f, 0.6f, 25.5f, 0.1f), 0.6f);
  EXPECT_FLOAT_EQ(hdr::Adapted(0.9f, 0.2f, 1.0f, 5.0f), 0.2f);
}

}  // namespace
