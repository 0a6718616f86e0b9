// The script link end to end: the proxy starts the test client as the script extender, the
// client writes commands while the game test double renders, and the frames and the game's
// input polls show what the commands did.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "input/input_settings.h"
#include "link_session.h"
#include "test_assets.h"
#include "test_support/back_ends.h"
#include "test_support/effect_files.h"
#include "test_support/files.h"

using linktest::LinkSession;

namespace {

// The game draws its world in a 4-scene frame, tells the client it is ready, renders until
// the client is done, and then runs `after`.
std::string Scenario(const std::string& before, const std::string& after) {
  return "window\ncreate8\ndevice swap=3\ndrawworld\n" + before +
         "frames 2 scenes=4\ntouch game.ready\nuntil client.done 30000 frames 1 scenes=4\n" + after;
}

// The client sends one batch, waits until the game has polled it (the dV answer), then lets
// the game go on.
std::string Client(const std::string& commands) {
  return "open\nattach\nwaitfile game.ready\nsend " + commands + " dV\nreply 4\ntouch client.done\n";
}

uint32_t Pixel(const std::string& text) { return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16)); }
int Red(uint32_t p) { return (p >> 16) & 0xFF; }
int Green(uint32_t p) { return (p >> 8) & 0xFF; }
int Blue(uint32_t p) { return p & 0xFF; }

class LinkEndToEnd : public dvtest::BackEndTest {
 protected:
  void Run(LinkSession& s, const GraphicsSettings& settings, const std::string& before, const std::string& commands,
           const std::string& after) {
    s.WriteSettings(settings, 2);
    s.InstallClientAsExtender();
    s.WriteClientScript(Client(commands));
    s.StartGame(Scenario(before, after));
    s.Finish();
    ASSERT_EQ(s.run.exitCode, 0) << s.run.FatalText();
    ASSERT_EQ(s.Client("reply "), "03000300");
  }
};

TEST_P(LinkEndToEnd, ZoomCommandsMagnifyTheWorld) {
  LinkSession s(Name("link_zoom"), Full());
  // Before, the wall leaves the frame's left part clear; zoomed in it fills the frame, and the
  // square beside the centre stays where it is.
  Run(s, linktest::LinkSettings(), "frames 1 scenes=4\npixel 60 216\npixel 343 216\n", "ze zs f:8 zi",
      "frames 2 scenes=4\npixel 60 216\npixel 343 216\n");
  std::vector<std::string> left = s.run.FindAll("pixel 60 216 ");
  std::vector<std::string> centre = s.run.FindAll("pixel 343 216 ");
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(Pixel(left[0]) & 0xFFFFFF, 0x000040u) << "the clear colour beside the wall";
  EXPECT_NE(Pixel(left[1]) & 0xFFFFFF, 0x000040u) << "the wall fills the zoomed frame";
  EXPECT_EQ(centre[0], centre[1]) << "the centre square stays where it is";
}

TEST_P(LinkEndToEnd, FogCommandsChangeDistanceAndColour) {
  LinkSession s(Name("link_fog"), Full());
  GraphicsSettings settings = linktest::LinkSettings();
  settings.fogTableMode = 3;  // linear fog per pixel
  settings.fogVertexMode = 0;
  settings.rangeFog = 0;
  // The game's own fog: blue, from 0 to 12 units; the wall at 6 units is half fogged.
  const std::string fog = "setrs 28 1\nsetrs 34 0x0000ff\nsetrs 36 0.0\nsetrs 37 12.0\n";
  Run(s, settings, fog + "frames 1 scenes=4\npixel 343 216\n", "fs f:0.05 wm fc f:1 f:0 f:0",
      fog + "frames 2 scenes=4\npixel 343 216\n");
  std::vector<std::string> p = s.run.FindAll("pixel 343 216 ");
  ASSERT_EQ(p.size(), 2u);
  const uint32_t before = Pixel(p[0]), after = Pixel(p[1]);
  EXPECT_GT(Blue(before), 100) << p[0];
  // A twentieth of the distance fogs the wall completely, in the script's red.
  EXPECT_GT(Red(after), 240) << p[1];
  EXPECT_LT(Green(after) + Blue(after), 20) << p[1];
}

