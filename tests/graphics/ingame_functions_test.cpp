// The in-game functions through their table: effects on the settings, the device and the
// game's memory, and their messages.
#include <cstring>
#include <string>

#include "core/ingame_functions.h"
#include "graphics/float_bits.h"
#include "graphics/gcvt_text.h"
#include "graphics/graphics_messages.h"
#include "graphics_fixture.h"

namespace graphicstest {
namespace {

// Runs the in-game functions by their table index and checks the three things a call can change:
// the shared settings and frame state, the render or stage states on the real device, and the
// game's memory. Each call goes through the pointer the table returns, and a missing entry fails
// the test instead of being called. Device writes pass through the recording device to the real
// one, so a test can read back the resulting state or the order of the calls. Tests of game memory
// must resolve the test world first, since the fixture's setup leaves the game locations pointing
// at null objects. The message buffer keeps its text between calls, so a test that expects silence
// first shows "before" and looks for it afterwards.
class InGameFunctionTest : public GraphicsTest {
 protected:
  void Call(int index) {
    InGameFunction f = InGameFunctionAt(index);
    ASSERT_NE(f, nullptr) << index;
    f();
  }
  // Copies the text into a std::string so that comparisons look at the characters and not at the
  // buffer's address.
  std::string Status() const { return status.statusText; }
};

// Valid indices are 0 to 42 with holes at 22, 24 and 25. 43 is the first index past the end, and a
// negative index must give null too.
TEST(InGameFunctionTable, MacroEngineSlotsAndOutOfRangeAreEmpty) {
  for (int i : {22, 24, 25, -1, 43, 1000}) EXPECT_EQ(InGameFunctionAt(i), nullptr) << i;
  for (int i = 0; i < 43; ++i) {
    if (i != 22 && i != 24 && i != 25) EXPECT_NE(InGameFunctionAt(i), nullptr) << i;
  }
}

// Starting from 0, one call must give 1 and a second must return to 0, with the device state and
// the message following each time. The state is read from the device itself, so a function that
// changed only its setting would fail.
TEST_F(InGameFunctionTest, TogglesSetTheirRenderStateAndReport) {
  struct Case {
    int index;
    uint8_t GraphicsSettings::*field;
    D3DRENDERSTATETYPE state;
    const char* on;
    const char* off;
  };
  const Case cases[] = {
      {1, &GraphicsSettings::fogEnabled, D3DRS_FOGENABLE, msg::kFogEnabled, msg::kFogDisabled},
      {2, &GraphicsSettings::dither, D3DRS_DITHERENABLE, msg::kDitherEnabled, msg::kDitherDisabled},
      {8, &GraphicsSettings::antialiasing, D3DRS_MULTISAMPLEANTIALIAS, msg::kAntialiasingEnabled,
       msg::kAntialiasingDisabled},
      {18, &GraphicsSettings::specular, D3DRS_SPECULARENABLE, msg::kSpecularEnabled, msg::kSpecularDisabled},
  };
  for (const Case& c : cases) {
    settings.*c.field = 0;
    Call(c.index);
    EXPECT_EQ(settings.*c.field, 1) << c.index;
    EXPECT_EQ(RealRenderState(c.state), 1u) << c.index;
    EXPECT_EQ(Status(), c.on);
    Call(c.index);
    EXPECT_EQ(settings.*c.field, 0) << c.index;
    EXPECT_EQ(RealRenderState(c.state), 0u) << c.index;
    EXPECT_EQ(Status(), c.off);
  }
  // Shade mode has two values, so 1 goes to 2 and the next call comes back to 1. Fill mode has
  // three, so 3 wraps to 1.
  settings.shadeMode = 1;
  Call(7);
  EXPECT_EQ(RealRenderState(D3DRS_SHADEMODE), 2u);
  EXPECT_EQ(Status(), msg::kGaussianShading);
  Call(7);
  EXPECT_EQ(Status(), msg::kFlatShading);
  settings.fillMode = 3;
  Call(6);
  EXPECT_EQ(settings.fillMode, 1);
  EXPECT_EQ(RealRenderState(D3DRS_FILLMODE), 1u);
}

TEST_F(InGameFunctionTest, FilterCycles) {
  // 5 is the last filter value and wraps to 1. This one setting drives both the magnifying and the
  // minifying filter, and its message is found at value - 1, so 1 shows entry 0.
  settings.magMinFilter = 5;
  Call(3);
  EXPECT_EQ(settings.magMinFilter, 1);
  EXPECT_EQ(RealStageState(0, D3DTSS_MAGFILTER), 1u);
  EXPECT_EQ(RealStageState(0, D3DTSS_MINFILTER), 1u);
  EXPECT_EQ(Status(), msg::kTextureFilters[0]);
  Call(3);
  EXPECT_EQ(Status(), msg::kTextureFilters[1]);
  settings.mipFilter = 2;
  Call(4);
  EXPECT_EQ(settings.mipFilter, 3);
  EXPECT_EQ(Status(), "Using a anisotropic mip filter");
  // A value outside 1..5 afterwards shows nothing.
  ShowStatus("before");
  // There is no wrap from 7: the setting still steps to 8, but no text belongs to that value and
  // the earlier message stays.
  settings.mipFilter = 7;
  Call(4);
  EXPECT_EQ(settings.mipFilter, 8);
  EXPECT_EQ(Status(), "before");
}

TEST_F(InGameFunctionTest, FogModesSetTheirThreeStates) {
  struct Case {
    uint8_t from;
    DWORD vertexMode, tableMode, rangeFog;
    const char* text;
  };
  // Each row starts one step before the mode it checks: 2 wraps to 0 (linear table fog), 0 goes to
  // 1 (linear vertex fog), 1 goes to 2 (vertex fog with range fog). The value 3 is D3DFOG_LINEAR.
  const Case cases[] = {{2, 0, 3, 0, msg::kFogModes[0]}, {0, 3, 0, 0, msg::kFogModes[1]}, {1, 3, 0, 1, msg::kFogModes[2]}};
  for (const Case& c : cases) {
    settings.fogMode = c.from;
    Call(5);
    EXPECT_EQ(RealRenderState(D3DRS_FOGVERTEXMODE), c.vertexMode) << int(c.from);
    EXPECT_EQ(RealRenderState(D3DRS_FOGTABLEMODE), c.tableMode) << int(c.from);
    EXPECT_EQ(RealRenderState(D3DRS_RANGEFOGENABLE), c.rangeFog) << int(c.from);
    EXPECT_EQ(settings.fogTableMode, c.tableMode);
    EXPECT_EQ(Status(), c.text);
  }
  // Render states reach the device in the documented order.
  recorder.calls.clear();
  // The last row left the mode at 2, so this call wraps to 0. The expected numbers are
  // D3DRS_FOGVERTEXMODE (140), D3DRS_FOGTABLEMODE (35) and D3DRS_RANGEFOGENABLE (48), in that
  // order.
  Call(5);
  EXPECT_EQ(recorder.Calls("SetRenderState"),
            (std::vector<std::string>{"SetRenderState 140 0x0", "SetRenderState 35 0x3", "SetRenderState 48 0x0"}));
}

TEST_F(InGameFunctionTest, AnisotropyDoublesAndWraps) {
  struct Case {
    uint8_t from, to;
    const char* text;
  };
  // 16 wraps to 1 and other values double. 0 stays 0 and 3 becomes 6; neither result has a
  // message, yet both still reach the device.
  const Case cases[] = {{16, 1, msg::kAnisotropyOff}, {1, 2, msg::kAnisotropy2}, {4, 8, msg::kAnisotropy8},
                        {0, 0, "before"}, {3, 6, "before"}};
  for (const Case& c : cases) {
    ShowStatus("before");
    settings.maxAnisotropy = c.from;
    Call(9);
    EXPECT_EQ(settings.maxAnisotropy, c.to) << int(c.from);
    EXPECT_EQ(RealStageState(0, D3DTSS_MAXANISOTROPY), c.to);
    EXPECT_EQ(Status(), c.text);
  }
}

// Function 32 raises the bias and 31 lowers it, within -12 to 12. At a limit the value stays but
// is still sent and reported. The device takes the bias as the bits of a float, hence BitsFloat.
TEST_F(InGameFunctionTest, LodBiasStopsAtTwelveAndReportsOnlyWithMessagesOn) {
  settings.lodBias = 12;
  Call(32);
  EXPECT_EQ(settings.lodBias, 12);
  EXPECT_EQ(BitsFloat(RealStageState(0, D3DTSS_MIPMAPLODBIAS)), 12.0f);
  EXPECT_EQ(Status(), "LOD bias: 12");
  settings.lodBias = -12;
  Call(31);
  EXPECT_EQ(settings.lodBias, -12);
  EXPECT_EQ(Status(), "LOD bias: -12");
  // Turning messages off silences only the report: -12 still becomes -11 in the setting and on the
  // device.
  settings.showMessages = 0;
  ShowStatus("before");
  Call(32);
  EXPECT_EQ(settings.lodBias, -11);
  EXPECT_EQ(BitsFloat(RealStageState(0, D3DTSS_MIPMAPLODBIAS)), -11.0f);
  EXPECT_EQ(Status(), "before");
}

TEST_F(InGameFunctionTest, ZoomRotationAndOverlaySwitches) {
  // Both starting values lie 0.05 inside a limit, so a step must stop at exactly 3 or 15.
  frame.zoom = 3.05f;
  Call(12);
  EXPECT_EQ(frame.zoom, 3.0f);
  frame.zoom = 14.95f;
  Call(11);
  EXPECT_EQ(frame.zoom, 15.0f);
  Call(10);
  EXPECT_TRUE(frame.zoomEnabled);
  EXPECT_EQ(Status(), msg::kZoomEnabled);
  // Five steps add up to a quarter turn, so one step is 18 degrees. The sine of the angle lands in
  // _12, which is therefore 1.
  for (int i = 0; i < 5; ++i) Call(13);
  EXPECT_NEAR(frame.screenAngle, 3.1415927f / 2, 1e-4);
  EXPECT_NEAR(frame.rotationMatrix._12, 1.0f, 1e-4);
  Call(14);
  EXPECT_EQ(settings.showMessages, 0);
  Call(19);
  EXPECT_EQ(settings.showFps, 0);
  status.statusExpiry = 0;
  Call(15);
  // The expiry is set about two seconds ahead. The clock may tick between the call and these
  // checks, so the lower bound allows 100 ms of delay.
  EXPECT_GE(status.statusExpiry, GetTickCount() + 1900);
  EXPECT_LE(status.statusExpiry, GetTickCount() + 2000);
  frame.fogMultiplier = 0.02f;
  Call(20);
  EXPECT_EQ(frame.fogMultiplier, 0.01f);
  frame.fogMultiplier = 1.99f;
  Call(21);
  EXPECT_EQ(frame.fogMultiplier, 2.0f);
}

TEST_F(InGameFunctionTest, RefusalsLeaveTheSettingAndOnlyReport) {
  settings.useVideoMemory = 0;
  settings.hardwareShader = 0;
  Call(16);
  EXPECT_EQ(settings.hardwareShader, 0);
  EXPECT_EQ(Status(), msg::kHardwareShaderNoVideoMemory);
  Call(26);
  EXPECT_EQ(Status(), msg::kAaFixNoVideoMemory);
  settings.useVideoMemory = 1;
  Call(16);
  EXPECT_EQ(Status(), msg::kHardwareShaderOn);
  Call(26);
  EXPECT_EQ(Status(), msg::kAaFixOn);

  struct SoftwareCase {
    uint8_t format;
    bool loaded;
    uint8_t videoMemory;
    const char* text;
  };
  // The first three rows each fail one condition only (the format, the loaded shader, video
  // memory), so each refusal is tied to its own message. The last row meets all three and switches
  // the shader on.
  const SoftwareCase software[] = {{23, true, 1, msg::kSoftwareShader16Bit},
                                   {22, false, 1, msg::kSoftwareShaderNone},
                                   {22, true, 0, msg::kSoftwareShaderNoVideoMemory},
                                   {22, true, 1, msg::kSoftwareShaderOn}};
  for (const SoftwareCase& c : software) {
    settings.softwareShader = 0;
    settings.backBufferFormat = c.format;
    deviceResources.softwareShaderLoaded = c.loaded;
    settings.useVideoMemory = c.videoMemory;
    Call(17);
    EXPECT_EQ(Status(), c.text);
    // Compares addresses, not characters, which works because the row holds the very pointer taken
    // from that constant.
    EXPECT_EQ(settings.softwareShader, c.text == msg::kSoftwareShaderOn ? 1 : 0);
  }

  struct FixCase {
    uint8_t from, to;
    const char* text;
  };
  // 0 means disabled and is left alone; 1, 2 and 3 cycle. 7 steps to 8 without wrapping and is
  // reported as off.
  const FixCase fixes[] = {{0, 0, msg::kLightingFixDisabled}, {1, 2, msg::kLightingFixInteriors},
                           {2, 3, msg::kLightingFixOn},       {3, 1, msg::kLightingFixOff},
                           {7, 8, msg::kLightingFixOff}};
  for (const FixCase& c : fixes) {
    settings.lightingFix = c.from;
    Call(23);
    EXPECT_EQ(settings.lightingFix, c.to);
    EXPECT_EQ(Status(), c.text);
  }
}

TEST_F(InGameFunctionTest, DeviceFunctionsDoNothingBeforeTheDeviceExists) {
  // Clears only the pointer the functions use; the fixture's real device lives on. The memcmp
  // below covers the whole settings struct, so a change to any field is caught.
  realDevice = nullptr;
  const GraphicsSettings before = settings;
  const float fog = frame.fogMultiplier;
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 16, 17, 18, 20, 21, 23, 26, 31, 32}) Call(i);
  EXPECT_EQ(std::memcmp(&before, &settings, sizeof(settings)), 0);
  EXPECT_EQ(frame.fogMultiplier, fog);
  EXPECT_FALSE(frame.zoomEnabled);
  EXPECT_EQ(frame.screenAngle, 0.0f);
  EXPECT_EQ(Status(), "");
  Call(0);  // no device: no screenshot, no message
  EXPECT_EQ(Status(), "");
}

