// The device proxy's interceptions: scene limits, the lighting fix, owned and rewritten
// states, the overrides and the camera.
#include <cmath>
#include <string>
#include <vector>

#include "graphics/camera.h"
#include "graphics/float_bits.h"
#include "graphics/graphics_messages.h"
#include "graphics/lighting_fix.h"
#include "graphics/script_overrides.h"
#include "graphics/sun_light.h"
#include "graphics_fixture.h"

namespace graphicstest {
namespace {

using Strings = std::vector<std::string>;

// Drives the device proxy with the calls a game would make and checks what reaches the real device
// and what the proxy remembers. Calls pass from the proxy to the recording device and on to the
// real one, so a test can check either the forwarded calls or the state that results. Many rules
// depend on which scene of the frame is running; tests set the scene index and the scene limits by
// hand to place a call among the world scenes or past them. Direct calls on the real device bypass
// both proxy and recorder, and serve to prepare a state or read it back. The real device is shared
// by the whole program, so states left on it can carry over into later tests.
TEST_F(GraphicsTest, SceneLimitsFollowThePreviousFramesSceneCount) {
  struct Case {
    int scenes;
    bool interior, pixelShaders;
    int overlay, world, textureScene;
  };
  // From three scenes on, the overlay is the last scene, n - 1. The world limit is n - 2 in
  // interiors and n - 3 outside, one less again outside with pixel shaders: 6 scenes give 6 - 4 =
  // 2, and 3 scenes give -1, which is 255 in a byte. The texture scene is n - 2 outside and 255 in
  // interiors. Frames of one or two scenes get overlay 1 and 255 for the rest.
  const Case cases[] = {
      {1, false, false, 1, 255, 255}, {2, true, true, 1, 255, 255},   {3, false, false, 2, 0, 1},
      {3, false, true, 2, 255, 1},    {3, true, false, 2, 1, 255},    {4, false, false, 3, 1, 2},
      {4, false, true, 3, 0, 2},      {4, true, true, 3, 2, 255},     {5, false, false, 4, 2, 3},
      {5, true, false, 4, 3, 255},    {6, false, true, 5, 2, 4},      {6, true, false, 5, 4, 255},
  };
  for (const Case& c : cases) {
    // The order matters: ResetState points the game locations at null objects, so the world has to
    // be resolved after it. The interior flag must be set before Frame, whose Present works out
    // the limits.
    ResetState();
    TestWorld& world = ResolveTestWorld();
    world.Interior() = c.interior ? 1 : 0;
    frame.gameUsesPixelShaders = c.pixelShaders;
    Frame(c.scenes);
    SCOPED_TRACE(::testing::Message() << c.scenes << " scenes, interior " << c.interior << ", shaders "
                                      << c.pixelShaders);
    EXPECT_EQ(frame.overlaySceneIndex, c.overlay);
    EXPECT_EQ(frame.worldSceneLimit, c.world);
    EXPECT_EQ(frame.textureOverrideScene, c.textureScene);
    EXPECT_EQ(frame.lastFrameSceneCount, c.scenes);
    EXPECT_EQ(settings.sceneIndex, 0);
  }
}

TEST_F(GraphicsTest, OnlyBackBufferScenesCountAndTheFirstMultiSceneFrameResolvesTheGame) {
  IDirect3DSurface8* target = nullptr;
  ASSERT_EQ(RealDevice()->CreateRenderTarget(64, 64, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, FALSE, &target), D3D_OK);
  // Two scenes on a texture target and two on the back buffer: a two-scene frame, and the
  // game's memory is not touched (the test would crash on the game's fixed addresses).
  proxy.SetRenderTarget(target, nullptr);
  EXPECT_FALSE(frame.renderingToBackBuffer);
  EXPECT_EQ(RealRenderState(D3DRS_RANGEFOGENABLE), 0u);
  // Frame ends with its own Present, so this closes a frame in which no back-buffer scene was
  // counted. The Frame(2) further down closes one with two.
  Frame(2);
  // Going back to the back buffer restores the range fog setting that was forced to 0 for the
  // texture target. It also unbinds the target before its release, so the shared device is not
  // left drawing into it.
  proxy.SetRenderTarget(deviceResources.backBuffer, nullptr);
  EXPECT_EQ(RealRenderState(D3DRS_RANGEFOGENABLE), settings.rangeFog);
  Frame(2);
  EXPECT_FALSE(gameLocationsReady);
  EXPECT_EQ(frame.overlaySceneIndex, 1);
  EXPECT_EQ(frame.worldSceneLimit, 255);
  target->Release();
}

TEST_F(GraphicsTest, ANullTargetKeepsTheCurrentTargetAndItsSceneCounting) {
  ResolveTestWorld();
  IDirect3DSurface8* depth = nullptr;
  ASSERT_EQ(RealDevice()->CreateDepthStencilSurface(320, 240, D3DFMT_D16, D3DMULTISAMPLE_NONE, &depth), D3D_OK);
  // A game that changes only its depth surface between back-buffer scenes: still three scenes.
  proxy.BeginScene();
  proxy.EndScene();
  // In Direct3D 8 a null render target means the colour target stays as it is and only the depth
  // surface changes.
  proxy.SetRenderTarget(nullptr, depth);
  EXPECT_TRUE(frame.renderingToBackBuffer);
  // No Present has happened since the scene above, so these two join it: 1 + 2 = 3.
  Frame(2);
  EXPECT_EQ(frame.lastFrameSceneCount, 3);
  EXPECT_EQ(recorder.Calls("SetRenderTarget").size(), 1u) << "forwarded";
  EXPECT_TRUE(recorder.Calls("SetRenderState 48 ").empty()) << "range fog follows the target, which stays";
  depth->Release();
}

class LightingFixTest : public GraphicsTest {
 protected:
  // The base setup runs first because it resets the settings changed here. The lights are put out
  // on the real device directly, since a light left on by an earlier test would still be burning
  // there.
  void SetUp() override {
    GraphicsTest::SetUp();
    settings.lightingFix = 3;
    frame.worldSceneLimit = 3;  // scene 0 is a world scene
    for (DWORD i = 0; i < 12; ++i) RealDevice()->LightEnable(i, FALSE);
  }
  // Lights go on through the proxy so that its own count of enabled lights is right. The record is
  // then cleared, so a test sees only the calls it makes itself.
  void EnableLights(DWORD count) {
    for (DWORD i = 0; i < count; ++i) proxy.LightEnable(i, TRUE);
    recorder.calls.clear();
  }
  // Asks the real device, so the answer shows whether the light burns and not what the proxy
  // believes.
  bool RealLightOn(DWORD index) {
    BOOL on = FALSE;
    RealDevice()->GetLightEnable(index, &on);
    return on != FALSE;
  }
};

TEST_F(LightingFixTest, RepeatedEnableReachesTheDeviceOnce) {
  proxy.LightEnable(5, TRUE);
  proxy.LightEnable(5, TRUE);
  proxy.LightEnable(5, 2);  // any nonzero value is on: no second count of the light
  EXPECT_EQ(recorder.Calls("LightEnable"), Strings{"LightEnable 5 1"});
  EXPECT_EQ(lights.enabledLightCount, 1);
  // With the fix off, repeated enables are no longer filtered: the same call is now forwarded and
  // the recorded count goes from 1 to 2.
  settings.lightingFix = 0;
  proxy.LightEnable(5, TRUE);
  EXPECT_EQ(recorder.Calls("LightEnable").size(), 2u);
}

TEST_F(LightingFixTest, ADisabledLightStaysLitWhileFewerThanEightAreOn) {
  // Lights 0 to 5 are on. The disable leaves five by the game's count, so light 3 may stay lit as
  // a kept light, and the device hears nothing of the request.
  EnableLights(6);
  proxy.LightEnable(3, FALSE);
  EXPECT_TRUE(recorder.Calls("LightEnable").empty());
  EXPECT_TRUE(RealLightOn(3));
  EXPECT_EQ(lights.keptLightCount, 1);

  // Enabling it again takes it off the kept list.
  proxy.LightEnable(3, TRUE);
  EXPECT_EQ(lights.keptLightCount, 0);
}

// The fix keeps a light it switched on without asking the device; a state block the game
// applies or records can leave that light dark, and a dark light is not kept.
TEST_F(LightingFixTest, AfterTheGamesStateBlocksADarkLightIsNotKept) {
  EnableLights(4);
  // The block has to capture light 3 as dark, so it is put out, captured and lit again behind the
  // proxy's back. The proxy still counts it as on when the block is applied, and must not trust
  // that afterwards.
  RealDevice()->LightEnable(3, FALSE);
  DWORD dark = 0;
  ASSERT_EQ(RealDevice()->CreateStateBlock(D3DSBT_ALL, &dark), D3D_OK);
  RealDevice()->LightEnable(3, TRUE);
  proxy.ApplyStateBlock(dark);
  ASSERT_FALSE(RealLightOn(3));
  proxy.LightEnable(3, FALSE);
  EXPECT_EQ(recorder.Calls("LightEnable"), Strings{"LightEnable 3 0"}) << "applied";
  EXPECT_EQ(lights.keptLightCount, 0);

  // Switched on while a block records: the block has it, the device does not.
  recorder.calls.clear();
  DWORD recorded = 0;
  // Between Begin and End the device stores state calls in the block without carrying them out.
  // Light 5 is thus enabled in the proxy's eyes but dark on the device, and the later disable must
  // be forwarded.
  proxy.BeginStateBlock();
  proxy.LightEnable(5, TRUE);
  proxy.EndStateBlock(&recorded);
  ASSERT_FALSE(RealLightOn(5));
  proxy.LightEnable(5, FALSE);
  EXPECT_EQ(recorder.Calls("LightEnable"), (Strings{"LightEnable 5 1", "LightEnable 5 0"})) << "recorded";
  EXPECT_EQ(lights.keptLightCount, 0);
  // The device outlives the test, so blocks not deleted here would stay on it.
  RealDevice()->DeleteStateBlock(dark);
  RealDevice()->DeleteStateBlock(recorded);
}

TEST_F(LightingFixTest, WithNineOnADisableIsForwarded) {
  // With nine on, one disable still leaves eight, so there is no room to keep the light and the
  // request goes through.
  EnableLights(9);
  proxy.LightEnable(3, FALSE);
  EXPECT_EQ(recorder.Calls("LightEnable"), Strings{"LightEnable 3 0"});
  EXPECT_FALSE(RealLightOn(3));
}

TEST_F(LightingFixTest, KeptLightsGoOffAtTheFirstNonWorldSceneAndOnAgainNextFrame) {
  EnableLights(4);
  proxy.LightEnable(2, FALSE);
  proxy.LightEnable(3, FALSE);
  ASSERT_EQ(lights.keptLightCount, 2);
  // The world limit is 3, so scenes 0 to 2 are world scenes and index 3 is the first past them.
  // BeginScene is what puts the kept lights out.
  settings.sceneIndex = 3;  // the first scene past the world
  proxy.BeginScene();
  proxy.EndScene();
  EXPECT_EQ(recorder.Calls("LightEnable"), (Strings{"LightEnable 2 0", "LightEnable 3 0"}));
  EXPECT_FALSE(RealLightOn(2));

  // Next frame's first world LightEnable switches them on again before its own request.
  recorder.calls.clear();
  // Back at a world scene the kept lights 2 and 3 must be lit before light 7, which is why the
  // order of the recorded calls is compared as well.
  settings.sceneIndex = 0;
  proxy.LightEnable(7, TRUE);
  EXPECT_EQ(recorder.Calls("LightEnable"), (Strings{"LightEnable 2 1", "LightEnable 3 1", "LightEnable 7 1"}));
  EXPECT_TRUE(RealLightOn(2));
}

TEST_F(LightingFixTest, ReEnablingStopsAtEightLights) {
  EnableLights(8);
  proxy.LightEnable(6, FALSE);
  proxy.LightEnable(7, FALSE);
  ASSERT_EQ(lights.keptLightCount, 2);  // 6 on by the game, 2 kept
  SwitchKeptLightsOff();
  recorder.calls.clear();
  // The game has six lights on, and this makes seven. Eight is the limit, so light 6 comes back
  // and light 7 is dropped from the kept list, leaving a count of 1.
  proxy.LightEnable(8, TRUE);  // the game's 7th: room for one kept light only
  EXPECT_EQ(recorder.Calls("LightEnable"), (Strings{"LightEnable 6 1", "LightEnable 8 1"}));
  EXPECT_EQ(lights.keptLightCount, 1);
}

TEST_F(LightingFixTest, InteriorOnlyFixLeavesExteriorsAlone) {
  settings.lightingFix = 2;
  TestWorld& world = ResolveTestWorld();
  EnableLights(3);
  proxy.LightEnable(1, FALSE);
  EXPECT_EQ(recorder.Calls("LightEnable"), Strings{"LightEnable 1 0"});
  // The interior flag is read from the game's memory when a light is switched, so changing the
  // byte takes effect on the next call without resolving again.
  world.Interior() = 1;
  proxy.LightEnable(2, FALSE);
  EXPECT_TRUE(RealLightOn(2));
}

TEST_F(LightingFixTest, AnIndexBeyondTheTableSwitchesTheFixOff) {
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Direction = D3DVECTOR{0, 0, 1};
  // Defines the light on the real device and makes sure it starts dark, so that finding it lit at
  // the end proves the enable was forwarded.
  RealDevice()->SetLight(2000, &light);
  RealDevice()->LightEnable(2000, FALSE);
  EnableLights(4);
  proxy.LightEnable(2, FALSE);
  ASSERT_EQ(lights.keptLightCount, 1);
  EXPECT_EQ(proxy.LightEnable(2000, TRUE), D3D_OK);
  // An index too large for the light table ends the fix instead of being ignored. The kept light 2
  // must go dark too, as the game had already asked for that, while the call itself still succeeds
  // and lights 2000.
  EXPECT_EQ(settings.lightingFix, 0);
  EXPECT_STREQ(status.statusText, msg::kLightIdOutOfRange);
  EXPECT_EQ(lights.keptLightCount, 0);
  EXPECT_FALSE(RealLightOn(2));
  EXPECT_TRUE(RealLightOn(2000));
}

TEST_F(GraphicsTest, StatesTheProxyOwnsAreDropped) {
  struct Case {
    D3DRENDERSTATETYPE state;
    uint8_t fogEnabled;
    bool dropped;
  };
  // For a dropped state the game gets D3D_OK, but nothing is forwarded. Fog enable depends on the
  // setting: with fog switched off the game cannot turn it on, otherwise its call passes.
  const Case cases[] = {{D3DRS_FILLMODE, 1, true},      {D3DRS_DITHERENABLE, 1, true},
                        {D3DRS_SPECULARENABLE, 1, true}, {D3DRS_FOGTABLEMODE, 1, true},
                        {D3DRS_FOGVERTEXMODE, 1, true},  {D3DRS_FOGENABLE, 0, true},
                        {D3DRS_FOGENABLE, 1, false},     {D3DRS_ZENABLE, 1, false}};
  for (const Case& c : cases) {
    recorder.calls.clear();
    settings.fogEnabled = c.fogEnabled;
    EXPECT_EQ(proxy.SetRenderState(c.state, 1), D3D_OK);
    EXPECT_EQ(recorder.Calls("SetRenderState").size(), c.dropped ? 0u : 1u) << c.state;
  }
}

TEST_F(GraphicsTest, FogDistancesAreScaledAndRecorded) {
  frame.fogMultiplier = 0.5f;
  // Render states carry floats as raw bits. The device gets the distance times the multiplier,
  // 1000 * 0.5 = 500, while the recorded value stays the game's own 1000.
  proxy.SetRenderState(D3DRS_FOGSTART, FloatBits(1000.0f));
  proxy.SetRenderState(D3DRS_FOGEND, FloatBits(3000.0f));
  EXPECT_EQ(BitsFloat(RealRenderState(D3DRS_FOGSTART)), 500.0f);
  EXPECT_EQ(BitsFloat(RealRenderState(D3DRS_FOGEND)), 1500.0f);
  EXPECT_EQ(frame.recordedFogStart, 1000.0f);
  EXPECT_EQ(frame.recordedFogEnd, 3000.0f);
}

TEST_F(GraphicsTest, TextureStageReplacementsActOnStageZeroOnly) {
  struct Case {
    DWORD stage;
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
    int8_t lodBias;
    DWORD expected;
  };
  settings.magMinFilter = D3DTEXF_ANISOTROPIC;
  settings.mipFilter = D3DTEXF_POINT;
  // On stage 0 a linear filter is replaced by the setting, while a point minifying filter is kept.
  // A LOD bias setting of 0 means no override, so the game's 0.5 passes; -3 replaces it. Stage 1
  // keeps the game's values throughout.
  const Case cases[] = {
      {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR, 0, D3DTEXF_ANISOTROPIC},
      {0, D3DTSS_MINFILTER, D3DTEXF_LINEAR, 0, D3DTEXF_ANISOTROPIC},
      {0, D3DTSS_MINFILTER, D3DTEXF_POINT, 0, D3DTEXF_POINT},
      {0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR, 0, D3DTEXF_POINT},
      {0, D3DTSS_MIPMAPLODBIAS, FloatBits(0.5f), -3, FloatBits(-3.0f)},
      {0, D3DTSS_MIPMAPLODBIAS, FloatBits(0.5f), 0, FloatBits(0.5f)},
      {1, D3DTSS_MAGFILTER, D3DTEXF_LINEAR, 0, D3DTEXF_LINEAR},
      {1, D3DTSS_MIPFILTER, D3DTEXF_LINEAR, 0, D3DTEXF_LINEAR},
      {1, D3DTSS_MIPMAPLODBIAS, FloatBits(0.5f), -3, FloatBits(0.5f)},
  };
  for (const Case& c : cases) {
    settings.lodBias = c.lodBias;
    proxy.SetTextureStageState(c.stage, c.type, c.value);
    EXPECT_EQ(RealStageState(c.stage, c.type), c.expected) << "stage " << c.stage << " type " << c.type;
  }
}

TEST_F(GraphicsTest, SpecularMaterial) {
  D3DMATERIAL8 material{};
  material.Power = 50.0f;
  material.Specular = D3DCOLORVALUE{1, 1, 1, 1};
  settings.specular = 1;
  // With specular on, the power 50 is sent as 10 and the colour 1 as 0.01, with alpha left at 1.
  proxy.SetMaterial(&material);
  D3DMATERIAL8 real{};
  RealDevice()->GetMaterial(&real);
  EXPECT_EQ(real.Power, 10.0f);
  EXPECT_EQ(real.Specular.r, 0.01f);
  EXPECT_EQ(real.Specular.a, 1.0f);
  settings.specular = 0;
  // The same struct is passed again, so reading 50 here also shows that the first call altered a
  // copy and not the game's material.
  proxy.SetMaterial(&material);
  RealDevice()->GetMaterial(&real);
  EXPECT_EQ(real.Power, 50.0f);
}

TEST_F(GraphicsTest, ScriptOverridesReplaceOrRecordTheGamesValues) {
  frame.worldSceneLimit = 2;
  overrides.overridesOn = true;
  // Off: the game's values are recorded; a fog colour with a black channel is not.
  proxy.SetRenderState(D3DRS_AMBIENT, 0xFF203040);
  proxy.SetRenderState(D3DRS_FOGCOLOR, 0xFF102030);
  // Green is zero in this colour, so it is not recorded and 0xFF102030 from the call before must
  // remain.
  proxy.SetRenderState(D3DRS_FOGCOLOR, 0xFF100030);
  proxy.Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF445566, 1.0f, 0);
  EXPECT_EQ(overrides.ambientOverride.colour, 0xFF203040u);
  EXPECT_EQ(overrides.fogColourOverride.colour, 0xFF102030u);
  EXPECT_EQ(overrides.clearColourOverride.colour, 0xFF445566u);

