// The distant-land renderer in-process on a real device, driven through the device proxy as
// the game drives it: the grid follows the camera reading only the new edge, the world mesh
// and the cells show behind the game's own drawing, the fog runs over them, and interiors,
// off-screen frames and special views draw nothing.
#include <cmath>
#include <string>

#include "distantland/distant_land.h"
#include "distantland/distant_land_texts.h"
#include "graphics/float_bits.h"
#include "graphics/hotkeys.h"
#include "graphics_fixture.h"
#include "test_support/paths.h"
#include "world_folder.h"

namespace graphicstest {
namespace {

constexpr uint32_t kSky = 0xFF102030;
constexpr uint32_t kFogColour = 0xFF8090A0;

// A left-handed view from eye towards at, z up.
D3DXMATRIX LookAt(const D3DXVECTOR3& eye, const D3DXVECTOR3& at) {
  D3DXVECTOR3 z = at - eye, x, y, up(0, 0, 1);
  D3DXVec3Normalize(&z, &z);
  D3DXVec3Cross(&x, &up, &z);
  D3DXVec3Normalize(&x, &x);
  D3DXVec3Cross(&y, &z, &x);
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  m._11 = x.x, m._21 = x.y, m._31 = x.z, m._41 = -D3DXVec3Dot(&x, &eye);
  m._12 = y.x, m._22 = y.y, m._32 = y.z, m._42 = -D3DXVec3Dot(&y, &eye);
  m._13 = z.x, m._23 = z.y, m._33 = z.z, m._43 = -D3DXVec3Dot(&z, &eye);
  return m;
}

class DistantLandTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    static const std::string folder = [] {
      std::string dir = dvtest::FreshTempDir("distantland_inprocess");
      dltest::WorldFolderOptions o;
      o.missingX = 1, o.missingY = 1;
      o.noTextureX = -1, o.noTextureY = 1;
      dltest::MakeWorldFolder(dir, o);
      return dir;
    }();
    GetCurrentDirectoryA(sizeof(previousDir), previousDir);
    SetCurrentDirectoryA(folder.c_str());
    world = &ResolveTestWorld();
    settings.distantLand = 1;
    settings.distantLandRadius = 1;
    settings.distantLandFogEnd = 3;
    settings.fogEnabled = 0;
    Frame(5);  // the previous frame had five scenes: two world scenes
    D3DXMatrixPerspectiveFovLH(&projection, 1.3089969f, 4.0f / 3.0f, 1.0f, 20000.0f);
    D3DLIGHT8 sun{};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    sun.Direction = D3DVECTOR{0, 0, -1};
    proxy.SetLight(6, &sun);
  }
  void TearDown() override {
    ReleaseDistantLand();
    SetCurrentDirectoryA(previousDir);
    GraphicsTest::TearDown();
  }

  // The game's first scene up to its first depth-writing geometry, looking from eye along +x
  // and slightly down.
  void FirstScene(float eyeX, float eyeY, bool depthWrites = true) {
    proxy.BeginScene();
    proxy.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kSky, 1.0f, 0);
    proxy.SetTransform(D3DTS_PROJECTION, &projection);
    D3DXMATRIX view = LookAt(D3DXVECTOR3(eyeX, eyeY, 2000), D3DXVECTOR3(eyeX + 20000, eyeY, 1000));
    proxy.SetTransform(D3DTS_VIEW, &view);
    if (depthWrites) proxy.SetRenderState(D3DRS_ZWRITEENABLE, 1);
  }
  void FinishFrame(int scenes = 5) {
    proxy.EndScene();
    for (int s = 1; s < scenes; ++s) {
      proxy.BeginScene();
      proxy.EndScene();
    }
    proxy.Present(nullptr, nullptr, nullptr, nullptr);
  }
  void GameFrame(float eyeX, float eyeY) {
    FirstScene(eyeX, eyeY);
    FinishFrame();
  }
  uint32_t Pixel(int x, int y) {
    IDirect3DSurface8* back = nullptr;
    RealDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    D3DLOCKED_RECT lr{};
    uint32_t value = 0;
    if (back && SUCCEEDED(back->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
      value = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch)[x] | 0xFF000000;
      back->UnlockRect();
    }
    if (back) back->Release();
    return value;
  }
  size_t Draws() { return recorder.Calls("DrawIndexedPrimitive").size(); }
  float SlotX(int c, int r) { return distantLandState.grid.At(c, r).world._41; }
  float SlotY(int c, int r) { return distantLandState.grid.At(c, r).world._42; }

  TestWorld* world = nullptr;
  D3DXMATRIX projection;
  char previousDir[MAX_PATH] = {};
};

