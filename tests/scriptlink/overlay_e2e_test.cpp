// The script-driven overlay end to end: the client loads and drives HUD elements, meshes,
// effects and textures through the pipe while the game test double renders, and the frames
// show them; marker files in the game's own texture loads pick textures and effects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "link_session.h"
#include "test_assets.h"
#include "test_support/back_ends.h"
#include "test_support/effect_files.h"
#include "test_support/files.h"
#include "test_support/paths.h"

using linktest::LinkSession;
using linktest::Phase;

namespace {

const char* kWorldFrame = "frames 1 scenes=4";

// The log gives the pixel in hexadecimal; the top byte is masked off, so ffff0000 and 00ff0000
// both become 0xFF0000.
uint32_t Rgb(const std::string& pixel) {
  return static_cast<uint32_t>(std::strtoul(pixel.c_str(), nullptr, 16)) & 0xFFFFFF;
}

// Compares channel by channel, so a large error in one cannot hide behind the others. A difference
// of 24 still passes: 0x80 matches 0x98 but not 0x99.
bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
  }
  return true;
}

// Expects "y first last" and drops y. Callers put the row back in front, because FindAll returns
// the text after its prefix.
std::pair<int, int> Span(const std::string& text) {
  std::istringstream in(text);
  int y, first, last;
  in >> y >> first >> last;
  return {first, last};
}

class OverlayEndToEnd : public dvtest::BackEndTest {
 protected:
  // The part of `relative` before the last backslash is created as a folder, so the path must
  // contain one. Files have to be written before the session starts the game.
  void Data(LinkSession& s, const std::string& relative, const linktest::FileBytes& bytes) {
    dvtest::MakeDirs(s.game().File(relative.substr(0, relative.rfind('\\'))));
    s.game().Write(relative, bytes);
  }
  void Text(LinkSession& s, const std::string& relative, const std::string& text) {
    Data(s, relative, linktest::FileBytes(text.begin(), text.end()));
  }
  // An effect as the build loads it (compiled for Direct3D 9).
  void Effect(LinkSession& s, const std::string& relative, const std::string& text) {
    Data(s, relative, dvtest::EffectFileBytes(Full(), text));
  }
  GraphicsSettings Settings() {
    GraphicsSettings g = linktest::LinkSettings();
    // Effects are refused without this setting, so the tests that use them depend on it.
    g.useVideoMemory = 1;
    return g;
  }
};

TEST_P(OverlayEndToEnd, HudElementIsLoadedPlacedShownAndFreed) {
  LinkSession s(Name("overlay_hud"), Full());
  Data(s, "Data Files\\Textures\\green.bmp", linktest::SolidBmp(32, 32, 0x00FF00));
  // The same bitmap also lies outside the texture folder, so that "..\green.bmp" names a file that
  // exists. If the element stays hidden, it is the path that was refused and not a missing file.
  Data(s, "Data Files\\green.bmp", linktest::SolidBmp(32, 32, 0x00FF00));
  // Pixel 110 110 is read three times: before the element exists, while it shows and after it is
  // freed. The element is loaded as "Badge" and addressed as "badge", so this also covers names
  // that differ in case.
  linktest::RunPhases(s, Settings(), "pixel 110 110\npixel 10 10\n", kWorldFrame,
                      {{"Hl s:Badge s:green.bmp Hp s:badge f:100 f:100 He s:badge "
                        "Hl s:out s:..\\green.bmp He s:out",
                        "pixel 110 110\npixel 140 140\npixel 10 10\n"},
                       {"Hf s:badge", "pixel 110 110\n"}});
  ASSERT_EQ(s.run.exitCode, 0) << s.run.FatalText();
  std::vector<std::string> at110 = s.run.FindAll("pixel 110 110 ");
  std::vector<std::string> at10 = s.run.FindAll("pixel 10 10 ");
  ASSERT_EQ(at110.size(), 3u);
  EXPECT_EQ(Rgb(at110[1]), 0x00FF00u) << "shown at its position";
  // At x = 100 and 32 pixels wide the element covers columns 100 to 131, so 140 must still show
  // what 110 showed before it was loaded.
  EXPECT_EQ(Rgb(s.run.Find("pixel 140 140 ")), Rgb(at110[0])) << "32 pixels wide at scale 1";
  EXPECT_EQ(at10[0], at10[1]) << "a texture from outside its folder is never shown";
  EXPECT_EQ(at110[2], at110[0]) << "freed";
}