  // The first member switches the single override on. From here the device gets the override's
  // colour whatever the game asks for, as long as a world scene is running.
  overrides.ambientOverride = ColourOverride{true, 0xFF0000FF};
  overrides.fogColourOverride = ColourOverride{true, 0xFF00FF00};
  proxy.SetRenderState(D3DRS_AMBIENT, 0xFF203040);
  proxy.SetRenderState(D3DRS_FOGCOLOR, 0xFF102030);
  EXPECT_EQ(RealRenderState(D3DRS_AMBIENT), 0xFF0000FFu);
  EXPECT_EQ(RealRenderState(D3DRS_FOGCOLOR), 0xFF00FF00u);

  // Past the world scenes the game's values pass.
  settings.sceneIndex = 2;
  proxy.SetRenderState(D3DRS_AMBIENT, 0xFF203040);
  EXPECT_EQ(RealRenderState(D3DRS_AMBIENT), 0xFF203040u);

  D3DLIGHT8 sun{};
  sun.Type = D3DLIGHT_DIRECTIONAL;
  sun.Direction = D3DVECTOR{0, -1, 0};
  sun.Diffuse = D3DCOLORVALUE{1, 0.5f, 0.25f, 1};
  // Only the direction is overridden: the game's colours pass through and are recorded. The scene
  // index is still 2, so the sun's direction is replaced past the world scenes as well.
  overrides.sunDirectionOverride = DirectionOverride{true, D3DVECTOR{1, 0, 0}};
  proxy.SetLight(6, &sun);
  D3DLIGHT8 real{};
  RealDevice()->GetLight(6, &real);
  EXPECT_EQ(real.Direction.x, 1.0f);
  EXPECT_EQ(real.Diffuse.g, 0.5f);
  EXPECT_EQ(overrides.sunColourOverride.value.g, 0.5f);
  EXPECT_EQ(CurrentSunVec().y, -1.0f);  // the game's own sun is what shaders see
}

// The sun is normalised when read: what shaders see is the last sun the game set, set again
// after a read or not.
TEST_F(GraphicsTest, ShadersSeeTheLastSunNormalised) {
  settings.shaderVariables = 1;
  D3DLIGHT8 sun{};
  sun.Type = D3DLIGHT_DIRECTIONAL;
  sun.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
  // The two suns are set with no read between them, so the first must leave no trace: (0, 0, -2)
  // has length 2 and reads as z = -1. Setting (3, 0, 4) after a read must show up too: its length
  // is 5, giving 0.6 and 0.8.
  const D3DVECTOR directions[] = {{3, 0, 4}, {0, 0, -2}};
  for (const D3DVECTOR& d : directions) {
    sun.Direction = d;
    proxy.SetLight(6, &sun);
  }
  EXPECT_EQ(CurrentSunVec().z, -1.0f);
  EXPECT_EQ(CurrentSunVec().x, 0.0f);
  sun.Direction = directions[0];
  proxy.SetLight(6, &sun);
  EXPECT_NEAR(CurrentSunVec().x, 0.6f, 1e-6);
  EXPECT_NEAR(CurrentSunVec().z, 0.8f, 1e-6);
}

TEST_F(GraphicsTest, AmbientOverridesAtSceneStart) {
  overrides.overridesOn = true;
  frame.overlaySceneIndex = 4;
  overrides.firstSceneAmbient = ColourOverride{true, 0xFF112233};
  overrides.lastSceneAmbient = ColourOverride{true, 0xFF445566};
  struct Case {
    uint8_t scene;
    DWORD expected;
  };
  // Scene 0 takes the first-scene colour and scene 4, the overlay scene, the last-scene colour.
  // Scene 3 has no override of its own and gets white.
  for (const Case& c : {Case{0, 0xFF112233}, Case{3, 0xFFFFFFFF}, Case{4, 0xFF445566}}) {
    // Ambient is set to 0 on the device directly, so the colour found afterwards must come from
    // BeginScene and not from the previous case.
    RealDevice()->SetRenderState(D3DRS_AMBIENT, 0);
    settings.sceneIndex = c.scene;
    proxy.BeginScene();
    proxy.EndScene();
    EXPECT_EQ(RealRenderState(D3DRS_AMBIENT), c.expected) << int(c.scene);
  }
}

// In a perspective matrix _22 is the cotangent of half the vertical angle, so the angle is twice
// the arctangent of 1 / _22. A _22 of 1 gives 90 degrees.
float FieldOfViewDegrees(const D3DMATRIX& projection) {
  return 2.0f * std::atan(1.0f / projection._22) * 180.0f / 3.1415927f;
}

TEST_F(GraphicsTest, ZoomSetsTheFieldOfViewAndKeepsTheGamesDepthRange) {
  D3DXMATRIX game;
  D3DXMatrixPerspectiveFovLH(&game, 1.2f, 1.3333334f, 5.0f, 7000.0f);
  frame.zoomEnabled = true;
  // The angle is 180 degrees divided by the zoom: 45 for 4 and 60 for 3. The ratio _11 / _22 is
  // the inverse of the 4:3 aspect, 0.75. _33 and _43 hold the near and far planes and must be the
  // game's exactly, or depth values would no longer match.
  for (float zoom : {4.0f, 3.0f}) {
    frame.zoom = zoom;
    proxy.SetTransform(D3DTS_PROJECTION, &game);
    D3DMATRIX real{};
    RealDevice()->GetTransform(D3DTS_PROJECTION, &real);
    EXPECT_NEAR(FieldOfViewDegrees(real), zoom == 4.0f ? 45.0f : 60.0f, 0.01f);
    EXPECT_NEAR(real._11 / real._22, 0.75f, 1e-5f);
    EXPECT_EQ(real._33, game._33);
    EXPECT_EQ(real._43, game._43);
    EXPECT_EQ(frame.projMatrix._22, real._22);
  }
  // From the overlay scene on, the game's projection passes unchanged.
  frame.overlaySceneIndex = 1;
  settings.sceneIndex = 1;
  proxy.SetTransform(D3DTS_PROJECTION, &game);
  D3DMATRIX real{};
  RealDevice()->GetTransform(D3DTS_PROJECTION, &real);
  EXPECT_EQ(real._22, game._22);
}

TEST_F(GraphicsTest, SpecialViewPatternAndCameraCapture) {
  // An identity view whose only translation is _42 = -600 counts as special. The match is exact,
  // as the -601 below shows.
  D3DXMATRIX special(1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, -600, 0, 1);
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, -10, -20, -30);
  EXPECT_TRUE(IsSpecialView(special));
  EXPECT_FALSE(IsSpecialView(world));
  D3DXMATRIX almost = special;
  almost._42 = -601;
  EXPECT_FALSE(IsSpecialView(almost));

