// CreateDevice of the D3D8Proxy against the system runtime: what it does to the game's
// presentation parameters and flags, what it hands back, what it creates, and the teardown.
#include <gtest/gtest.h>


#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "graphics/d3d8/d3d8_proxy.h"
#include "graphics/d3d8/device_proxy.h"
#include "graphics/graphics_state.h"
#include "test_support/game_folder.h"
#include "test_support/test_window.h"

namespace wrappertest {
namespace {

// The size of the test window and of the windowed back buffer; the frame textures and the quad are
// later checked against it.
constexpr UINT kWidth = 640, kHeight = 480;

// The window is opened on the first call and then shared by all the tests, so no test may close
// it.
HWND TestWindow() {
  static HWND window = dvtest::OpenTestWindow("graphics wrappers", 0, 0, kWidth, kHeight);
  return window;
}

IDirect3D8* SystemDirect3D() { return dvtest::SystemDirect3D8(); }

// What the game asks for; every field the proxy rewrites holds something else.
D3DPRESENT_PARAMETERS GameParameters(bool windowed) {
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = windowed ? kWidth : 1024;
  pp.BackBufferHeight = windowed ? kHeight : 768;
  pp.BackBufferFormat = D3DFMT_R5G6B5;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES;
  // Direct3D 8 accepts a multisample type other than none only with the discard swap effect, so
  // this goes with the line above.
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = TestWindow();
  pp.Windowed = windowed;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  pp.Flags = 0;
  // A windowed device must ask for neither; a full-screen game asks for both.
  pp.FullScreen_RefreshRateInHz = windowed ? 0 : 75;
  pp.FullScreen_PresentationInterval = windowed ? 0 : D3DPRESENT_INTERVAL_ONE;
  return pp;
}

// Objects of the same class share a vtable, and its pointer is the first word of the object, so
// comparing that word with the one of a throwaway proxy tells a wrapper from a runtime device. A
// null device gives false before anything is read through it.
bool IsDeviceProxy(IDirect3DDevice8* device) {
  DeviceProxy probe(nullptr, nullptr);
  return device && *reinterpret_cast<void**>(device) == *reinterpret_cast<void**>(&probe);
}

// The settings, realDevice and deviceResources are globals, so each test starts from a reset state
// and changes the settings it is about before it calls Create. The fixture does not release the
// real Direct3D object itself; the proxy does that with its last Release.
class CreateDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProxyState();
    settings = dvtest::EnabledSettings();
    real = SystemDirect3D();
    ASSERT_NE(real, nullptr);
    proxy = new D3D8Proxy(real);
  }
  void TearDown() override {
    // A test that releases the device itself must set the pointer to null, or it would be released
    // a second time here. The check also covers a test that stopped early or never got a device.
    if (device) device->Release();
    proxy->Release();
  }
  // The parameters go in by address, so after the call the caller's structure shows what the proxy
  // rewrote. The new device overwrites the fixture's pointer, so an earlier one has to be released
  // first.
  HRESULT Create(D3DPRESENT_PARAMETERS& pp, DWORD flags = D3DCREATE_SOFTWARE_VERTEXPROCESSING) {
    return proxy->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, TestWindow(), flags, &pp, &device);
  }
  // The runtime's count of its Direct3D object; each of its devices holds one reference.
  ULONG RealObjectCount() {
    // The interface has no call that only reads the count, so a reference is taken and given back:
    // with a count of 2, AddRef makes it 3 and Release returns 2.
    real->AddRef();
    return real->Release();
  }

  IDirect3D8* real = nullptr;
  D3D8Proxy* proxy = nullptr;
  IDirect3DDevice8* device = nullptr;
};