TEST_F(InGameFunctionTest, ViewAndAiDistanceInTheGamesMemory) {
  TestWorld& world = ResolveTestWorld();
  settings.linkAiDistance = 1;
  // The view distance is kept in five places that must agree. A step is 50, and 80 - 50 = 30 is
  // below the minimum, so 50 is stored. With the link on, the AI distance becomes 50 / 7168.
  for (int i = 0; i < 5; ++i) world.ViewDistance(i) = 80;
  Call(28);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world.ViewDistance(i), 50.0f) << i;
  EXPECT_FLOAT_EQ(world.AiDistance(), 50.0f / 7168);
  EXPECT_EQ(Status(), "View distance: 50.");
  // Only the first copy is changed, yet the last one must read 25000: the new value is computed
  // from copy 0 (24990 + 50, capped) and written to the others.
  world.ViewDistance(0) = 24990;
  Call(27);
  EXPECT_EQ(world.ViewDistance(4), 25000.0f);
  EXPECT_EQ(Status(), "View distance: 25000.");

  world.AiDistance() = 1;
  Call(29);
  EXPECT_EQ(world.AiDistance(), 1.0f);
  EXPECT_EQ(Status(), "AI distance: 1.");
  // One AI step is 1/64: 0.5 - 0.015625 = 0.484375. The upper limit is 1, as the call before
  // shows.
  world.AiDistance() = 0.5f;
  Call(30);
  EXPECT_EQ(world.AiDistance(), 0.484375f);
  EXPECT_EQ(Status(), "AI distance: 0.484375");

  // Without messages, or before the device, the change still happens silently.
  settings.showMessages = 0;
  ShowStatus("before");
  Call(27);
  EXPECT_EQ(world.ViewDistance(1), 25000.0f);
  settings.showMessages = 1;
  realDevice = nullptr;
  Call(28);
  EXPECT_EQ(world.ViewDistance(2), 24950.0f);
  EXPECT_EQ(Status(), "before");
}