TEST_P(LinkEndToEnd, InjectedKeysAndMouseReachTheGamesPolls) {
  LinkSession s(Name("link_input"), Full());
  dvtest::Bytes input(kInputSettingsFileSize, 0);
  input[offsetof(InputSettings, version)] = kInputSettingsVersion;
  input[offsetof(InputSettings, inputFeatures)] = 1;
  s.game().Write("Vyr\\DInput.data", input);
  Run(s, linktest::LinkSettings(), "dinput\nkeyboard\nmouse\n", "kp w:30 kt w:48 kx i:7 kY i:2",
      "poll 2\n");
  std::vector<std::string> polls = s.run.FindAll("poll ");
  ASSERT_EQ(polls.size(), 2u);
  // Held keys show in every poll, a tap once; the movement is counted once.
  EXPECT_NE(polls[0].find("keys=1e,30"), std::string::npos) << polls[0];
  EXPECT_NE(polls[0].find("mouse=7,-2"), std::string::npos) << polls[0];
  EXPECT_NE(polls[1].find("keys=1e "), std::string::npos) << polls[1];
  EXPECT_NE(polls[1].find("mouse=0,0"), std::string::npos) << polls[1];
}

// A bounded soak: a thousand frames while the client writes random bytes mixed with commands
// that load, use and free every kind of resource. The game keeps rendering, and once it is
// warm its handle count stays where it was.
TEST_P(LinkEndToEnd, ThousandFramesOfRandomBytesAndCommands) {
  LinkSession s(Name("link_soak"), Full());
  GraphicsSettings settings = linktest::LinkSettings();
  settings.useVideoMemory = 1;
  s.WriteSettings(settings, 2);
  for (const char* d : {"Data Files\\Textures", "Data Files\\Vyr meshes", "Data Files\\shaders"}) {
    dvtest::MakeDirs(s.game().File(d));
  }
  s.game().Write("Data Files\\Textures\\green.bmp", linktest::SolidBmp(16, 16, 0x00FF00));
  s.game().WriteText("Data Files\\Vyr meshes\\square.x", linktest::SquareMeshX(1, "green.bmp"));
  dvtest::WriteEffect(s.game().File("Data Files\\shaders\\tint.fx"), Full(), linktest::TintEffect());
  s.InstallClientAsExtender();
  // A first round of every kind of command, screenshots in each format included, brings in
  // what stays loaded for good; the handle count is taken after it.
  s.WriteClientScript(
      "open\nattach\nwaitfile game.ready\nsend s0 s1 s2 s3 s4 s5 Hl s:w s:green.bmp He s:w ml s:w s:square.x me s:w "
      "SE s:tint.fx tb s:green.bmp tt s:green.bmp te dw dV\nreply 4\ntouch client.warm\n"
      "soak 50000 12345 game.done\ndrain 500\nsend dw zd r0 wM SD s:tint.fx dV\nreply 4\ntouch client.done\n");
  s.StartGame("window\ncreate8\ndevice swap=3\ndrawworld\ntouch game.ready\n"
              "until client.warm 30000 frames 1 scenes=4\nframes 2 scenes=4\nhandles\nframes 1000 scenes=4\n"
              "touch game.done\nuntil client.done 30000 frames 1 scenes=4\nframes 2 scenes=4\nhandles\n");
  s.Finish(180000);
  ASSERT_EQ(s.run.exitCode, 0) << s.run.FatalText();
  EXPECT_EQ(s.run.Find("frames 1000 "), "present=0x00000000");
  EXPECT_EQ(s.run.Find("until client.done "), "ok");
  EXPECT_EQ(s.Client("reply "), "03000300") << "the link still answers";
  const std::string writes = s.Client("soak writes=");
  EXPECT_GT(std::atoi(writes.c_str()), 100) << writes;
  // The first round's screenshots, one in each format; the format byte comes back after each.
  for (const char* extension : {"bmp", "jpg", "gif", "tif", "dds", "png"}) {
    EXPECT_TRUE(dvtest::FileExists(s.game().File(std::string("Vyr Screenshot 1.") + extension))) << extension;
  }
  std::vector<std::string> handles = s.run.FindAll("handles ");
  ASSERT_EQ(handles.size(), 2u);
  EXPECT_GT(std::atoi(handles[0].c_str()), 0);
  EXPECT_LE(std::abs(std::atoi(handles[1].c_str()) - std::atoi(handles[0].c_str())), 4)
      << handles[0] << " " << handles[1];
}

DV_FOR_BOTH_BACK_ENDS(LinkEndToEnd);

}  // namespace