TEST_F(CreateDevice, WindowedKeepsItsIntervalAndRefreshRateAndTakesTheRestFromTheSettings) {
  // Both settings are non-zero on purpose: the zeros expected below can then only mean that a
  // windowed device ignores them.
  settings.presentInterval = 3;
  settings.refreshRate = 60;
  D3DPRESENT_PARAMETERS pp = GameParameters(true);
  ASSERT_EQ(Create(pp), D3D_OK);
  EXPECT_EQ(pp.MultiSampleType, D3DMULTISAMPLE_NONE);
  // A multisampled surface cannot be locked, so the lockable flag depends on multisampling having
  // been switched off.
  EXPECT_EQ(pp.Flags, DWORD{D3DPRESENTFLAG_LOCKABLE_BACKBUFFER});
  EXPECT_EQ(pp.AutoDepthStencilFormat, D3DFMT_D24X8);
  EXPECT_EQ(pp.BackBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(pp.FullScreen_PresentationInterval, 0u);
  EXPECT_EQ(pp.FullScreen_RefreshRateInHz, 0u);
  EXPECT_TRUE(IsDeviceProxy(device));
  // As a real device does, the wrapped one keeps its Direct3D object alive.
  EXPECT_EQ(proxy->refCount, 2u);
}

TEST_F(CreateDevice, FullScreenTakesIntervalAndRefreshRateFromTheSettings) {
  struct Case {
    uint8_t interval, refresh;
    UINT expectedInterval;
  };
  // The interval setting is translated, not copied: 3 becomes the immediate interval, 2 becomes
  // every second refresh and 0 stays 0, the default. The refresh rate is copied as it is, so a
  // setting of 0 replaces the game's 75.
  const Case cases[] = {{3, 60, D3DPRESENT_INTERVAL_IMMEDIATE}, {2, 0, D3DPRESENT_INTERVAL_TWO}, {0, 0, 0}};
  for (const Case& c : cases) {
    settings.presentInterval = c.interval;
    settings.refreshRate = c.refresh;
    D3DPRESENT_PARAMETERS pp = GameParameters(false);
    // A full-screen device may not be possible on this desktop; the rewrite happens first.
    if (SUCCEEDED(Create(pp)) && device) {
      device->Release();
      device = nullptr;
    }
    EXPECT_EQ(pp.FullScreen_PresentationInterval, c.expectedInterval) << int(c.interval);
    EXPECT_EQ(pp.FullScreen_RefreshRateInHz, c.refresh) << int(c.interval);
    EXPECT_EQ(pp.BackBufferFormat, D3DFMT_X8R8G8B8);
  }
}

TEST_F(CreateDevice, TheMultithreadedFlagIsRemovedOnlyWhenTheSettingsSaySo) {
  const DWORD asked = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED;
  for (uint8_t multithreaded : {0, 1}) {
    settings.multithreadedDevice = multithreaded;
    D3DPRESENT_PARAMETERS pp = GameParameters(true);
    ASSERT_EQ(Create(pp, asked), D3D_OK);
    // The proxy forwards this query, so the flags are those the runtime's device was really
    // created with, not those the game asked for.
    D3DDEVICE_CREATION_PARAMETERS cp{};
    ASSERT_EQ(device->GetCreationParameters(&cp), D3D_OK);
    EXPECT_EQ(cp.BehaviorFlags, multithreaded ? asked : DWORD{D3DCREATE_SOFTWARE_VERTEXPROCESSING});
    device->Release();
    device = nullptr;
  }
}

TEST_F(CreateDevice, HookDeviceZeroHandsTheGameTheRealDevice) {
  // The game holds the runtime's own pointer here, so the Release in TearDown goes straight to the
  // runtime and not through a wrapper.
  settings.hookDevice = 0;
  D3DPRESENT_PARAMETERS pp = GameParameters(true);
  ASSERT_EQ(Create(pp), D3D_OK);
  EXPECT_NE(device, nullptr);
  EXPECT_FALSE(IsDeviceProxy(device));
  // The proxy cannot see the game release a device it does not wrap, so it keeps no pointer
  // to it for the in-game functions.
  EXPECT_EQ(realDevice, nullptr);
  // Nothing after the real creation ran: no resources, no banner.
  EXPECT_EQ(deviceResources.backBuffer, nullptr);
  EXPECT_EQ(status.statusExpiry, 0u);
}

TEST_F(CreateDevice, WithoutVideoMemoryTheShaderSwitchesAreClearedAndNoFrameSurfacesExist) {
  for (uint8_t useVideoMemory : {0, 1}) {
    settings.useVideoMemory = useVideoMemory;
    // The switches are set again in each pass because CreateDevice clears them in the global
    // settings when video memory is off. Set once before the loop, they would still be 0 in the
    // second pass and its checks would fail.
    settings.hardwareShader = settings.softwareShader = settings.aaColourFix = 1;
    D3DPRESENT_PARAMETERS pp = GameParameters(true);
    ASSERT_EQ(Create(pp), D3D_OK);
    const DeviceResources& r = deviceResources;
    if (useVideoMemory) {
      EXPECT_EQ(settings.softwareShader, 1);
      EXPECT_EQ(settings.aaColourFix, 1);
      for (IDirect3DSurface8* s : {r.thisframe, r.lastframe, r.lastpass, r.lastshader}) EXPECT_NE(s, nullptr);
      EXPECT_NE(r.fullscreenQuad, nullptr);
    } else {
      EXPECT_EQ(settings.hardwareShader, 0);
      EXPECT_EQ(settings.softwareShader, 0);
      EXPECT_EQ(settings.aaColourFix, 0);
      for (IDirect3DSurface8* s : {r.thisframe, r.lastframe, r.lastpass, r.lastshader}) EXPECT_EQ(s, nullptr);
      EXPECT_EQ(r.fullscreenQuad, nullptr);
      EXPECT_EQ(r.softwareShaderLibrary, nullptr);
    }
    EXPECT_EQ(device->Release(), 0u);
    device = nullptr;
  }
}

TEST_F(CreateDevice, FrameTexturesAndTheFullscreenQuadMatchTheBackBuffer) {
  settings.useVideoMemory = 1;
  D3DPRESENT_PARAMETERS pp = GameParameters(true);
  ASSERT_EQ(Create(pp), D3D_OK);
  const DeviceResources& r = deviceResources;

  for (IDirect3DTexture8* t : {r.thisframeTexture, r.lastframeTexture, r.lastpassTexture, r.lastshaderTexture}) {
    ASSERT_NE(t, nullptr);
    D3DSURFACE_DESC d{};
    t->GetLevelDesc(0, &d);
    EXPECT_EQ(t->GetLevelCount(), 1u);
    EXPECT_EQ(d.Width, kWidth);
    EXPECT_EQ(d.Height, kHeight);
    EXPECT_EQ(d.Format, r.backBufferDesc.Format);
    // A dynamic texture cannot be in the managed pool. Being in the default pool, these textures
    // have to be released before the device can be reset.
    EXPECT_EQ(d.Usage, DWORD{D3DUSAGE_DYNAMIC});
    EXPECT_EQ(d.Pool, D3DPOOL_DEFAULT);
  }

  ASSERT_NE(r.fullscreenQuad, nullptr);
  D3DVERTEXBUFFER_DESC vd{};
  r.fullscreenQuad->GetDesc(&vd);
  // Four vertices of 64 bytes: 16 for the transformed position with its RHW, and 6 texture
  // coordinate sets of two floats, which is 48.
  EXPECT_EQ(vd.Size, 256u);
  EXPECT_EQ(vd.FVF, DWORD{D3DFVF_XYZRHW | D3DFVF_TEX6});
  EXPECT_EQ(vd.Usage, DWORD{D3DUSAGE_WRITEONLY});
  EXPECT_EQ(vd.Pool, D3DPOOL_DEFAULT);

  BYTE* data = nullptr;
  ASSERT_EQ(r.fullscreenQuad->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
  const float* v = reinterpret_cast<const float*>(data);
  // Direct3D 8 puts pixel centres on whole coordinates, so the quad is moved by half a pixel to
  // lay texels exactly over pixels: it runs from -0.5 to 639.5 across and to 479.5 down. The
  // vertices are in strip order: top left, bottom left, top right, bottom right.
  const float w = kWidth - 0.5f, h = kHeight - 0.5f;
  const float expected[4][4] = {{-0.5f, -0.5f, 0, 0}, {-0.5f, h, 0, 1}, {w, -0.5f, 1, 0}, {w, h, 1, 1}};
  // One vertex is 16 floats. The coordinate sets begin at float 4, so the last one, set 5, fills
  // floats 14 and 15.
  for (int i = 0; i < 4; ++i, v += 16) {
    EXPECT_EQ(v[0], expected[i][0]) << "vertex " << i;
    EXPECT_EQ(v[1], expected[i][1]) << "vertex " << i;
    EXPECT_EQ(v[2], 0.0f) << "vertex " << i;
    EXPECT_EQ(v[3], 1.0f) << "vertex " << i;
    for (int set = 0; set < 6; ++set) {
      EXPECT_EQ(v[4 + 2 * set], expected[i][2]) << "vertex " << i << " set " << set;
      EXPECT_EQ(v[5 + 2 * set], expected[i][3]) << "vertex " << i << " set " << set;
    }
  }
  r.fullscreenQuad->Unlock();
}

TEST_F(CreateDevice, TheLastReleaseTearsEverythingDownAndTheRealDeviceDies) {
  settings.useVideoMemory = 1;
  const ULONG before = RealObjectCount();
  D3DPRESENT_PARAMETERS pp = GameParameters(true);
  ASSERT_EQ(Create(pp), D3D_OK);
  ASSERT_EQ(RealObjectCount(), before + 1);

  // The game's own use of the device through the wrapper, references given back.
  IDirect3DSurface8* back = nullptr;
  ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  // A surface the game still held would keep the runtime's device alive, and the count at the end
  // could not fall back to its first value.
  back->Release();
  ASSERT_EQ(device->AddRef(), 2u);
  ASSERT_EQ(device->Release(), 1u);

  EXPECT_EQ(device->Release(), 0u);
  device = nullptr;
  EXPECT_EQ(realDevice, nullptr);
  const DeviceResources& r = deviceResources;
  EXPECT_EQ(r.backBuffer, nullptr);
  EXPECT_EQ(r.depthStencil, nullptr);
  EXPECT_EQ(r.thisframeTexture, nullptr);
  EXPECT_EQ(r.thisframe, nullptr);
  EXPECT_EQ(r.fullscreenQuad, nullptr);
  // The runtime's device gives up its reference on the Direct3D object only when it dies, so an
  // equal count shows that nothing the proxy created was left holding it.
  EXPECT_EQ(RealObjectCount(), before);
}

TEST_F(CreateDevice, TheGamesObjectsKeepTheRealDeviceUntilTheLastOfThemIsReleased) {
  settings.useVideoMemory = 1;
  const ULONG before = RealObjectCount();
  D3DPRESENT_PARAMETERS pp = GameParameters(true);
  ASSERT_EQ(Create(pp), D3D_OK);
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  IDirect3DSurface8* back = nullptr;
  ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);

  // The game lets go of its device first, as many do at shutdown.
  EXPECT_EQ(device->Release(), 0u);
  device = nullptr;
  EXPECT_EQ(realDevice, nullptr);
  EXPECT_EQ(RealObjectCount(), before + 1) << "the runtime's device lives on for the game's objects";
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  texture->UnlockRect(0);
  // Zero also shows that the proxy has dropped its own reference on the back buffer, since both
  // would count on the same surface.
  EXPECT_EQ(back->Release(), 0u);
  EXPECT_EQ(texture->Release(), 0u);
  EXPECT_EQ(RealObjectCount(), before) << "and dies with the last of them";
}

}  // namespace
}  // namespace wrappertest
