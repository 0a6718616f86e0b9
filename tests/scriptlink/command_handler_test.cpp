// The script commands through the decoder and the Direct3D 8 back-end's handler, in-process
// against a real device: replies byte for byte, the ranges settings stay in, colours, input
// injection and the toggles.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "command_text.h"
#include "distantland/distant_land.h"
#include "graphics/float_bits.h"
#include "graphics/graphics_messages.h"
#include "graphics/script_overrides.h"
#include "graphics_fixture.h"
#include "input/input_state.h"
#include "scriptlink/script_link.h"

namespace graphicstest {
namespace {

// Turns command text into bytes, runs them through the decoder as one read, and checks the results
// in three places: the reply bytes, the shared state (settings, frame, status, overrides and
// inputState), and render states read back from the device. Commands in one Send run in order, and
// what they change stays for the next Send of the same test. The tests therefore set the starting
// values they depend on, and many expectations build on the lines before them.
class CommandTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // Keys, mouse movement or queued events left from before would otherwise mix into the counts
    // and slots checked here.
    ResetInjectionState(inputState);
  }
  // Runs the bytes as one read and returns the reply in hex.
  std::string Send(const std::string& text) {
    linktest::Bytes bytes = linktest::Encode(text);
    // The decoder takes its input from the link's own buffer and is told only the length, so the
    // bytes must be in place before the call.
    std::memcpy(scriptLink.commandBuffer, bytes.data(), bytes.size());
    size_t n = RunScriptCommands(bytes.size());
    return linktest::Hex(scriptLink.replyBuffer, n);
  }
  // Gives the float's raw bytes in memory order, the form replies use: 1.0f is 00 00 80 3F.
  static std::string FloatHex(float f) {
    uint8_t b[4];
    std::memcpy(b, &f, 4);
    return linktest::Hex(b, 4);
  }
};

TEST_F(CommandTest, QueriesReplyByteForByte) {
  // The 16-bit replies come low byte first: 4001 is 0x0140, or 320, and f000 is 0x00F0, or 240.
  EXPECT_EQ(Send("dV dx dy"), "03000300" "4001" "f000");
  frame.eyeVec = D3DXVECTOR4(1.0f, -2.0f, 0.5f, 1.0f);
  EXPECT_EQ(Send("dP d9 dm"), FloatHex(1.0f) + FloatHex(-2.0f) + FloatHex(0.5f) + "0000" "0000" "0000");
  status.fps = 59.5f;
  EXPECT_EQ(Send("df Fg dp s:ignored"), FloatHex(59.5f) + FloatHex(59.5f));
  // Each getter answers with the value set just before it in the same read.
  EXPECT_EQ(Send("fs f:0.5 fg zs f:6 zg rR f:1 rg"), FloatHex(0.5f) + FloatHex(6.0f) + FloatHex(1.0f));
  // Commands that answer nothing write nothing.
  EXPECT_EQ(Send("ze zi fd wm"), "");
}

TEST_F(CommandTest, SettingsStayInTheirRanges) {
  struct Case {
    const char* bytes;
    float* value;
    float start, expected;
  };
  // NaN serves as a marker in the table. It equals nothing, itself included, so the loop has to
  // test for it with isnan.
  const float kInTurn = std::numeric_limits<float>::quiet_NaN();  // anywhere in 0..2pi
  // Relative commands are limited after the sum: zI takes 4 + 20 = 24 down to 15, and zO takes 4 -
  // 20 = -16 up to 3. Angles wrap instead of stopping, so 7 becomes about 0.717.
  const Case cases[] = {
      {"fs f:5", &frame.fogMultiplier, 1, 2},
      {"fs f:0", &frame.fogMultiplier, 1, 0.01f},
      {"fI f:0.25", &frame.fogMultiplier, 1, 0.75f},
      {"fO f:3", &frame.fogMultiplier, 1, 2},
      {"zI f:20", &frame.zoom, 4, 15},
      {"zO f:20", &frame.zoom, 4, 3},
      {"zs f:7.5", &frame.zoom, 4, 7.5f},
      {"cs f:-2000", &frame.swayAmplitude, 0, -1000},
      {"cs f:500", &frame.swayAmplitude, 0, 100},
      {"rR f:-1.5707964", &frame.screenAngle, 0, 4.712389f},
      {"rr f:7", &frame.screenAngle, 0, 7 - 6.2831855f},
      {"r3", &frame.screenAngle, 0, 2.0943952f},
      // A value that is not a number changes nothing; an angle no loop could bring back into
      // range comes back at once.
      {"fs x:0000c07f", &frame.fogMultiplier, 1, 1},
      {"zI x:0000c07f", &frame.zoom, 4, 4},
      {"cs x:0000c07f", &frame.swayAmplitude, 5, 5},
      {"rR f:-1e30", &frame.screenAngle, 0, kInTurn},
      {"rR x:000080ff", &frame.screenAngle, 1, 0},
  };
  for (const Case& c : cases) {
    *c.value = c.start;
    Send(c.bytes);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(*c.value >= 0 && *c.value <= 6.2831855f) << c.bytes << " " << *c.value;
    } else {
      EXPECT_NEAR(*c.value, c.expected, 1e-5) << c.bytes;
    }
  }
  frame.zoom = 4;
  Send("zi zi zo zi");
  EXPECT_NEAR(frame.zoom, 4.2f, 1e-5);
  Send("zz f:2 rs f:0.5 fz f:-1 cz f:3");
  EXPECT_TRUE(settings.zoomAnimating && frame.rotationAnimating && frame.fogAnimating && frame.swayAnimating);
  EXPECT_EQ(frame.zoomRate, 2);
  EXPECT_EQ(frame.fogRate, -1);
  // After the four stops, a zz whose rate is not a number must leave the zoom animation off.
  Send("zZ rS fZ cZ zz x:0000c07f");
  EXPECT_FALSE(settings.zoomAnimating || frame.rotationAnimating || frame.fogAnimating || frame.swayAnimating);
}