TEST_F(DistantLandTest, GridMovesOnTheSecondAgreeingCheckAndReadsOnlyTheNewEdge) {
  GameFrame(4096, 4096);
  EXPECT_TRUE(distantLandState.loaded);
  EXPECT_EQ(distantLandState.grid.centre, (CellXY{kNoCell, kNoCell}));
  EXPECT_EQ(distantLandState.cellFileOpens, 0u);
  GameFrame(4100, 4100);
  ASSERT_EQ(distantLandState.grid.centre, (CellXY{0, 0}));
  // Nine cells; (1, 1) has no mesh file, (-1, 1) a mesh but no texture: 9 + 8 opens.
  EXPECT_EQ(distantLandState.cellFileOpens, 17u);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(SlotX(c, r), (c - 1) * 8192.0f);
      EXPECT_EQ(SlotY(c, r), (r - 1) * 8192.0f);
    }
  }
  EXPECT_EQ(distantLandState.grid.At(2, 2).texture, nullptr);
  EXPECT_EQ(distantLandState.grid.At(0, 2).texture, nullptr);
  EXPECT_EQ(distantLandState.grid.At(0, 2).vertices, nullptr);

  // One cell along +x: the first check only notes it, the second moves the grid and reads
  // the new column x = 2 (three meshes, three textures).
  IDirect3DTexture8* kept = distantLandState.grid.At(2, 0).texture;
  GameFrame(8192 + 10, 4096);
  EXPECT_EQ(distantLandState.grid.centre, (CellXY{0, 0}));
  GameFrame(8192 + 20, 4096);
  EXPECT_EQ(distantLandState.grid.centre, (CellXY{1, 0}));
  EXPECT_EQ(distantLandState.cellFileOpens, 17u + 6u);
  EXPECT_EQ(distantLandState.grid.At(1, 0).texture, kept);
  EXPECT_EQ(SlotX(2, 1), 2 * 8192.0f);
  EXPECT_EQ(SlotX(0, 1), 0.0f);

  // A camera that looks into the next cell for one frame and comes back moves nothing.
  GameFrame(2 * 8192 + 5, 4096);
  for (int i = 0; i < 3; ++i) GameFrame(2 * 8192 - 5, 4096);
  EXPECT_EQ(distantLandState.grid.centre, (CellXY{1, 0}));
  EXPECT_EQ(distantLandState.cellFileOpens, 23u);
}

TEST_F(DistantLandTest, WorldAndCellsShowBehindTheGameAndEveryFrameDrawsThemOnce) {
  GameFrame(4096, 4096);
  GameFrame(4096, 4096);
  recorder.calls.clear();
  FirstScene(4096, 4096);
  // The world mesh, then nine cells, between two depth clears.
  EXPECT_EQ(Draws(), 10u);
  EXPECT_EQ(recorder.Calls("DrawIndexedPrimitive 4225 8192").size(), 9u);
  EXPECT_EQ(recorder.Calls("DrawIndexedPrimitive 1089 2048").size(), 1u);
  EXPECT_TRUE(frame.distantLandDrawnThisFrame);
  // Near ground is the camera's cell, ground beyond the grid is the world mesh, above the
  // horizon the game's sky.
  EXPECT_EQ(Pixel(160, 200), dltest::CellColour(0, 0));
  EXPECT_EQ(Pixel(160, 128), 0xFF00FF00u);
  EXPECT_EQ(Pixel(160, 40), kSky);
  // The game's own geometry covers it: the depth buffer was cleared after it.
  D3DRECT patch{150, 190, 170, 210};
  RealDevice()->Clear(1, &patch, D3DCLEAR_TARGET, 0xFF404040, 1.0f, 0);
  EXPECT_EQ(Pixel(160, 200), 0xFF404040u);
  // A second depth-write switch and the end of the scene draw nothing more.
  proxy.SetRenderState(D3DRS_ZWRITEENABLE, 0);
  proxy.SetRenderState(D3DRS_ZWRITEENABLE, 1);
  FinishFrame();
  EXPECT_EQ(Draws(), 10u);
}

