// The device proxy over a game's whole life, end to end: objects released in the order games
// release them, Reset to a new size and a Reset the runtime refuses, a second device, a
// creation that fails, a re-created device, and the in-game functions after the device is gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/shader_chain_messages.h"
#include "input/input_settings.h"
#include "test_support/back_ends.h"
#include "test_support/effect_files.h"
#include "test_support/files.h"
#include "test_support/game_folder.h"

using dvtest::GameFolder;
using dvtest::GameRun;

namespace {

class DeviceLifetime : public dvtest::BackEndTest {};
const char* kStart = "window\ncreate8\ndevice swap=3\n";

const char* kInvalidCall = "0x8876086c";

void WriteInvertingChain(const GameFolder& game, const std::string& variant) {
  const std::string effects =
      dvtest::IsD3D9Variant(variant) ? dvtest::CompiledEffects("tests") : std::string(DV_SHADER_TEST_EFFECTS_W);
  dvtest::MakeDirs(game.File("Data Files\\shaders\\default"));
  dvtest::MakeDirs(game.File("Data Files\\shaders\\test"));
  const std::string name = "Data Files\\shaders\\test\\invert_input.fx";
  dvtest::CopyTo(effects + "\\invert_input.fx", game.File(name));
  dvtest::Bytes list(name.begin(), name.end());
  list.push_back(0);
  game.Write(kShaderListFile, list);
}

GraphicsSettings ChainSettings() {
  GraphicsSettings s = dvtest::EnabledSettings();
  s.useVideoMemory = 1;
  s.hardwareShader = 1;
  return s;
}

unsigned Count(const std::string& text) { return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10)); }

// "x y 0xAARRGGBB" lines as "x y rrggbb": the unused byte of the back buffer is left out.
std::vector<std::string> Pixels(const GameRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.FindAll("pixel ")) {
    size_t at = line.rfind(' ');
    char rgb[16];
    std::snprintf(rgb, sizeof(rgb), "%06lx", std::strtoul(line.c_str() + at + 1, nullptr, 16) & 0xFFFFFF);
    out.push_back(line.substr(0, at + 1) + rgb);
  }
  return out;
}

TEST_P(DeviceLifetime, TheGamesObjectsOutliveItsDeviceAndItsDirect3DObject) {
  GameFolder game(Name("lifetime_release_order"), Full());
  game.WriteSettings(ChainSettings());
  WriteInvertingChain(game, Full());
  // Games often release the device and Direct3D before the textures and buffers they made.
  GameRun run = game.Run(std::string(kStart) +
                         "resources\nholdbackbuffer\nframes 2\n"
                         "released3d\ngetd3d\nreleasedevice\n"
                         "useresources\nreleaseresources\nquit 7\n");
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(run.Find("resources "), "texture=0x00000000 vertices=0x00000000 indices=0x00000000");
  EXPECT_EQ(run.Find("released3d "), "1") << "the device keeps its Direct3D object";
  EXPECT_EQ(run.Find("getd3d "), "hr=0x00000000 wrapped adapters=1 left=1");
  EXPECT_EQ(run.Find("releasedevice "), "0");
  EXPECT_EQ(run.Find("useresources "), "texture=0x00000000 vertices=0x00000000 levels=1");
  EXPECT_EQ(run.Find("releaseresources "), "texture=0 vertices=0 indices=0 backbuffer=0");
}

TEST_P(DeviceLifetime, ResetToANewSizeKeepsTheChainTheOverlayAndTheOwnedStates) {
  GameFolder chain(Name("lifetime_reset_chain"), Full());
  chain.WriteSettings(ChainSettings());
  WriteInvertingChain(chain, Full());
  // The chain inverts the game's clear colour; after the Reset its frame textures and quad must
  // match the new size for every pixel to come out inverted.
  GameRun run = chain.Run(std::string(kStart) +
                          "clear 64 0 0\nframes 1\npixel 600 400\n"
                          "reset w=320 h=240\ncooperative\n"
                          "frames 2\npixel 10 230\npixel 310 40\ngetrs 140\ngettss 0 21\n"
                          "reset w=800 h=600\nframes 1\npixel 790 590\nquit 7\n");
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(run.FindAll("reset "), (std::vector<std::string>{"hr=0x00000000 backbuffer=320x240",
                                                             "hr=0x00000000 backbuffer=800x600"}));
  EXPECT_EQ(run.Find("cooperative "), "0x00000000");
  EXPECT_EQ(Pixels(run), (std::vector<std::string>{"600 400 bfffff", "10 230 bfffff", "310 40 bfffff",
                                                  "790 590 bfffff"}));
  // A Reset puts every state back to its default; the proxy's own come back with it.
  EXPECT_EQ(run.Find("rs 140 "), "0x3") << "fog vertex mode";
  EXPECT_EQ(run.Find("tss 0 21 "), "0x10") << "maximum anisotropy";

  // The overlay's font survives the Reset: the banner is drawn into the new back buffer.
  GameFolder overlay(Name("lifetime_reset_overlay"), Full());
  overlay.WriteSettings(dvtest::EnabledSettings());
  run = overlay.Run(std::string(kStart) + "frames 1\nreset w=320 h=240\nframes 1\ntextpixels 5 5 300 20\nquit 7\n");
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_GT(Count(run.Find("textpixels ")), 20u);
}

