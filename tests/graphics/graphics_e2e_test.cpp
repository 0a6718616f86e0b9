// The device proxy end to end: the game test double draws through it and reads back what
// the runtime received, the pixels of its frames and its own memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/back_ends.h"
#include "test_support/game_folder.h"

using dvtest::GameFolder;
using dvtest::GameRun;

namespace {

const char* kStart = "window\ncreate8\ndevice swap=3\n";

class GraphicsEndToEnd : public dvtest::BackEndTest {};

unsigned Count(const std::string& text) { return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10)); }

std::vector<float> Floats(const std::string& text) {
  std::istringstream in(text);
  std::vector<float> out;
  float f;
  while (in >> f) out.push_back(f);
  return out;
}

TEST_P(GraphicsEndToEnd, BannerAndFrameRateShowInTheFrameUntilTheBannerExpires) {
  GameFolder game(Name("graphics_overlay"), Full());
  GraphicsSettings s = dvtest::EnabledSettings();
  game.WriteSettings(s);
  // Status line 5..20, frame-rate line 20..35.
  GameRun run = game.Run(std::string(kStart) +
                         "frames 1\ntextpixels 5 5 600 20\ntextpixels 5 20 600 35\n"
                         "framesfor 1200\nframes 1\ntextpixels 5 20 600 35\n"
                         "sleep 4000\nframes 1\ntextpixels 5 5 600 20\ntextpixels 5 20 600 35\n");
  std::vector<std::string> counts = run.FindAll("textpixels ");
  ASSERT_EQ(counts.size(), 5u) << run.Find("device ");
  EXPECT_GT(Count(counts[0]), 20u) << "banner";
  EXPECT_EQ(Count(counts[1]), 0u) << "no rate before the first second";
  EXPECT_GT(Count(counts[2]), 5u) << "frame rate";
  EXPECT_EQ(Count(counts[3]), 0u) << "banner after its five seconds";
  EXPECT_GT(Count(counts[4]), 5u) << "frame rate stays";

  // The reduced build has the same overlay.
  GameFolder reduced(Name("graphics_overlay_reduced"), Reduced());
  s.showFps = 0;
  reduced.WriteSettings(s);
  run = reduced.Run(std::string(kStart) + "frames 1\ntextpixels 5 5 600 20\n");
  EXPECT_GT(Count(run.Find("textpixels ")), 20u);

  // Without messages nothing is drawn.
  s.showMessages = 0;
  s.showFps = 1;
  game.WriteSettings(s);
  run = game.Run(std::string(kStart) + "framesfor 1100\nframes 1\ntextpixels 0 0 640 40\n");
  EXPECT_EQ(Count(run.Find("textpixels ")), 0u);
}

TEST_P(GraphicsEndToEnd, AutomaticViewDistanceRisesWhenFastAndFallsWhenSlow) {
  GameFolder game(Name("graphics_auto_view"), Full());
  GraphicsSettings s = dvtest::EnabledSettings();
  s.autoViewDistance = 1;
  // Low enough that even a loaded machine renders these frames faster; 200 ms of game work
  // per frame is well below it. The frame rate is measured once a second and the distance
  // moves a step per frame, so each phase runs until the distance has got there, however
  // many frames that takes on this machine just now.
  s.targetFps = 20;
  s.fpsTolerance = 10;
  s.minViewDistance = 25;
  s.maxViewDistance = 70;
  s.linkAiDistance = 1;
  s.showFps = 0;
  game.WriteSettings(s);
  GameRun run = game.Run("world view=3000\n" + std::string(kStart) +
                         "untilview 7000 60000 frames 1 scenes=3\ngamememory\n"
                         "untilview below7000 60000 framesfor 1 scenes=3 pause=200\ngamememory\n"
                         "callroutines 0.25\ngamememory\n");
  std::vector<std::string> views = run.FindAll("view ");
  std::vector<std::string> ai = run.FindAll("ai ");
  std::vector<std::string> waits = run.FindAll("untilview ");
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0], "7000 ok");
  EXPECT_EQ(waits[1], "below7000 ok");
  ASSERT_EQ(views.size(), 3u);
  std::vector<float> fast = Floats(views[0]), slow = Floats(views[1]);
  ASSERT_EQ(fast.size(), 5u);
  ASSERT_EQ(slow.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(fast[i], 7000.0f) << i;
    EXPECT_EQ(slow[i], slow[0]) << i;
  }
  EXPECT_LT(slow[0], 7000.0f);
  EXPECT_GE(slow[0], 2500.0f);
  EXPECT_NEAR(Floats(ai[1])[0], slow[0] / 7168, 1e-4);
  // The game's routines are real code that counts its calls.
  EXPECT_EQ(run.FindAll("routines ").back(), "float=1 this=0x7a00bc value=0.25 a=1 b=1");

  // Frames of three scenes before the game has its master object go on without it.
  run = game.Run(std::string(kStart) + "framesfor 1300 scenes=3\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.Find("framesfor "), "");

  // The reduced build never touches the game's memory.
  GameFolder reduced(Name("graphics_auto_view_reduced"), Reduced());
  reduced.WriteSettings(s);
  run = reduced.Run("world view=3000\n" + std::string(kStart) + "framesfor 1300 scenes=3\ngamememory\n");
  EXPECT_EQ(run.Find("view "), "3000 3000 3000 3000 3000");
}

