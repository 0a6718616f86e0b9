// The frame hook: overlay colour and texts, status expiry, the frame-rate counter, the
// automatic view distance and the frame timing.
#include <cstring>
#include <string>

#include "core/core_state.h"
#include "graphics/auto_view_distance.h"
#include "graphics/lighting_fix.h"
#include "graphics/overlay.h"
#include "graphics_fixture.h"

namespace graphicstest {
namespace {

// Checks the per-frame work of the overlay, the frame-rate counter, the view distance and the
// timing, mostly by passing times and rates in directly instead of waiting for them. The plain
// tests call pure helpers with tables of cases; the GraphicsTest ones set up shared settings and
// status, run frames and read the state or the recorded device calls. In the colour table, RGBA
// floats are limited to 0..1, rounded and packed as ARGB: 0.2, 0.4, 0.6, 0.8 become 0x33, 0x66,
// 0x99, 0xCC, hence 0xCC336699.
TEST(Overlay, TextColourPacking) {
  struct Case {
    float rgba[4];
    uint32_t packed;
  };
  const Case cases[] = {
      {{255, 255, 255, 255}, 0xFFFFFFFF},
      {{0.2f, 0.4f, 0.6f, 0.8f}, 0xCC336699},
      {{-1, 0, 1, 0.5f}, 0x800000FF},
      {{0.5f, 0.999f, 0.001f, 1}, 0xFF80FF00},
  };
  for (const Case& c : cases) EXPECT_EQ(PackTextColour(c.rgba), c.packed) << std::hex << c.packed;
}

TEST(Overlay, FpsTextHasFourSignificantDigitsAndIgnoresTinyRates) {
  struct Case {
    float fps;
    const char* text;
  };
  // "old" marks a buffer that must stay untouched. A rate of 0.1 is still ignored while 0.1001 is
  // shown, so the limit itself does not count as a rate.
  const Case cases[] = {{59.94f, "59.94"}, {60.0f, "60"}, {1234.4f, "1234"}, {7.123456f, "7.123"},
                        {0.1001f, "0.1001"}, {0.1f, "old"}, {0.0f, "old"}};
  for (const Case& c : cases) {
    char text[10] = "old";
    bool changed = FormatFps(c.fps, text, sizeof(text));
    EXPECT_STREQ(text, c.text) << c.fps;
    // The result must be true exactly when the text was rewritten.
    EXPECT_EQ(changed, std::strcmp(c.text, "old") != 0);
  }
}

TEST_F(GraphicsTest, FpsIsMeasuredOnceASecond) {
  status.fpsTimerStart = 1000;
  // Nine calls within the first second only count. The tenth, at 2000, closes the interval: 10
  // frames over 1 second.
  for (int i = 0; i < 9; ++i) UpdateFpsCounter(1500);
  EXPECT_EQ(status.fps, 0.0f);
  UpdateFpsCounter(2000);
  EXPECT_EQ(status.fps, 10.0f);
  EXPECT_STREQ(status.fpsText, "10");
  EXPECT_EQ(status.fpsTimerStart, 2000u);
  // With the counter hidden the rate is still measured, the text left alone.
  settings.showFps = 0;
  // These 39 calls and the one at 4000 make 40 frames over the 2 seconds since 2000, which is 20
  // per second. The late call shows that the real elapsed time is the divisor.
  for (int i = 0; i < 39; ++i) UpdateFpsCounter(2500);
  UpdateFpsCounter(4000);
  EXPECT_EQ(status.fps, 20.0f);
  EXPECT_STREQ(status.fpsText, "10");
}

TEST_F(GraphicsTest, StatusTextExpiresOnTheFirstFrameAtItsTime) {
  // Longer text is cut to 99 characters, not refused.
  ShowStatus(std::string(150, 'x').c_str());
  EXPECT_EQ(std::strlen(status.statusText), 99u);
  // Replaces the expiry ShowStatus set, so the test does not depend on the clock.
  status.statusExpiry = 5000;
  settings.showFps = 0;
  DrawOverlay(4999);
  EXPECT_EQ(status.statusExpiry, 5000u);
  EXPECT_EQ(recorder.Calls("BeginScene").size(), 1u);
  DrawOverlay(5000);
  EXPECT_EQ(status.statusExpiry, 0u);
  // Nothing left to show: no scene at all.
  recorder.calls.clear();
  DrawOverlay(6000);
  EXPECT_TRUE(recorder.calls.empty());
  settings.showMessages = 0;
  settings.showFps = 1;
  DrawOverlay(6000);
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(AutoViewDistance, DeadBandAndHysteresis) {
  // Target 30, tolerance 10: start outside 20..40, keep going until inside 25..35.
  struct Case {
    bool adjusting;
    float fps;
    bool adjustingAfter;
    float distance;
  };
  // The step is the rate minus the target: 41 gives 11 and so 5011, 24 gives -6 and so 4994. The
  // same rate can act differently by state: 36 is ignored when idle but keeps an adjustment going.
  // Once it stops, the distance stays as it was.
  const Case cases[] = {
      {false, 36, false, 5000}, {false, 41, true, 5011}, {true, 36, true, 5006}, {true, 34, false, 5000},
      {true, 24, true, 4994},   {false, 21, false, 5000}, {false, 19, true, 4989}, {true, 26, false, 5000},
  };
  for (const Case& c : cases) {
    ViewDistanceStep step = StepViewDistance(c.adjusting, c.fps, 30, 10, 5000, 2500, 7168);
    EXPECT_EQ(step.adjusting, c.adjustingAfter) << c.fps;
    EXPECT_EQ(step.distance, c.distance) << c.fps;
  }
  // Without the limits these would be 7100 + 160 = 7260 and 2510 - 29 = 2481.
  EXPECT_EQ(StepViewDistance(true, 190, 30, 10, 7100, 2500, 7168).distance, 7168);
  EXPECT_EQ(StepViewDistance(true, 1, 30, 10, 2510, 2500, 7168).distance, 2500);
}

TEST_F(GraphicsTest, AutoViewDistanceWritesAllFiveLocationsAndTheAiDistance) {
  Frame(1);  // before the game locations exist nothing is touched
  TestWorld& world = ResolveTestWorld();
  settings.autoViewDistance = 1;
  settings.targetFps = 30;
  settings.fpsTolerance = 10;
  settings.linkAiDistance = 1;
  deviceResources.minAutoViewDistance = 2500;
  deviceResources.maxAutoViewDistance = 7168;
  status.fps = 45;
  // Starts the counter's second now, so that the frames below do not measure a rate of their own
  // over the 45 set here.
  status.fpsTimerStart = GetTickCount();
  Frame(3);
  Frame(3);
  // A rate of 45 is 15 over the target, so a step adds 15. The expected 1030 is below the minimum
  // of 2500, so a rising distance must not jump to the lower limit.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world.ViewDistance(i), 1030.0f) << i;
  // The AI distance is stored as a fraction of 7168, here about 0.144.
  EXPECT_FLOAT_EQ(world.AiDistance(), 1030.0f / 7168);
  EXPECT_TRUE(frame.viewDistanceAdjusting);
}

TEST_F(GraphicsTest, FrameTimingAdvancesAnimationsOnlyWithACounterFrequency) {
  settings.scriptConnection = 1;
  settings.zoomAnimating = 1;
  frame.zoom = 5;
  // Large enough that even a frame of a few milliseconds overshoots, so the zoom ends exactly on
  // 15 or 3 however long Sleep really takes.
  frame.zoomRate = 1e7f;
  lights.recordedLightCount = 7;
  Frame(1);
  EXPECT_EQ(frame.frameDelta, 0.0f);
  EXPECT_EQ(frame.zoom, 5.0f);
  // The recorded light count is reset each frame, even when the frame has no timing.
  EXPECT_EQ(lights.recordedLightCount, 0u);

  QueryPerformanceFrequency(&core.counterFrequency);
  // The first timed frame has no frame before it: the machine's uptime is no frame time.
  Frame(1);
  EXPECT_EQ(frame.frameDelta, 0.0f);
  EXPECT_EQ(frame.zoom, 5.0f);
  Sleep(2);
  Frame(1);
  EXPECT_GT(frame.frameDelta, 0.0f);
  // An upper bound of one second rules out a delta measured from zero, which would be the
  // machine's uptime.
  EXPECT_LT(frame.frameDelta, 1.0f);
  EXPECT_EQ(frame.zoom, 15.0f);
  frame.zoomRate = -1e7f;
  Sleep(2);
  Frame(1);
  EXPECT_EQ(frame.zoom, 3.0f);
}

}  // namespace
}  // namespace graphicstest