TEST_F(CommandTest, ColourOverridesPackTheirChannelsAndReachTheDevice) {
  // Channels are limited to 0..1 before packing: 0.5 becomes 0x80, 1.5 becomes 0xFF and -1 becomes
  // 0, under an alpha of 0xFF.
  Send("wa f:0.5 f:1.5 f:-1");
  EXPECT_TRUE(overrides.ambientOverride.on);
  EXPECT_EQ(overrides.ambientOverride.colour, 0xFF80FF00u);
  EXPECT_EQ(RealRenderState(D3DRS_AMBIENT), 0xFF80FF00u);
  Send("fc f:1 f:0 f:0");
  EXPECT_EQ(RealRenderState(D3DRS_FOGCOLOR), 0xFFFF0000u);
  // The ambient reply is unpacked from the stored byte, so the 0.5 sent comes back as 128/255,
  // about 0.502.
  const float c = 128 * 0.003921569f;
  EXPECT_EQ(Send("wl fG"), FloatHex(c) + FloatHex(1) + FloatHex(0) + FloatHex(1) + FloatHex(0) + FloatHex(0));
  // Sun colour and direction are kept as floats, so they come back exactly and the -1 is not
  // limited.
  Send("wc f:0.25 f:0.5 f:1 wd f:0 f:-1 f:0 wb f:0 f:0 f:1");
  EXPECT_EQ(Send("wg wG"), FloatHex(0.25f) + FloatHex(0.5f) + FloatHex(1) + FloatHex(0) + FloatHex(-1) + FloatHex(0));
  EXPECT_EQ(overrides.sunColourOverride.value.a, 1.0f);
  EXPECT_EQ(overrides.clearColourOverride.colour, 0xFF0000FFu);
  Send("wA fC wC wD wB ws f:1 f:1 f:1 wh f:0 f:0 f:0 wm");
  EXPECT_FALSE(overrides.ambientOverride.on || overrides.fogColourOverride.on || overrides.sunColourOverride.on ||
               overrides.sunDirectionOverride.on || overrides.clearColourOverride.on);
  EXPECT_TRUE(overrides.firstSceneAmbient.on && overrides.lastSceneAmbient.on && overrides.overridesOn);
  Send("wS wH wM");
  EXPECT_FALSE(overrides.firstSceneAmbient.on || overrides.lastSceneAmbient.on || overrides.overridesOn);
}