  proxy.SetTransform(D3DTS_VIEW, &world);
  EXPECT_FALSE(frame.specialView);
  EXPECT_EQ(frame.viewMatrix, world);
  // A view that only translates moves the world by minus the eye, so (-10, -20, -30) puts the eye
  // at x = 10 and z = 30.
  EXPECT_NEAR(CurrentEyePos().x, 10, 1e-4);
  EXPECT_NEAR(CurrentEyePos().z, 30, 1e-4);
  proxy.SetTransform(D3DTS_VIEW, &special);
  EXPECT_TRUE(frame.specialView);
  EXPECT_EQ(frame.viewMatrix, world);  // the last world view is kept

  // Only the first back-buffer scene is captured.
  frame.renderingToBackBuffer = false;
  D3DXMATRIX other;
  D3DXMatrixTranslation(&other, 1, 2, 3);
  proxy.SetTransform(D3DTS_VIEW, &other);
  EXPECT_EQ(frame.viewMatrix, world);
}

// Where the general inverse of the view puts the origin, as the eye position used to be found.
D3DXVECTOR4 EyeByInverse(const D3DXMATRIX& view) {
  D3DXMATRIX inverse;
  D3DXVECTOR4 eye(0, 0, 0, 0);
  D3DXVECTOR3 origin(0, 0, 0);
  // D3DXMatrixInverse returns null for a singular matrix, and the eye then stays all zero.
  // Transforming the origin picks out the last row of the inverse, including its w.
  if (D3DXMatrixInverse(&inverse, nullptr, &view)) D3DXVec3Transform(&eye, &origin, &inverse);
  return eye;
}