TEST_F(InGameFunctionTest, GameMemoryFunctionsWriteAndCallTheGame) {
  TestWorld& world = ResolveTestWorld();
  world.FlagA() = 0x10;
  world.FlagB() = 0x11;
  // One call flips the lowest bit of both flags independently, so they need not start equal and
  // the other bits survive.
  Call(33);
  EXPECT_EQ(world.FlagA(), 0x11);
  EXPECT_EQ(world.FlagB(), 0x10);

  world.FloatC(0x294) = 0.75f;
  // Function 34 passes the stored float to the game's routine with master + 0xBC as its object.
  // Function 35 stores 0.05 in two places and passes that value on.
  Call(34);
  EXPECT_EQ(routineCalls.floatRoutine, 1);
  EXPECT_EQ(routineCalls.lastObject, world.master + 0xBC);
  EXPECT_EQ(routineCalls.lastValue, 0.75f);
  Call(35);
  EXPECT_EQ(world.FloatC(0x294), 0.05f);
  EXPECT_EQ(world.FloatC(0x28C), 0.05f);
  EXPECT_EQ(routineCalls.lastValue, 0.05f);

  struct CounterCase {
    int index;
    int32_t from, to;
    int routineA, routineB;
  };
  // Functions 37 and 38 move the counter away from zero by 99 and 9999, with zero itself going
  // down: 5 gives 104, 0 gives -99. Functions 40 and 41 go the other way: 5 gives -94, 0 gives
  // 9999. 36 and 39 leave it alone. Each calls its routine once, and the test routines only count,
  // so the change seen is the function's own.
  const CounterCase counters[] = {{36, 5, 5, 1, 0},     {37, 5, 104, 1, 0},   {37, 0, -99, 1, 0},
                                  {38, -1, -10000, 1, 0}, {39, 5, 5, 0, 1},   {40, 5, -94, 0, 1},
                                  {40, -5, 94, 0, 1},   {41, 10000, 1, 0, 1}, {41, 0, 9999, 0, 1}};
  for (const CounterCase& c : counters) {
    routineCalls.routineA = routineCalls.routineB = 0;
    world.counterC = c.from;
    Call(c.index);
    EXPECT_EQ(world.counterC, c.to) << c.index << " from " << c.from;
    EXPECT_EQ(routineCalls.routineA, c.routineA) << c.index;
    EXPECT_EQ(routineCalls.routineB, c.routineB) << c.index;
  }
  settings.distantLand = 0;
  Call(42);
  EXPECT_EQ(settings.distantLand, 1);
}