TEST_P(DeviceLifetime, AResetTheRuntimeRefusesLeavesTheDeviceReadyForTheNextOne) {
  // The game still holds a render target of the default pool, so the runtime refuses the
  // first Reset; the game draws on (every call fails) until it lets go and resets again.
  const std::string scenario = std::string(kStart) +
                               "clear 64 0 0\ntarget offscreen\ntarget back\nframes 1\n"
                               "reset w=320 h=240\ncooperative\nframes 5\n"
                               "droptarget\nreset w=320 h=240\ncooperative\nframes 2\npixel 300 200\nquit 7\n";
  GameFolder bare(Name("lifetime_reset_refused_bare"), Full());
  GraphicsSettings s = dvtest::EnabledSettings();
  s.enabled = 0;
  bare.WriteSettings(s);
  GameRun runtime = bare.Run(scenario);
  ASSERT_EQ(runtime.exitCode, 7);
  std::vector<std::string> resets = runtime.FindAll("reset ");
  ASSERT_EQ(resets.size(), 2u);
  ASSERT_NE(resets[0].substr(0, 13), "hr=0x00000000");
  ASSERT_EQ(resets[1], "hr=0x00000000 backbuffer=320x240");

  GameFolder game(Name("lifetime_reset_refused"), Full());
  game.WriteSettings(ChainSettings());
  WriteInvertingChain(game, Full());
  GameRun run = game.Run(scenario);
  EXPECT_EQ(run.exitCode, 7);
  if (D3D9()) {
    // The refusal is Direct3D 9's own answer, not Direct3D 8's.
    resets[0] = std::string("hr=") + kInvalidCall + resets[0].substr(13);
  }
  EXPECT_EQ(run.FindAll("reset "), resets) << "the runtime's answers";
  EXPECT_EQ(run.FindAll("cooperative "), runtime.FindAll("cooperative "));
  EXPECT_EQ(run.FindAll("cooperative ").back(), "0x00000000");
  EXPECT_EQ(Pixels(run), (std::vector<std::string>{"300 200 bfffff"}));
}

