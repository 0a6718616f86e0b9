// The shader chain end to end: the game test double draws frames through the proxy with a
// shader list in its game folder and reads back the pixels that reach the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/shader_chain_messages.h"
#include "test_support/back_ends.h"
#include "test_support/effect_files.h"
#include "test_support/files.h"
#include "test_support/game_folder.h"
#include "test_support/paths.h"

using dvtest::GameFolder;
using dvtest::GameRun;

namespace {

// The test effects as each back-end loads them: text, or compiled for Direct3D 9.
std::string TestEffects(const std::string& variant) {
  return dvtest::IsD3D9Variant(variant) ? dvtest::CompiledEffects("tests") : std::string(DV_SHADER_TEST_EFFECTS_W);
}
std::string ShippedEffects(const std::string& variant) {
  return dvtest::IsD3D9Variant(variant) ? dvtest::CompiledEffects("default") : std::string(DV_SHIPPED_SHADERS_W);
}

class ShaderChainEndToEnd : public dvtest::BackEndTest {};
// The game clears every frame to this colour; the pixel is far from the overlay text.
const char* kStart = "window\ncreate8\ndevice swap=3\nclear 64 0 0\n";
const char* kPixel = "pixel 100 200\n";

GraphicsSettings ChainSettings() {
  GraphicsSettings s = dvtest::EnabledSettings();
  s.useVideoMemory = 1;
  s.hardwareShader = 1;
  s.showMessages = 0;
  return s;
}

// The list file as the settings program writes it: each name followed by a zero byte.
dvtest::Bytes ListBytes(const std::vector<std::string>& names) {
  dvtest::Bytes out;
  for (const std::string& n : names) {
    out.insert(out.end(), n.begin(), n.end());
    out.push_back(0);
  }
  return out;
}

// A game folder with the given effects (the test effects, or from `from`) below Data
// Files\shaders\test and a list of them.
void WriteChain(const GameFolder& game, const std::string& variant, const std::vector<std::string>& effects,
                const std::string& from = "") {
  dvtest::MakeDirs(game.File("Data Files\\shaders\\default"));
  dvtest::MakeDirs(game.File("Data Files\\shaders\\test"));
  std::vector<std::string> names;
  for (const std::string& e : effects) {
    std::string relative = "Data Files\\shaders\\test\\" + e;
    dvtest::CopyTo((from.empty() ? TestEffects(variant) : from) + "\\" + e, game.File(relative));
    names.push_back(relative);
  }
  game.Write(kShaderListFile, ListBytes(names));
}

uint32_t Colour(const std::string& pixelLine) {
  // "100 200 0xAARRGGBB"
  size_t at = pixelLine.rfind(' ');
  return static_cast<uint32_t>(std::strtoul(pixelLine.c_str() + at + 1, nullptr, 16)) & 0xFFFFFF;
}

std::vector<uint32_t> Colours(const GameRun& run) {
  std::vector<uint32_t> out;
  for (const std::string& line : run.FindAll("pixel ")) out.push_back(Colour(line));
  return out;
}

int Channel(uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

TEST_P(ShaderChainEndToEnd, EachEffectReadsTheOneBeforeItAndTheFirstReadsThePreviousFrame) {
  GameFolder game(Name("shader_chain_three"), Full());
  game.WriteSettings(ChainSettings());
  // Blue: the first effect adds 32 to lastshader, which still holds the previous frame's
  // result of the second effect. Green: the second adds 32 to its input. Red: the third adds
  // 32 to lastshader, the second's result, so red never builds up.
  WriteChain(game, Full(), {"add_blue_from_lastshader.fx", "add_green_from_input.fx", "add_red_from_lastshader.fx"});
  GameRun run = game.Run(std::string(kStart) + "frames 1\n" + kPixel + "frames 1\n" + kPixel + "frames 1\n" + kPixel);
  std::vector<uint32_t> c = Colours(run);
  ASSERT_EQ(c.size(), 3u) << run.Find("device ");
  for (size_t f = 1; f < c.size(); ++f) {
    EXPECT_NEAR(Channel(c[f], 0) - Channel(c[f - 1], 0), 32, 1) << std::hex << c[f - 1] << " " << c[f];
    EXPECT_NEAR(Channel(c[f], 8) - Channel(c[f - 1], 8), 32, 1) << std::hex << c[f - 1] << " " << c[f];
    EXPECT_EQ(Channel(c[f], 16), Channel(c[0], 16)) << std::hex << c[f];
  }
  // The frame textures start out black: the first frame is exactly one step of each.
  EXPECT_NEAR(Channel(c[0], 16), 32, 1) << std::hex << c[0];
  EXPECT_NEAR(Channel(c[0], 8), 32, 1) << std::hex << c[0];
  EXPECT_NEAR(Channel(c[0], 0), 32, 1) << std::hex << c[0];
}

TEST_P(ShaderChainEndToEnd, AnEffectMissingFromItsFileIsSkippedAndTheRestRun) {
  GameFolder game(Name("shader_chain_skip"), Full());
  game.WriteSettings(ChainSettings());
  WriteChain(game, Full(), {"invert_input.fx"});
  // A name that is no file, then the effect.
  game.Write(kShaderListFile, ListBytes({"Data Files\\shaders\\test\\missing.fx", "Data Files\\shaders\\test\\invert_input.fx"}));
  GameRun run = game.Run(std::string(kStart) + "frames 2\n" + kPixel);
  EXPECT_EQ(Colours(run), (std::vector<uint32_t>{0xBFFFFF}));
}

void AddPlugin(const GameFolder& game) {
  dvtest::CopyTo(dvtest::BuildPath("tests\\shader_chain\\SoftwareShader.dll"), game.File("SoftwareShader.dll"));
}

TEST_P(ShaderChainEndToEnd, SoftwareShaderPluginEditsTheFrameAndNothingRunsWithoutVideoMemory) {
  struct Case {
    uint8_t useVideoMemory, hardwareShader, softwareShader;
    uint32_t colour;
  };
  const Case cases[] = {
      {1, 0, 1, 0xBFFFFF},  // the plug-in alone inverts
      {1, 1, 0, 0xBFFFFF},  // the effect alone inverts
      {0, 1, 1, 0x400000},  // neither runs: the settings are cleared with the device
  };
  for (const std::string& variant : {Full(), Reduced()}) {
    GameFolder game("shader_chain_plugin_" + variant, variant);
    WriteChain(game, variant, {"invert_input.fx"});
    AddPlugin(game);
    for (const Case& c : cases) {
      GraphicsSettings s = ChainSettings();
      s.useVideoMemory = c.useVideoMemory;
      s.hardwareShader = c.hardwareShader;
      s.softwareShader = c.softwareShader;
      game.WriteSettings(s);
      GameRun run = game.Run(std::string(kStart) + "frames 2\n" + kPixel);
      EXPECT_EQ(Colours(run), (std::vector<uint32_t>{c.colour}))
          << variant << " video=" << int(c.useVideoMemory) << " hw=" << int(c.hardwareShader)
          << " sw=" << int(c.softwareShader);
    }
  }
}

TEST_P(ShaderChainEndToEnd, TheListHoldsThirtyTwoEffectsAndRefusesANameOf256Characters) {
  GameFolder game(Name("shader_chain_list_limits"), Full());
  game.WriteSettings(ChainSettings());
  WriteChain(game, Full(), {"invert_input.fx"});
  const std::string invert = "Data Files\\shaders\\test\\invert_input.fx";
  // 32 inversions give the frame back; a 33rd name is not loaded.
  game.Write(kShaderListFile, ListBytes(std::vector<std::string>(33, invert)));
  GameRun run = game.Run(std::string(kStart) + "frames 2\n" + kPixel);
  EXPECT_EQ(Colours(run), (std::vector<uint32_t>{0x400000}));
  EXPECT_EQ(run.exitCode, 0);

  // A 255-character name is only a file that does not exist.
  game.Write(kShaderListFile, ListBytes({std::string(255, 'n'), invert}));
  run = game.Run(std::string(kStart) + "frames 2\n" + kPixel);
  EXPECT_EQ(Colours(run), (std::vector<uint32_t>{0xBFFFFF}));
  EXPECT_EQ(run.FatalText(), "");

  // One more character ends the game while the device is made, even after good names.
  game.Write(kShaderListFile, ListBytes({invert, std::string(256, 'n')}));
  run = game.Run(std::string(kStart) + "frames 2\n" + kPixel);
  EXPECT_EQ(run.FatalText(), msg::kShaderNameTooLong);
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_TRUE(run.FindAll("pixel ").empty());
}

// The shipped effects of the back-end, each alone over a flat dark red: invert turns it
// round; sharpen, bloom (below its threshold) and vignette (at the centre) leave it; greyscale
// and sepia give its luminance.
TEST_P(ShaderChainEndToEnd, TheShippedEffectsRunOnTheirBackEnd) {
  GameFolder game(Name("shader_chain_shipped"), Full());
  game.WriteSettings(ChainSettings());
  const struct {
    const char* effect;
    uint32_t colour;
  } cases[] = {{"invert.fx", 0xBFFFFF},  {"sharpen.fx", 0x400000},   {"bloom.fx", 0x400000},
               {"vignette.fx", 0x400000}, {"greyscale.fx", 0x131313}, {"sepia.fx", 0x130F0B}};
  for (const auto& c : cases) {
    WriteChain(game, Full(), {c.effect}, ShippedEffects(Full()));
    GameRun run = game.Run("window\ncreate8\ndevice swap=3\nclear 64 0 0\nframes 2\npixel 320 240\n");
    const std::vector<uint32_t> got = Colours(run);
    ASSERT_EQ(got.size(), 1u) << c.effect << " " << run.FatalText();
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(Channel(got[0], shift), Channel(c.colour, shift), 2) << c.effect << std::hex << " " << got[0];
    }
  }
}

// An effect that shows the "HDR" vector: red the adapted brightness, green this frame's. The
// Direct3D 9 builds measure the centre of the game's frame (the weights 0.27, 0.67 and 0.06
// go to the bytes in memory order: blue, green, red); the Direct3D 8 builds pass it all zero.
TEST_P(ShaderChainEndToEnd, TheHdrVectorMeasuresTheCentreOfTheFrame) {
  const char* kShowHdr =
      "vector HDR;\n"
      "technique T0 { pass P0 { ZEnable = False; AlphaBlendEnable = False; PixelShaderConstant[0] = <HDR>;\n"
      "  PixelShader = asm { ps.1.1\n def c1, 1, 0, 0, 0\n def c2, 0, 1, 0, 0\n"
      "  mul r0, c0, c1\n mad r0, c0.a, c2, r0 }; } }\n";
  GameFolder game(Name("shader_chain_hdr"), Full());
  dvtest::MakeDirs(game.File("Data Files\\shaders\\default"));
  dvtest::WriteEffect(game.File("Data Files\\shaders\\default\\hdr.fx"), Full(), kShowHdr);
  game.Write(kShaderListFile, ListBytes({"Data Files\\shaders\\default\\hdr.fx"}));
  GraphicsSettings s = ChainSettings();
  s.hdrVariable = 1;
  // The quickest reaction: a frame after a pause is adapted all the way.
  s.hdrReactionSpeed = 255;
  game.WriteSettings(s);
  const struct {
    const char* clear;
    uint32_t colour;
  } cases[] = {{"255 255 255", 0xFFFF00}, {"0 0 255", 0x454500}};
  for (const auto& c : cases) {
    GameRun run = game.Run(std::string("window\ncreate8\ndevice swap=3\nclear ") + c.clear +
                           "\nframes 1\n" + kPixel + "sleep 300\nframes 1\n" + kPixel);
    const std::vector<uint32_t> got = Colours(run);
    ASSERT_EQ(got.size(), 2u) << c.clear << " " << run.FatalText();
    if (!D3D9()) {
      EXPECT_EQ(got[0], 0u);
      EXPECT_EQ(got[1], 0u);
      continue;
    }
    EXPECT_EQ(Channel(got[0], 16), 0) << c.clear << ": the first measurement starts the adapted value at 0";
    EXPECT_NEAR(Channel(got[0], 8), Channel(c.colour, 8), 2) << c.clear << std::hex << " " << got[0];
    for (int shift : {8, 16}) {
      EXPECT_NEAR(Channel(got[1], shift), Channel(c.colour, shift), 2) << c.clear << std::hex << " " << got[1];
    }
  }
}

DV_FOR_BOTH_BACK_ENDS(ShaderChainEndToEnd);

}  // namespace