TEST_P(OverlayEndToEnd, MeshIsPlacedAndMovesWhileAnimated) {
  LinkSession s(Name("overlay_mesh"), Full());
  Data(s, "Data Files\\Textures\\red.bmp", linktest::SolidBmp(8, 8, 0xFF0000));
  Text(s, "Data Files\\Vyr meshes\\square.x", linktest::SquareMeshX(1, "red.bmp"));
  // At 5 units the 1-unit square is about 60 pixels wide at the centre of the frame.
  linktest::RunPhases(s, Settings(), "", kWorldFrame,
                      {{"ml s:box s:square.x me s:box mp s:box f:0 f:0 f:5", "rowspan 230 0xff0000\n"},
                       {"mv s:box f:2 f:0 f:0", "sleep 600\n"},
                       {"mV s:box", "rowspan 230 0xff0000\n"},
                       {"mf s:box", "rowspan 230 0xff0000\n"}});
  ASSERT_EQ(s.run.exitCode, 0) << s.run.FatalText();
  std::vector<std::string> spans = s.run.FindAll("rowspan 230 ");
  // Four phases give three spans, because the second only sets the mesh moving and sleeps. The
  // third stops it before measuring, so its span comes from a mesh at rest.
  ASSERT_EQ(spans.size(), 3u);
  const auto placed = Span("230 " + spans[0]), moved = Span("230 " + spans[1]), freed = Span("230 " + spans[2]);
  // The frame is 640 wide, so the square lies evenly about column 320: 31 pixels to either side.
  EXPECT_NEAR(placed.first, 289, 6);
  EXPECT_NEAR(placed.second, 351, 6);
  // Moving right at 2 units a second for more than half a second: over 60 pixels.
  EXPECT_GT(moved.first, placed.first + 60);
  // The mesh moves sideways at a constant depth, so its width on screen must not change.
  EXPECT_NEAR(moved.second - moved.first, placed.second - placed.first, 4) << "the same size";
  // A row without a pixel of the colour is reported with -1 as its first column.
  EXPECT_EQ(freed.first, -1);
}

TEST_P(OverlayEndToEnd, EffectRunsAsAFullscreenPassWithItsVariables) {
  LinkSession s(Name("overlay_effect"), Full());
  Effect(s, "Data Files\\shaders\\tint.fx", linktest::TintEffect());
  // SV comes before SE so that the first frame with the pass already has the red tint; naming the
  // effect in SV is enough to load it. The second phase sends only SV, which shows that a pass
  // already running picks up the new value.
  linktest::RunPhases(s, Settings(), "", kWorldFrame,
                      {{"SV s:tint.fx s:tint f:1 f:0 f:0 f:1 SE s:tint.fx", "pixel 10 10\npixel 343 216\n"},
                       {"SV s:tint.fx s:tint f:0 f:1 f:0 f:1", "pixel 10 10\n"},
                       {"SD s:tint.fx", "pixel 10 10\n"}});
  ASSERT_EQ(s.run.exitCode, 0) << s.run.FatalText();
  std::vector<std::string> corner = s.run.FindAll("pixel 10 10 ");
  ASSERT_EQ(corner.size(), 3u);
  EXPECT_EQ(Rgb(corner[0]), 0xFF0000u);
  EXPECT_EQ(Rgb(s.run.Find("pixel 343 216 ")), 0xFF0000u) << "over the whole frame";
  EXPECT_EQ(Rgb(corner[1]), 0x00FF00u) << "the variable set again";
  EXPECT_EQ(Rgb(corner[2]), 0x000040u) << "the game's clear colour once the pass is off";
}

TEST_P(OverlayEndToEnd, CanvasRedrawsATextureWithSpritesAndText) {
  LinkSession s(Name("overlay_canvas"), Full());
  Data(s, "Data Files\\Textures\\red.bmp", linktest::SolidBmp(8, 8, 0xFF0000));
  Data(s, "Data Files\\Textures\\sign.bmp", linktest::SolidBmp(64, 64, 0x0000FF));
  // The text box, counted by the pixels still of the texture's blue: the fonts of the two
  // back-ends' D3DX shade their glyphs differently, but either covers some of the box.
  const std::string checks = "pixel 202 202\npixel 250 250\ncolourcount 208 208 258 228 0x0000ff\n";
  // The sprite is drawn before `to` and `ts`, so the offset and size set there apply to the text
  // alone.
  linktest::RunPhases(s, Settings(), "", kWorldFrame,
                      {{"Hl s:sign s:sign.bmp Hp s:sign f:200 f:200 He s:sign", checks},
                       {"tb s:sign.bmp tt s:red.bmp tc u:0xffffffff to f:8 f:8 ts f:50 f:20 tT s:Hi te", checks}});
  ASSERT_EQ(s.run.exitCode, 0) << s.run.FatalText();
  std::vector<std::string> corner = s.run.FindAll("pixel 202 202 "), inside = s.run.FindAll("pixel 250 250 ");
  std::vector<std::string> text = s.run.FindAll("colourcount ");
  ASSERT_EQ(corner.size(), 2u);
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(Rgb(corner[0]), 0x0000FFu);
  EXPECT_EQ(Rgb(corner[1]), 0xFF0000u) << "the sprite drawn into the texture";
  EXPECT_EQ(Rgb(inside[1]), 0x0000FFu) << "the rest of the texture as it was";
  EXPECT_EQ(text[0], "1000");
  // At least six of the 1000 pixels must have lost the blue.
  EXPECT_LT(std::atoi(text[1].c_str()), 995) << "the text drawn into the texture";
}