TEST_F(GraphicsTest, TheEyeIsWhereTheViewPutsTheOriginAndASingularViewKeepsTheLastOne) {
  D3DXMATRIX turn, move, scale, view;
  D3DXMatrixRotationYawPitchRoll(&turn, 0.7f, -0.3f, 0.1f);
  D3DXMatrixTranslation(&move, -4000.0f, 250.0f, 12000.0f);
  D3DXMatrixScaling(&scale, 2.0f, 0.5f, 3.0f);
  D3DXMATRIX projective = move;
  projective._14 = 0.001f;  // not affine: only the general inverse can place it
  struct Case {
    const char* name;
    D3DXMATRIX view;
  };
  // The first two rows share the scratch matrix: each multiply returns a pointer to it and the row
  // copies the result. The second builds on the first, which is sound because a braced list is
  // evaluated from left to right; swapping the rows would break them.
  const Case cases[] = {
      {"turned and moved", *D3DXMatrixMultiply(&view, &move, &turn)},
      {"scaled as well", *D3DXMatrixMultiply(&view, &view, &scale)},
      {"moved only", move},
      {"not affine", projective},
  };
  for (const Case& c : cases) {
    // Without the reset, a view whose eye could not be found would keep the previous case's eye.
    ResetState();
    proxy.SetTransform(D3DTS_VIEW, &c.view);
    const D3DXVECTOR4 want = EyeByInverse(c.view);
    const D3DXVECTOR4& got = CurrentEyePos();
    // The error of float arithmetic grows with the coordinates, so the tolerance is scaled to the
    // largest one: about 0.12 units. w stays small and gets a tighter bound.
    const float tolerance = 1e-5f * 12000.0f;
    EXPECT_NEAR(got.x, want.x, tolerance) << c.name;
    EXPECT_NEAR(got.y, want.y, tolerance) << c.name;
    EXPECT_NEAR(got.z, want.z, tolerance) << c.name;
    EXPECT_NEAR(got.w, want.w, 1e-5f) << c.name;
  }

  // A view without an eye (here a flattened one) leaves the last eye, whether or not anyone
  // read it in between; so does a menu's view, which is not a world view at all.
  ResetState();
  D3DXMATRIX flat = move;
  // With _31, _32 and _33 zero the third row is empty, so the determinant is 0 and no inverse
  // exists.
  flat._33 = 0;
  flat._32 = 0;
  flat._31 = 0;
  D3DXMATRIX menu(1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, -600, 0, 1);
  // With readBetween false, the eye is first asked for when the menu's view has already arrived,
  // so the world view's eye must not be lost by being computed late. Both passes expect the eye of
  // the plain move: x = 4000, z = -12000.
  for (bool readBetween : {false, true}) {
    proxy.SetTransform(D3DTS_VIEW, &move);
    if (readBetween) CurrentEyePos();
    proxy.SetTransform(D3DTS_VIEW, &menu);
    EXPECT_TRUE(frame.specialView);
    EXPECT_NEAR(CurrentEyePos().x, 4000.0f, 0.01f) << readBetween;
    proxy.SetTransform(D3DTS_VIEW, &flat);
    EXPECT_NEAR(CurrentEyePos().z, -12000.0f, 0.01f) << readBetween;
  }
}

TEST_F(GraphicsTest, ScreenRotationTurnsTheView) {
  // -90 degrees is brought into the range of one positive turn as 270. UpdateRotation does the
  // wrapping and must run before the view is set, since changing the angle alone does not rebuild
  // the rotation matrix.
  frame.screenAngle = -3.1415927f / 2;  // wraps to 3pi/2
  UpdateRotation();
  EXPECT_NEAR(frame.screenAngle, 3 * 3.1415927f / 2, 1e-5);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // With an identity view the device receives the bare rotation, so _11 is the cosine of 270
  // degrees (0) and _12 its sine (-1).
  proxy.SetTransform(D3DTS_VIEW, &identity);
  D3DMATRIX real{};
  RealDevice()->GetTransform(D3DTS_VIEW, &real);
  EXPECT_NEAR(real._11, 0, 1e-5);
  EXPECT_NEAR(real._12, -1, 1e-5);
}

}  // namespace
}  // namespace graphicstest
