// The Direct3D 9 builds end to end: the game test double draws through the Direct3D 8
// interfaces they show it, on a real Direct3D 9 device, and reads back what it drew.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "d3d9/d3d9_messages.h"
#include "test_support/game_folder.h"

using dvtest::GameFolder;
using dvtest::GameRun;

namespace {

const char* const kVariants[] = {"dx9-full", "dx9-reduced"};
// Scripts append their commands to this, since drawing, shaders and resets all need the device it
// makes.
const char* kStart = "window\ncreate8\ndevice swap=3\n";

// The colour part of a logged pixel ("10 10 0xff008000" -> 0x008000).
unsigned long Rgb(const std::string& pixelLine) {
  // The colour is the last field. Without a space, npos + 1 wraps to 0 and the whole string is
  // parsed, so an empty line gives 0, the same as black.
  size_t at = pixelLine.rfind(' ');
  // The mask drops the top byte, which is alpha, so tests need not care what the back buffer keeps
  // there.
  return std::strtoul(pixelLine.substr(at + 1).c_str(), nullptr, 16) & 0xFFFFFF;
}

// Fills the game folder with the water shaders that the proxy loads. A failed copy leaves only
// this function: the test is marked as failed, but its caller goes on.
void InstallWaterShaders(const GameFolder& game) {
  dvtest::MakeDirs(game.File("Data Files\\shaders\\water"));
  for (const char* kind : {"vs", "ps"}) {
    // Copies vs1 to vs4 and ps1 to ps9, matching the most shaders of each kind that the game can
    // create.
    for (int n = 1; n <= (kind[0] == 'v' ? 4 : 9); ++n) {
      std::string name = std::string(kind) + std::to_string(n) + ".txt";
      ASSERT_TRUE(dvtest::CopyTo(std::string(DV_WATER_SHADERS_W) + "\\" + name,
                                 game.File("Data Files\\shaders\\water\\" + name)));
    }
  }
}

// Draws a cleared frame, a world square and geometry with a base vertex, then judges the result by
// reading pixels back. The script's five pixel commands give pixels[0] to pixels[4] in order.
TEST(D3D9EndToEnd, FramesDrawThroughADirect3D9DeviceInBothBuilds) {
  for (const char* variant : kVariants) {
    GameFolder game(std::string("d3d9_frames_") + variant, variant);
    game.WriteSettings(dvtest::EnabledSettings());
    GameRun run = game.Run(std::string(kStart) +
                           "adaptermode\n"
                           "clear 0 128 0\nframes 2\npixel 10 100\n"
                           "drawworld 1\nframes 1\npixel 343 216\npixel 10 100\n"
                           "targettwice\nsurfacelevel\n"
                           "basevertex\npixel 50 50\npixel 630 470\n"
                           "release\n");
    ASSERT_EQ(run.exitCode, 0) << variant << " " << run.FatalText();
    EXPECT_EQ(run.Find("create8 "), "wrapped") << variant;
    EXPECT_EQ(run.Find("device "), "hr=0x00000000 kind=wrapped") << variant;
    EXPECT_EQ(run.Find("adaptermode "), "hr=0x00000000 format=22") << variant;
    std::vector<std::string> pixels = run.FindAll("pixel ");
    // Stops here on a missing line, because the checks below index the list.
    ASSERT_EQ(pixels.size(), 5u) << variant;
    EXPECT_EQ(Rgb(pixels[0]), 0x008000u) << variant << ": the clear colour";
    EXPECT_EQ(Rgb(pixels[1]), 0x9c9c60u) << variant << ": the world's square (4, 4)";
    // The same point as pixels[0], now with the world drawn: it lies outside the square and keeps
    // the clear colour of 0 128 0, which is 0x008000.
    EXPECT_EQ(Rgb(pixels[2]), 0x008000u) << variant;
    // Asking for the render target twice has to give the game one and the same object, which is
    // also its back buffer.
    EXPECT_EQ(run.Find("targettwice "), "same=1 backbuffer=1") << variant;
    EXPECT_EQ(run.Find("surfacelevel "), "same=1 size=32768 width=256 container=1") << variant;
    EXPECT_EQ(run.Find("basevertex "), "hr=0x00000000 base=100") << variant;
    EXPECT_EQ(Rgb(pixels[3]), 0x00ff00u) << variant << ": drawn from the base vertex on";
    EXPECT_EQ(Rgb(pixels[4]), 0x008000u) << variant;
    // Both reference counts reach zero, so nothing the earlier commands used still holds the
    // device or the Direct3D object.
    EXPECT_EQ(run.Find("release "), "device=0 d3d=0") << variant;
  }
}

// Turning hookDevice off must change nothing the game can see here: the device is wrapped, the
// base vertex works and the counts end at zero.
TEST(D3D9EndToEnd, WithHookDeviceOffTheDeviceIsStillWrappedAndDraws) {
  // A raw Direct3D 9 device could not stand in for the game's Direct3D 8 one.
  GameFolder game("d3d9_unhooked", "dx9-full");
  GraphicsSettings s = dvtest::EnabledSettings();
  s.hookDevice = 0;
  game.WriteSettings(s);
  GameRun run = game.Run(std::string(kStart) + "clear 0 128 0\nframes 1\npixel 10 10\nbasevertex\npixel 50 50\nrelease\n");
  ASSERT_EQ(run.exitCode, 0) << run.FatalText();
  EXPECT_EQ(run.Find("device "), "hr=0x00000000 kind=wrapped");
  std::vector<std::string> pixels = run.FindAll("pixel ");
  ASSERT_EQ(pixels.size(), 2u);
  EXPECT_EQ(Rgb(pixels[0]), 0x008000u);
  EXPECT_EQ(Rgb(pixels[1]), 0x00ff00u);
  EXPECT_EQ(run.Find("release "), "device=0 d3d=0");
}

// Puts releases in unusual orders, a creation that fails and a reset to another size into one run;
// the device has to keep drawing after each.
TEST(D3D9EndToEnd, TheDeviceLivesThroughReleaseOrdersResetsAndAFailedCreation) {
  for (const char* variant : kVariants) {
    GameFolder game(std::string("d3d9_lifetime_") + variant, variant);
    game.WriteSettings(dvtest::EnabledSettings());
    GameRun run = game.Run(std::string(kStart) +
                           "lifetime\nfailedcreate\nframes 1\n"
                           "resetdevice 320 240\nclear 0 0 255\nframes 1\npixel 300 200\n"
                           "release\n");
    ASSERT_EQ(run.exitCode, 0) << variant << " " << run.FatalText();
    EXPECT_EQ(run.Find("lifetime "), "direct3d=0x00000000 texture=0 buffer=0 second=0x00000000 width=320") << variant;
    // The failing call must leave the caller's pointer untouched and return an error; which error
    // is left open, so only success is ruled out.
    std::string failed = run.Find("failedcreate ");
    EXPECT_NE(failed.find("untouched=1"), std::string::npos) << variant << ": " << failed;
    EXPECT_EQ(failed.find("hr=0x00000000"), std::string::npos) << variant;
    EXPECT_EQ(run.Find("frames "), "1 present=0x00000000") << variant << ": the first device goes on";
    EXPECT_EQ(run.Find("reset "), "hr=0x00000000 width=320") << variant;
    // The point 300, 200 lies inside the new 320x240 size, and the clear to 0 0 255 reads back as
    // 0x0000ff.
    EXPECT_EQ(Rgb(run.Find("pixel ")), 0x0000ffu) << variant;
    EXPECT_EQ(run.Find("release "), "device=0 d3d=0") << variant;
  }
}

// First checks the handles and their deletion with the shipped shaders, then replaces some files
// and draws, to show which file stands behind which handle and what data reaches it.
TEST(D3D9EndToEnd, TheGamesShadersBecomeTheWaterShadersInCreationOrder) {
  for (const char* variant : kVariants) {
    GameFolder game(std::string("d3d9_water_") + variant, variant);
    game.WriteSettings(dvtest::EnabledSettings());
    InstallWaterShaders(game);
    // The shipped files assemble; the handles follow the creation order whatever the game
    // passed as code (nothing); vertex formats stay formats.
    GameRun run = game.Run(std::string(kStart) +
                           "vertexshaders 4\npixelshaders 9\n"
                           "setvs 0x42\nsetvs 7\nsetvs 0x104\n"
                           "deletevs 7\ndeletevs 7\ndeletevs 0x42\ndeleteps 3\ndeleteps 10\n"
                           "release\n");
    ASSERT_EQ(run.exitCode, 0) << variant << " " << run.FatalText();
    // The nth vertex shader gets handle 2n + 1, so four creations give 3, 5, 7 and 9. Handles are
    // odd while the formats used here, 0x42 and 0x104, are even, which keeps the two apart in one
    // number.
    EXPECT_EQ(run.Find("vertexshaders "), "3 5 7 9") << variant;
    EXPECT_EQ(run.Find("pixelshaders "), "1 2 3 4 5 6 7 8 9") << variant;
    // Reading back returns what was set, handle or format alike.
    EXPECT_EQ(run.FindAll("getvs "), (std::vector<std::string>{"0x42", "0x7", "0x104"})) << variant;
    // Handle 7 can be deleted once; deleting it again fails, and so does deleting 0x42, a format
    // and not a shader.
    EXPECT_EQ(run.FindAll("deletevs "), (std::vector<std::string>{"0x00000000", "0x8876086c", "0x8876086c"}))
        << variant;
    // Pixel shader handles are plain numbers from 1 to 9, so 3 is deleted and 10 was never given
    // out.
    EXPECT_EQ(run.FindAll("deleteps "), (std::vector<std::string>{"0x00000000", "0x8876086c"})) << variant;
    EXPECT_EQ(run.Find("release "), "device=0 d3d=0") << variant;

    // Shaders that show what reached them: the third is drawn with position and colour, the
    // first with position and a texture coordinate, both through the game's c0..c3.
    game.WriteText("Data Files\\shaders\\water\\vs3.txt",
                   "vs_1_1\ndcl_position v0\ndcl_color v1\nm4x4 oPos, v0, c0\nmov oD0, v1\n");
    // Copies the texture coordinate into the colour output, so that u shows as red and v as green.
    game.WriteText("Data Files\\shaders\\water\\vs1.txt",
                   "vs_1_1\ndcl_position v0\ndcl_texcoord v1\nm4x4 oPos, v0, c0\nmov oD0, v1\n");
    // Passes the interpolated colour through unchanged, so a pixel read back shows what the vertex
    // shader received.
    game.WriteText("Data Files\\shaders\\water\\ps1.txt", "ps_1_1\nmov r0, v0\n");
    // A new run, so the rewritten files are the ones loaded. Handle 7 is the third vertex shader,
    // hence vs3.txt, and handle 3 is the first, hence vs1.txt.
    run = game.Run(std::string(kStart) +
                   "clear 0 0 0\nframes 1\nvertexshaders 4\npixelshaders 1\n"
                   "waterdraw vs=7 ps=1 colour=0x2040c0\npixel 100 240\npixel 500 240\n"
                   "waterdraw vs=3 ps=1 u=0 v=1\npixel 100 240\n"
                   "release\n");
    ASSERT_EQ(run.exitCode, 0) << variant << " " << run.FatalText();
    EXPECT_EQ(run.FindAll("waterdraw "),
              (std::vector<std::string>{"hr=0x00000000 vs=7 ps=1", "hr=0x00000000 vs=3 ps=1"}))
        << variant;
    std::vector<std::string> pixels = run.FindAll("pixel ");
    ASSERT_EQ(pixels.size(), 3u);
    EXPECT_EQ(Rgb(pixels[0]), 0x2040c0u) << variant << ": the vertex colour at offset 12";
    EXPECT_EQ(Rgb(pixels[1]), 0u) << variant << ": only the left half is drawn";
    // With u = 0 and v = 1 the colour is no red and full green, 0x00ff00.
    EXPECT_EQ(Rgb(pixels[2]), 0x00ff00u) << variant << ": the texture coordinate at offset 12";
  }
}

// Each failure has to end the game with -1 and a message that tells the player what went wrong;
// the file errors name the file too.
TEST(D3D9EndToEnd, ShadersBeyondTheTablesAndMissingOrBadFilesEndTheGameWithTheirMessage) {
  GameFolder game("d3d9_water_fatal", "dx9-full");
  game.WriteSettings(dvtest::EnabledSettings());
  InstallWaterShaders(game);
  // There are four vertex shader files and nine pixel shader files, so the fifth and the tenth
  // creation are the first ones too many.
  GameRun run = game.Run(std::string(kStart) + "vertexshaders 5\n");
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_EQ(run.FatalText(), msg::kUnexpectedVertexShader);
  run = game.Run(std::string(kStart) + "pixelshaders 10\n");
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_EQ(run.FatalText(), msg::kUnexpectedPixelShader);

  // The first pixel shader still loads, and the second creation meets the missing file.
  DeleteFileA(game.File("Data Files\\shaders\\water\\ps2.txt").c_str());
  run = game.Run(std::string(kStart) + "pixelshaders 2\n");
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_EQ(run.Find("pixelshaders "), "") << "no handle reaches the game";
  EXPECT_EQ(run.FatalText(), std::string(msg::kWaterShaderFailed) + "Data Files\\shaders\\water\\ps2.txt\n" +
                                 msg::kWaterShaderMissing);

  game.WriteText("Data Files\\shaders\\water\\vs2.txt", "vs_1_1\nbogus r0, v0\n");
  // ps2.txt is still gone from the folder, which does not matter because this run creates no pixel
  // shaders.
  run = game.Run(std::string(kStart) + "vertexshaders 2\n");
  EXPECT_EQ(run.exitCode, -1);
  // Only the beginning is compared, up to the file's name, because the text after it depends on
  // why the file did not assemble.
  std::string prefix = std::string(msg::kWaterShaderFailed) + "Data Files\\shaders\\water\\vs2.txt";
  EXPECT_EQ(run.FatalText().substr(0, prefix.size()), prefix) << run.FatalText();
}

}  // namespace