TEST_P(OverlayEndToEnd, MarkerFilesInTheGamesTextureLoadsPickTextureAndEffect) {
  LinkSession s(Name("overlay_markers"), Full());
  GraphicsSettings g = Settings();
  g.markerTextures = 1;
  // No client takes part here: the marker files are found through the game's own file opens, so
  // the scenario is started without RunPhases.
  s.WriteSettings(g, 0);
  auto marker = [](const std::string& texture, const std::string& effect) {
    // The terminators are appended as single characters, because a zero inside a string literal
    // would cut the text short. An empty effect name still gets its own terminator.
    const std::string text = "Vyr" + texture + '\0' + effect + '\0';
    return linktest::FileBytes(text.begin(), text.end());
  };
  Data(s, "Data Files\\Textures\\_land_default.tga", linktest::SolidTga(4, 4, 0x404040));
  // Marker slots are keyed by texture name. Three names for the same red keep the markers apart,
  // so each can have its own effect or none.
  for (const char* name : {"red.bmp", "red2.bmp", "red3.bmp"}) {
    Data(s, std::string("Data Files\\Textures\\") + name, linktest::SolidBmp(8, 8, 0xFF0000));
  }
  // The content is an ordinary bitmap; what matters is that it does not begin with the marker's
  // "Vyr".
  Data(s, "Data Files\\Textures\\plain.dds", linktest::SolidBmp(4, 4, 0x00FF00));
  Data(s, "Data Files\\Textures\\marked.dds", marker("Red.bmp", ""));
  Data(s, "Data Files\\Textures\\shaded.dds", marker("red2.bmp", "blue.fx"));
  Data(s, "Data Files\\Textures\\twice.dds", marker("red3.bmp", "twopass.fx"));
  Effect(s, "Data Files\\shaders\\blue.fx", linktest::SolidColourEffect(0, 0, 1));
  // Two passes: half red onto black, then half green added.
  Effect(s, "Data Files\\shaders\\twopass.fx",
       "technique T0 {\n"
       "  pass P0 {\n    AlphaBlendEnable = True;\n    SrcBlend = One;\n    DestBlend = Zero;\n"
       "    PixelShader = asm {\n      ps.1.1\n      def c0, 0.5, 0, 0, 1\n      mov r0, c0\n    };\n  }\n"
       "  pass P1 {\n    AlphaBlendEnable = True;\n    SrcBlend = One;\n    DestBlend = One;\n"
       "    PixelShader = asm {\n      ps.1.1\n      def c0, 0, 0.5, 0, 1\n      mov r0, c0\n    };\n  }\n}\n");
  std::string scenario = "filehook\nwindow\ncreate8\ndevice swap=3\n";
  // Windows ignores case in file names, so the last entry opens the same file as the second and
  // only the spelling the hook sees differs.
  const char* files[] = {"plain.dds", "marked.dds", "shaded.dds", "twice.dds", "MARKED.DDS"};
  for (int i = 0; i < 5; ++i) {
    // Each texture gets its own 100-pixel column, read at the middle: texture 2 covers 200 to 300
    // and is sampled at 250.
    const std::string n = std::to_string(i), x0 = std::to_string(100 * i), x1 = std::to_string(100 * i + 100);
    scenario += "gametexture " + n + " 0x808080 Data Files\\Textures\\" + files[i] + "\n";
    scenario += "quad " + n + " " + x0 + " 0 " + x1 + " 100\n";
  }
  scenario += "quadframes 2\n";
  for (int i = 0; i < 5; ++i) scenario += "pixel " + std::to_string(100 * i + 50) + " 50\n";
  // The game lets go of its textures and draws once more before the release, so that a reference
  // still held by a marker would show in the final counts.
  scenario += "releasetextures\nquadframes 1\nrelease\n";
  s.StartGame(scenario);
  s.Finish();
  ASSERT_EQ(s.run.exitCode, 0) << s.run.FatalText();
  std::vector<std::string> loads = s.run.FindAll("gametexture ");
  ASSERT_EQ(loads.size(), 5u);
  EXPECT_EQ(loads[0], "0 opened=Data Files\\Textures\\plain.dds marker=0");
  // For a marker the game is given the default land texture to open, so it loads a valid image and
  // never sees the marker's bytes.
  EXPECT_EQ(loads[1], "1 opened=data files\\textures\\_land_default.tga marker=1");
  EXPECT_EQ(loads[3], "3 opened=data files\\textures\\_land_default.tga marker=1");
  EXPECT_EQ(loads[4], "4 opened=Data Files\\Textures\\MARKED.DDS marker=0") << "upper case is not looked at";
  // The first and last keep the game's own grey. The fourth adds half red and half green to
  // 0x808000, which holds only if both passes run and the second blends onto the first; half of
  // 255 may round either way, hence the tolerance.
  const uint32_t expected[5] = {0x808080, 0xFF0000, 0x0000FF, 0x808000, 0x808080};
  for (int i = 0; i < 5; ++i) {
    const std::string p = s.run.Find("pixel " + std::to_string(100 * i + 50) + " 50 ");
    EXPECT_TRUE(Near(Rgb(p), expected[i])) << i << ": " << p;
  }
  EXPECT_EQ(s.run.Find("release "), "device=0 d3d=0");
}