// Four back-buffer scenes after two on a render target: an interior frame of four scenes,
// whose world ends before the third back-buffer scene.
TEST_P(GraphicsEndToEnd, LightingFixKeepsLightsOnlyInTheWorldScenesOfInteriors) {
  GameFolder game(Name("graphics_lighting"), Full());
  GraphicsSettings s = dvtest::EnabledSettings();
  s.lightingFix = 2;
  game.WriteSettings(s);
  GameRun run = game.Run("world interior=1\n" + std::string(kStart) +
                         "frames 3 scenes=4 offscreen=2\n"
                         "target offscreen\nbegin\nend\ntarget back\n"
                         "begin\nlight 0 1\nlight 1 1\nlight 1 0\ngetlight 1\nend\n"
                         "begin\nend\n"
                         "begin\ngetlight 1\nend\nbegin\nend\npresent\n"
                         "interior 0\n"
                         "begin\nlight 2 1\nlight 2 0\ngetlight 2\nend\n");
  EXPECT_EQ(run.FindAll("light "), (std::vector<std::string>{"1 on", "1 off", "2 off"}));
}

TEST_P(GraphicsEndToEnd, OwnedStatesAndStageZeroFiltersReachTheRuntimeAsTheProxyWants) {
  GraphicsSettings s = dvtest::EnabledSettings();
  s.magMinFilter = 3;
  s.mipFilter = 1;
  s.lodBias = -2;
  const std::string scenario = std::string(kStart) +
                               "setrs 8 1\ngetrs 8\n"          // fill mode: the proxy's
                               "setrs 28 0\ngetrs 28\n"        // fog enable passes while fog is on
                               "setrs 36 100.0\ngetrs 36\n"    // fog start, multiplier 1
                               "settss 0 16 2\ngettss 0 16\n"  // linear becomes magMinFilter
                               "settss 0 18 2\ngettss 0 18\n"
                               "settss 0 19 0\ngettss 0 19\n"  // lod bias -2.0
                               "settss 1 16 2\ngettss 1 16\n"  // other stages pass
                               "settss 1 19 0\ngettss 1 19\n"
                               // Zoom and rotation off: the game's camera passes as it is.
                               "perspective 1 1.3333 5 7000\ngettransform proj\n"
                               "settransform view 1 0 0 0 0 1 0 0 0 0 1 0 10 -20 30 1\ngettransform view\n";
  for (const std::string& variant : {Full(), Reduced()}) {
    GameFolder game("graphics_states_" + variant, variant);
    game.WriteSettings(s);
    GameRun run = game.Run(scenario);
    EXPECT_EQ(run.FindAll("rs "), (std::vector<std::string>{"8 0x3", "28 0x0", "36 0x42c80000"})) << variant;
    EXPECT_EQ(run.FindAll("tss "),
              (std::vector<std::string>{"0 16 0x3", "0 18 0x1", "0 19 0xc0000000", "1 16 0x2", "1 19 0x0"}))
        << variant;
    std::vector<float> proj = Floats(run.Find("transform proj"));
    ASSERT_EQ(proj.size(), 16u);
    EXPECT_NEAR(proj[5], 1.0f / std::tan(0.5f), 1e-5) << variant;  // _22 of a field of view of 1 radian
    EXPECT_NEAR(proj[14], -5.0f * 7000 / 6995, 1e-3) << variant;   // _43
    EXPECT_EQ(run.Find("transform view"), " 1 0 0 0 0 1 0 0 0 0 1 0 10 -20 30 1") << variant;
  }
}

DV_FOR_BOTH_BACK_ENDS(GraphicsEndToEnd);

}  // namespace