TEST_F(DistantLandTest, MissingCellFilesShowTheDefaultCell) {
  // Looking along +x from cell (0, 1): cell (1, 1) has no files, (-1, 1) no texture.
  GameFrame(4096, 8192 + 4096);
  GameFrame(4096, 8192 + 4096);
  FirstScene(4096, 8192 + 4096);
  EXPECT_EQ(Pixel(160, 200), dltest::CellColour(0, 1));
  FinishFrame();
  FirstScene(8192 + 600, 8192 + 4096);
  FinishFrame();
  FirstScene(8192 + 600, 8192 + 4096);
  EXPECT_EQ(Pixel(160, 200), 0xFF0000FFu);
  FinishFrame();
}

TEST_F(DistantLandTest, FogRunsOverTheDistantLandWhileItIsOn) {
  settings.fogEnabled = 1;
  proxy.SetRenderState(D3DRS_FOGCOLOR, kFogColour);  // in a world scene: recorded
  proxy.SetRenderState(D3DRS_FOGSTART, FloatBits(100.0f));
  proxy.SetRenderState(D3DRS_FOGEND, FloatBits(2000.0f));
  GameFrame(4096, 4096);
  EXPECT_TRUE(DistantFogApplied());
  EXPECT_EQ(BitsFloat(RealRenderState(D3DRS_FOGSTART)), 8192.0f);
  EXPECT_EQ(BitsFloat(RealRenderState(D3DRS_FOGEND)), 3 * 8192.0f);
  // The game's own distances are replaced while distant fog is applied.
  frame.fogMultiplier = 0.5f;
  proxy.SetRenderState(D3DRS_FOGEND, FloatBits(1500.0f));
  EXPECT_EQ(BitsFloat(RealRenderState(D3DRS_FOGEND)), 1.5f * 8192.0f);
  frame.fogMultiplier = 1.0f;
  ApplyFogDistances();
  GameFrame(4096, 4096);
  recorder.calls.clear();
  FirstScene(4096, 4096);
  EXPECT_EQ(RealRenderState(D3DRS_FOGENABLE), 1u);
  EXPECT_FALSE(recorder.Calls("SetRenderState 34 0x" + std::string("ff8090a0")).empty());
  // The near ground is clear of fog, the world mesh beyond the fog end is all fog.
  EXPECT_EQ(Pixel(160, 220), dltest::CellColour(0, 0));
  EXPECT_EQ(Pixel(160, 118), kFogColour);
  FinishFrame();

  // Switched off: the game's distances (times the multiplier) come back.
  ToggleDistantLand();
  EXPECT_FALSE(DistantFogApplied());
  EXPECT_EQ(BitsFloat(RealRenderState(D3DRS_FOGSTART)), 100.0f);
  EXPECT_EQ(BitsFloat(RealRenderState(D3DRS_FOGEND)), 1500.0f);

  // With fogEnabled 0 the renderer sets neither the fog switch nor its colour.
  ToggleDistantLand();
  settings.fogEnabled = 0;
  recorder.calls.clear();
  GameFrame(4096, 4096);
  EXPECT_EQ(Draws(), 10u);
  EXPECT_TRUE(recorder.Calls("SetRenderState 28 ").empty());
  EXPECT_TRUE(recorder.Calls("SetRenderState 34 ").empty());
}