// A video in a script texture, shown by a HUD element: red for its first second, blue for its
// second. The Direct3D 9 full build plays it; the Direct3D 8 builds have no video, so the
// element finds no texture there and nothing is shown.
TEST_P(OverlayEndToEnd, AVideoPlaysIntoAScriptTexturePausesAndSeeks) {
  LinkSession s(Name("overlay_video"), Full());
  dvtest::MakeDirs(s.game().File("Data Files\\Vyr videos"));
  ASSERT_TRUE(dvtest::CopyTo(dvtest::BuildPath("tests\\video\\clip.avi"), s.game().File("Data Files\\Vyr videos\\clip.avi")));
  // The renderer presents on its own thread: the checks give it time, then draw again.
  const std::string look = "sleep 400\n" + std::string(kWorldFrame) + "\n" + kWorldFrame + "\npixel 110 110\n";
  // The colour tells where the clip stands, so the positions switch between its halves: 1500 must
  // be blue, the rewind red again, 1200 blue and 300 red. A frame left over from the step before
  // would therefore show the wrong colour. The first phase pauses and rewinds, so playback time
  // before the pause does not matter.
  linktest::RunPhases(s, Settings(), "pixel 110 110\n", kWorldFrame,
                      {{"Hl s:v s:#clip.avi Hp s:v f:100 f:100 Hs s:v f:2 f:2 He s:v vp s:#clip.avi vR s:#clip.avi", look},
                       {"vS s:#clip.avi u:1500", look},
                       {"vR s:#clip.avi", look},
                       {"vS s:#clip.avi u:1200 vr s:#clip.avi", "sleep 1500\n" + look},
                       {"vS s:#nothere.avi u:5 vs s:#clip.avi", look},
                       {"vS s:#clip.avi u:300 vp s:#clip.avi", "reset\n" + look + "release\n"}});
  ASSERT_EQ(s.run.exitCode, 0) << s.run.FatalText();
  std::vector<std::string> at = s.run.FindAll("pixel 110 110 ");
  ASSERT_EQ(at.size(), 7u);
  if (!D3D9()) {
    // The later samples must equal the one taken before any command was sent.
    for (const std::string& p : at) EXPECT_EQ(p, at[0]) << "no video, nothing shown";
    return;
  }
  EXPECT_TRUE(Near(Rgb(at[1]), 0xFF0000)) << at[1] << ": paused at the start";
  EXPECT_TRUE(Near(Rgb(at[2]), 0x0000FF)) << at[2] << ": at 1.5 s";
  EXPECT_TRUE(Near(Rgb(at[3]), 0xFF0000)) << at[3] << ": back at the start";
  EXPECT_TRUE(Near(Rgb(at[4]), 0x0000FF)) << at[4] << ": running on from 1.2 s";
  EXPECT_TRUE(Near(Rgb(at[5]), 0x0000FF)) << at[5] << ": a missing video changes nothing; stopped on its frame";
  EXPECT_TRUE(Near(Rgb(at[6]), 0xFF0000)) << at[6] << ": paused at 0.3 s, through a Reset";
  EXPECT_EQ(s.run.Find("release "), "device=0 d3d=0") << "the video's renderer lets go of the device";
}

DV_FOR_BOTH_BACK_ENDS(OverlayEndToEnd);

}  // namespace