TEST_P(DeviceLifetime, ASecondDeviceWhileTheFirstLivesAndTheFirstReleasedFirst) {
  GameFolder game(Name("lifetime_two_devices"), Full());
  game.WriteSettings(dvtest::EnabledSettings());
  GameRun run = game.Run(std::string(kStart) +
                         "clear 0 0 64\nframes 1\n"
                         "device2 w=320 h=240\nframes 1\nreleasedevice\n"
                         "swapdevices w=320 h=240\nviewport\nframes 2\npixel 200 200\n"
                         "releasedevice\nreleased3d\nquit 7\n");
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(run.Find("device2 "), "hr=0x00000000 kind=wrapped");
  EXPECT_EQ(run.FindAll("releasedevice "), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(run.Find("viewport "), "hr=0x00000000 320x240");
  EXPECT_EQ(run.FindAll("frames "), (std::vector<std::string>{"1 present=0x00000000", "1 present=0x00000000",
                                                              "2 present=0x00000000"}));
  EXPECT_EQ(Pixels(run), (std::vector<std::string>{"200 200 000040"}));
  EXPECT_EQ(run.Find("released3d "), "0");
}

TEST_P(DeviceLifetime, ACreateDeviceTheRuntimeRefusesChangesNothing) {
  const std::string scenario = std::string(kStart) + "clear 0 0 64\nfaileddevice\nframes 1\npixel 200 200\nquit 7\n";
  GameFolder bare(Name("lifetime_failed_create_bare"), Full());
  GraphicsSettings s = dvtest::EnabledSettings();
  s.enabled = 0;
  bare.WriteSettings(s);
  GameRun runtime = bare.Run(scenario);
  ASSERT_EQ(runtime.exitCode, 7);
  ASSERT_EQ(runtime.Find("faileddevice ").substr(0, 13), std::string("hr=") + kInvalidCall);

  GameFolder game(Name("lifetime_failed_create"), Full());
  game.WriteSettings(dvtest::EnabledSettings());
  GameRun run = game.Run(scenario);
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(run.Find("faileddevice "), runtime.Find("faileddevice ")) << "the game's variable as the runtime left it";
  EXPECT_EQ(run.Find("frames "), "1 present=0x00000000");
  EXPECT_EQ(Pixels(run), (std::vector<std::string>{"200 200 000040"}));
}

TEST_P(DeviceLifetime, TheLightingFixStartsAfreshWithEveryNewOrResetDevice) {
  GameFolder game(Name("lifetime_lights"), Full());
  GraphicsSettings s = dvtest::EnabledSettings();
  s.lightingFix = 3;
  game.WriteSettings(s);
  // The world of each frame is its first scene; the light is switched on there every time.
  const char* lit = "begin\nlight 0 1\ngetlight 0\nend\nscene\nscene\nscene\npresent\n";
  GameRun run = game.Run(std::string(kStart) + "frames 2 scenes=4\n" + lit +
                         "reset w=320 h=240\n" + lit +
                         "release\ncreate8\ndevice swap=3\n" + lit + "quit 7\n");
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(run.FindAll("light "), (std::vector<std::string>{"0 on", "0 on", "0 on"}));
  EXPECT_EQ(run.FindAll("create8 "), (std::vector<std::string>{"wrapped", "wrapped"}));
}

TEST_P(DeviceLifetime, ADisabledProxyNeverTakesASecondDirect3DForALostDevice) {
  GameFolder game(Name("lifetime_disabled_recreate"), Full());
  GraphicsSettings s = dvtest::EnabledSettings();
  s.enabled = 0;
  s.crashOnLostDevice = 1;
  game.WriteSettings(s);
  GameRun run = game.Run(std::string(kStart) + "release\ncreate8\ndevice swap=3\nframes 1\nquit 7\n");
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(run.FatalText(), "");
  EXPECT_EQ(run.FindAll("create8 "), (std::vector<std::string>{"real", "real"}));
}

TEST_P(DeviceLifetime, InGameFunctionsLeaveAnUnwrappedDeviceAloneOnceTheGameReleasedIt) {
  GameFolder game(Name("lifetime_unhooked_fog"), Full());
  GraphicsSettings s = dvtest::EnabledSettings();
  s.hookDevice = 0;
  game.WriteSettings(s);
  // A timed trigger presses a key whose macro toggles the fog; polled every 5 ms, it fires
  // on about every other poll, each time a new press.
  std::unique_ptr<InputSettings> input(new InputSettings{});
  std::memset(input.get(), 0, sizeof(*input));
  input->version = kInputSettingsVersion;
  input->inputFeatures = 1;
  input->triggers[0].interval = 7;
  input->triggers[0].enabled = 1;
  input->triggers[0].slots[0x30] = 0x80;
  input->macros[0x30].type = 14;
  input->macros[0x30].body[0] = 1;  // ToggleFog
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(input.get());
  game.Write("Vyr\\DInput.data", dvtest::Bytes(bytes, bytes + kInputSettingsFileSize));
  GameRun run = game.Run(std::string(kStart) +
                         "dinput\nkeyboard\nframes 1\npoll 6 sleep=5\n"
                         "release\npoll 20 sleep=5\n"
                         "create8\ndevice swap=3\npoll 6 sleep=5\nframes 1\nquit 7\n");
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(run.FindAll("device ").size(), 2u);
  EXPECT_EQ(run.FindAll("poll ").size(), 32u);
  int pressed = 0;
  for (const std::string& poll : run.FindAll("poll ")) pressed += poll.find("keys=30 ") != std::string::npos;
  EXPECT_GT(pressed, 10) << "the macro's key went down again and again";
}

DV_FOR_BOTH_BACK_ENDS(DeviceLifetime);

}  // namespace