TEST_F(DistantLandTest, InteriorsDrawNothingAndGetTheGameFogBack) {
  settings.fogEnabled = 1;
  proxy.SetRenderState(D3DRS_FOGSTART, FloatBits(100.0f));
  proxy.SetRenderState(D3DRS_FOGEND, FloatBits(2000.0f));
  GameFrame(4096, 4096);
  GameFrame(4096, 4096);
  ASSERT_TRUE(DistantFogApplied());
  world->Interior() = 1;
  frame.fogMultiplier = 0.5f;
  recorder.calls.clear();
  GameFrame(9000, 4096);
  GameFrame(9000, 4096);
  EXPECT_EQ(Draws(), 0u);
  EXPECT_EQ(distantLandState.grid.centre, (CellXY{0, 0}));
  EXPECT_FALSE(DistantFogApplied());
  EXPECT_EQ(BitsFloat(RealRenderState(D3DRS_FOGSTART)), 50.0f);
  EXPECT_EQ(BitsFloat(RealRenderState(D3DRS_FOGEND)), 1000.0f);
}

TEST_F(DistantLandTest, OffscreenFramesAndSpecialViewsDrawNothingAndTheSceneEndIsTheFallback) {
  GameFrame(4096, 4096);
  GameFrame(4096, 4096);
  IDirect3DSurface8* target = nullptr;
  RealDevice()->CreateRenderTarget(64, 64, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, FALSE, &target);
  recorder.calls.clear();
  proxy.SetRenderTarget(target, nullptr);
  FirstScene(4096, 4096);
  FinishFrame();
  EXPECT_EQ(Draws(), 0u);
  proxy.SetRenderTarget(deviceResources.backBuffer, nullptr);
  target->Release();

  // A view of the game's non-world pattern skips the end-of-scene draw.
  FirstScene(4096, 4096, false);
  D3DXMATRIX special;
  D3DXMatrixIdentity(&special);
  special._42 = -600;
  proxy.SetTransform(D3DTS_VIEW, &special);
  FinishFrame();
  EXPECT_EQ(Draws(), 0u);

  // Without a depth-write switch, the end of the first scene draws.
  FirstScene(4096, 4096, false);
  EXPECT_EQ(Draws(), 0u);
  FinishFrame();
  EXPECT_EQ(Draws(), 10u);
}

TEST_F(DistantLandTest, ZoomRecomputesTheProjectionsUntilOneDrawAfterItEnds) {
  GameFrame(4096, 4096);
  GameFrame(4096, 4096);
  const float before = distantLandState.cellProjection._11;
  frame.zoomEnabled = true;
  frame.zoom = 8;
  GameFrame(4096, 4096);
  const float zoomed = distantLandState.cellProjection._11;
  EXPECT_GT(zoomed, before * 1.5f);
  EXPECT_EQ(distantLandState.cellProjection._33, 40960.0f / 40959.0f);
  // Off again: one more recomputation with the game's own projection, then none.
  frame.zoomEnabled = false;
  GameFrame(4096, 4096);
  EXPECT_EQ(distantLandState.cellProjection._11, before);
  distantLandState.cellProjection._11 = 123;
  GameFrame(4096, 4096);
  EXPECT_EQ(distantLandState.cellProjection._11, 123.0f);
}

TEST_F(DistantLandTest, ReleasedResourcesAreLoadedAgainOnTheNextDraw) {
  GameFrame(4096, 4096);
  GameFrame(4096, 4096);
  ReleaseDistantLand();
  EXPECT_FALSE(distantLandState.loaded);
  EXPECT_EQ(distantLandState.effect, nullptr);
  GameFrame(4096, 4096);
  GameFrame(4096, 4096);
  ASSERT_EQ(distantLandState.grid.centre, (CellXY{0, 0}));
  EXPECT_EQ(distantLandState.cellFileOpens, 17u);
  recorder.calls.clear();
  FirstScene(4096, 4096);
  EXPECT_EQ(Draws(), 10u);
  EXPECT_EQ(Pixel(160, 200), dltest::CellColour(0, 0));
  FinishFrame();
}

}  // namespace
}  // namespace graphicstest
