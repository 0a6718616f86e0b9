// One event end to end: a game script's extender opcodes write the proxy's command bytes
// "ze" and "zi" into the pipe, the proxy reads them at the end of the next frame, and from
// then on the projection the runtime receives has the zoomed-in field of view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "extender_session.h"
#include "script_assembler.h"
#include "test_support/game_folder.h"

using scripthost_test::Contains;
using scripthost_test::ExtenderSession;

namespace {

// "transform proj m11 ... m44" -> the sixteen numbers.
std::vector<float> Matrix(const std::string& logged) {
  std::vector<float> m;
  std::istringstream in(logged);
  float v;
  while (in >> v) m.push_back(v);
  return m;
}

TEST(ProxyLinkEndToEnd, AScriptsPipeWritesZoomTheGameIn) {
  ExtenderSession s("scripthost_proxy_zoom", "dx8-full");
  GraphicsSettings settings = dvtest::EnabledSettings();
  settings.scriptConnection = 2;  // the proxy starts the extender over the named pipe
  settings.showMessages = 0;
  settings.showFps = 0;
  s.game().WriteSettings(settings);

  // The 16-bit values whose bytes are "ze" and "zi".
  const std::string source = std::string("push 0x657A\npush link\nfilewritetwobytes\n") +
                             "push 0x697A\npush link\nfilewritetwobytes\n.u16 0x0001\n" +
                             "link:\n.text \"|Vyrpipe\"\n";
  const std::string frame = "perspective 1.0\nframes 1\n";
  s.StartGame("window\ncreate8\ndevice\nwaitdebugger 20000\n" + frame + "gettransform proj\n" + "script zoom " +
              scriptasm::Hex(scriptasm::Bytes(source)) + "\nrunscript zoom\n" + frame + frame +
              "gettransform proj\nquit 0\n");
  s.Finish();
  ASSERT_EQ(s.gameExit, 0) << s.gameLog.FatalText();
  EXPECT_TRUE(Contains(s.gameLog.log, "ran zoom end"));

  auto projections = s.gameLog.FindAll("transform proj ");
  ASSERT_EQ(projections.size(), 2u);
  std::vector<float> before = Matrix(projections[0]), after = Matrix(projections[1]);
  ASSERT_EQ(before.size(), 16u);
  ASSERT_EQ(after.size(), 16u);
  // Before: the game's own field of view of 1 radian.
  EXPECT_NEAR(before[5], 1.0f / std::tan(0.5f), 1e-4);
  // After: zoom switched on and raised once by 0.1, so the field of view is pi / (zoom + 0.1).
  const float zoom = settings.initialZoom + 0.1f;
  const float h = 1.0f / std::tan(3.1415927f / zoom / 2);
  EXPECT_NEAR(after[5], h, 1e-3);
  EXPECT_NEAR(after[0], h / 1.3333334f, 1e-3);
  // The game's depth range is kept.
  EXPECT_FLOAT_EQ(after[10], before[10]);
  EXPECT_FLOAT_EQ(after[14], before[14]);
}

}  // namespace