TEST_F(InGameFunctionTest, BeforeTheGameHasItsObjectsNothingIsTouched) {
  uint8_t* masterPointer[0x141] = {};
  GameAddresses addresses{reinterpret_cast<uintptr_t>(masterPointer), 0, 0, 0, 0};
  ResolveGameLocationsAt(addresses);
  EXPECT_FALSE(gameLocationsReady);
  // A master object whose records are not there yet is not enough either.
  uint8_t master[0x600] = {};
  uint8_t world[0x100] = {};
  masterPointer[0] = master;
  // Slot 0x140 is 0x500 bytes on with 4-byte pointers. Both top pointers are now set, but the
  // record pointers inside the zeroed master are still null, so the locations must stay unready.
  masterPointer[0x140] = world;
  ResolveGameLocationsAt(addresses);
  EXPECT_FALSE(gameLocationsReady);
  for (int i : {27, 28, 29, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41}) Call(i);  // would crash on null records
  EXPECT_EQ(Status(), "");
}

TEST(GcvtText, WholeNumbersKeepTheirPoint) {
  struct Case {
    double value;
    const char* text;
  };
  // Eight significant digits are asked for. Trailing zeros go but the point stays, which is why
  // the distance messages read "50." and "1.".
  const Case cases[] = {{25000, "25000."}, {50, "50."}, {0.5, "0.5"}, {0, "0."}, {0.015625, "0.015625"},
                        {1234.5678, "1234.5678"}, {0.98437500, "0.984375"}};
  for (const Case& c : cases) {
    char text[32];
    GcvtText(c.value, 8, text, sizeof(text));
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
}  // namespace graphicstest