TEST_F(CommandTest, InputCommandsReachTheInjectionState) {
  // The movements add up until they are applied: kX takes 5 away and kx adds 2, which leaves -3.
  Send("kX i:5 kx i:2 ky i:-7");
  int32_t x = 0, y = 0;
  ApplyMouseInjection(inputState.mouse, x, y, 0);
  EXPECT_EQ(x, -3);
  EXPECT_EQ(y, -7);
  // The last two codes, 264 and 65535, are out of range and must be ignored; slot 264 is read back
  // below to show it.
  Send("kt w:30 kp w:31 kh w:32 kH w:33 kd w:34 kp w:264 kt w:65535");
  EXPECT_EQ(inputState.tapSlots[30], 0x80);
  EXPECT_EQ(inputState.holdSlots[31], 0x80);
  EXPECT_EQ(inputState.pulsePhase1[32], 0x80);
  EXPECT_EQ(inputState.pulsePhase0[33], 0x80);
  // This mask works the other way round from the slots: 0 blocks the key and 0x80 lets it through.
  EXPECT_EQ(inputState.allowMask[34], 0);
  EXPECT_EQ(inputState.holdSlots[264], 0);
  Send("kr w:31 ku w:32 kU w:33 ka w:34");
  EXPECT_EQ(inputState.holdSlots[31] | inputState.pulsePhase1[32] | inputState.pulsePhase0[33], 0);
  EXPECT_EQ(inputState.allowMask[34], 0x80);
  // Code 256 is refused, so only the press (0x80) and the release (0) are queued.
  Send("kb w:30 kB w:30 kb w:256");
  ASSERT_EQ(inputState.queueCount, 2u);
  EXPECT_EQ(inputState.eventQueue[0].data, 0x80u);
  EXPECT_EQ(inputState.eventQueue[1].data, 0u);
  Send("kv f:10 kW f:4 km");
  EXPECT_EQ(inputState.mouse.mouseSpeedX, 10);
  EXPECT_EQ(inputState.mouse.mouseSpeedY, -4);
  EXPECT_TRUE(inputState.mouse.mouseFrozen);
  Send("kV f:2 kw f:1 kM");
  EXPECT_EQ(inputState.mouse.mouseSpeedX, -2);
  EXPECT_EQ(inputState.mouse.mouseSpeedY, 1);
  EXPECT_FALSE(inputState.mouse.mouseFrozen);
}

TEST_F(CommandTest, TogglesRunTheInGameFunctionsOnlyWhenTheStateDiffers) {
  settings.fogEnabled = 1;
  Send("fe");
  EXPECT_EQ(settings.fogEnabled, 1);
  Send("fd");
  EXPECT_EQ(settings.fogEnabled, 0);
  EXPECT_STREQ(status.statusText, msg::kFogDisabled);
  Send("ft");
  EXPECT_EQ(settings.fogEnabled, 1);
  settings.shadeMode = 2;
  Send("ge");
  EXPECT_EQ(settings.shadeMode, 1);
  // The first ge finds mode 1 already set and does nothing; gd then goes back to 2, so "off" is
  // not zero here.
  Send("ge gd");
  EXPECT_EQ(settings.shadeMode, 2);
  settings.specular = 0;
  Send("hd he");
  EXPECT_EQ(settings.specular, 1);
  Send("ht");
  EXPECT_EQ(settings.specular, 0);
  settings.showFps = 0;
  Send("Fe");
  EXPECT_EQ(settings.showFps, 1);
  // From 1 the two toggles give 0 and 1 again, so Fd has something to switch off.
  Send("Ft Ft Fd");
  EXPECT_EQ(settings.showFps, 0);
  frame.zoomEnabled = false;
  Send("ze");
  EXPECT_TRUE(frame.zoomEnabled);
  Send("zt zt zd");
  EXPECT_FALSE(frame.zoomEnabled);
  settings.distantLand = 1;
  Send("Dd a s:none");
  EXPECT_EQ(settings.distantLand, 0);
  Send("De a s:none");
  EXPECT_EQ(settings.distantLand, 1);
}

TEST_F(CommandTest, TheDistantLandSwitchAndTheFogMultiplierReachTheDevicesFogDistances) {
  settings.distantLand = 1;
  settings.distantLandRadius = 2;
  settings.distantLandFogEnd = 4;
  frame.recordedFogStart = 100;
  frame.recordedFogEnd = 1000;
  frame.fogMultiplier = 1;
  // The device stores fog distances as the bits of a float in an integer state, so they are
  // converted back before comparing.
  auto fog = [this] {
    return std::make_pair(BitsFloat(RealRenderState(D3DRS_FOGSTART)), BitsFloat(RealRenderState(D3DRS_FOGEND)));
  };
  Send("Dd a s:none");
  EXPECT_FALSE(DistantFogApplied());
  EXPECT_EQ(fog(), std::make_pair(100.0f, 1000.0f));
  // The multiplier scales the recorded 100 and 1000, and it stays at 0.5 when distant land is
  // switched on next.
  Send("fs f:0.5");
  EXPECT_EQ(fog(), std::make_pair(50.0f, 500.0f));
  Send("De a s:none");
  EXPECT_TRUE(DistantFogApplied());
  EXPECT_EQ(fog(), std::make_pair(8192.0f, 16384.0f));  // radius and fog end in cells, times the multiplier
  // Adds to the multiplier, 0.5 + 0.5 = 1, so with 8192 units to a cell the distances become 2 x
  // 8192 and 4 x 8192.
  Send("fO f:0.5");
  EXPECT_TRUE(DistantFogApplied());
  EXPECT_EQ(fog(), std::make_pair(16384.0f, 32768.0f));
}

}  // namespace
}  // namespace graphicstest
