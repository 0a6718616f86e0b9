// The translation layer in-process against the real Direct3D 9 runtime: what the game's
// Direct3D 8 calls become, read back from the Direct3D 9 device beneath.
#include <gtest/gtest.h>

#include <vector>

#include "core/graphics_settings.h"
#include "d3d9/d3d9_state.h"
#include "d3d9/device8on9.h"
#include "d3d9/direct3d8_on_9.h"
#include "d3d9/present_parameters.h"
#include "d3d9/resource_wrappers.h"
#include "test_support/test_window.h"

namespace {

// Puts the Direct3D 8 layer on top of a Direct3D 9 interface, makes Direct3D 8 calls on it and
// checks the outcome in two ways: through the Direct3D 8 interface again, or on the Direct3D 9
// device kept in real. The device, the window and the lists of retired wrappers live on from one
// test to the next, so references taken by a test have to be dropped and a changed render target
// has to be put back. The teardown checks the final reference counts. The last test uses no
// device, since it converts one structure with a plain function.
class LayerTest : public ::testing::Test {
 protected:
  // Runs once for the suite, and its order matters: create9 supplies the interface that d3d wraps,
  // the window must exist before pp names it, and real can be read only after CreateDevice has
  // succeeded.
  static void SetUpTestSuite() {
    settings = DefaultGraphicsSettings();
    // The game's own depth format: the layer is under test, not the settings' choice.
    settings.depthFormat = d3d8::D3DFMT_D16;
    // The entry point is looked up at run time, so the test needs no import library for it. The
    // cast has to keep WINAPI, because a wrong calling convention would upset the stack on 32-bit
    // x86.
    auto create9 = reinterpret_cast<IDirect3D9*(WINAPI*)(UINT)>(
        GetProcAddress(LoadLibraryA("d3d9.dll"), "Direct3DCreate9"));
    ASSERT_NE(create9, nullptr);
    d3d = new Direct3D8On9(create9(32));
    window = dvtest::OpenTestWindow("layer", 0, 0, 256, 256);
    d3d8::D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 128;
    pp.BackBufferHeight = 128;
    pp.BackBufferFormat = d3d8::D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = d3d8::D3DSWAPEFFECT_COPY;
    pp.hDeviceWindow = window;
    pp.Windowed = TRUE;
    // The device makes its own D16 depth surface here. The test that asks for the depth surface
    // 600 times expects exactly this format back.
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = d3d8::D3DFMT_D16;
    ASSERT_EQ(d3d->CreateDevice(0, d3d8::D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device),
              D3D_OK);
    // A borrowed pointer: no reference is added, so it is valid only while device lives and must
    // not be released. The cast relies on CreateDevice handing out a Device8On9.
    real = static_cast<Device8On9*>(device)->real;
  }
  // The device goes before the interface it was created from. Both counts must end at 0, so a
  // reference that a test forgot, such as one added by GetDevice or GetDirect3D, shows up here and
  // not in the test that leaked it.
  static void TearDownTestSuite() {
    if (device) {
      EXPECT_EQ(device->Release(), 0u);
    }
    if (d3d) {
      EXPECT_EQ(d3d->Release(), 0u);
    }
    DestroyWindow(window);
  }

  // Makes a 16 by 16 image surface filled with one colour; the caller owns the reference. Failures
  // are reported with EXPECT, because ASSERT cannot be used in a function that returns a value, so
  // the result can be null and callers check it.
  static d3d8::IDirect3DSurface8* ImageSurface(D3DCOLOR fill) {
    d3d8::IDirect3DSurface8* s = nullptr;
    EXPECT_EQ(device->CreateImageSurface(16, 16, d3d8::D3DFMT_X8R8G8B8, &s), D3D_OK);
    d3d8::D3DLOCKED_RECT lr{};
    if (s && SUCCEEDED(s->LockRect(&lr, nullptr, 0))) {
      for (int y = 0; y < 16; ++y) {
        // Rows are stepped in bytes by Pitch, which may be larger than 16 * 4 = 64; indexing the
        // surface as one flat array could write into the padding.
        DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(lr.pBits) + y * lr.Pitch);
        for (int x = 0; x < 16; ++x) row[x] = fill;
      }
      s->UnlockRect();
    }
    return s;
  }
  // The target is created as not lockable (the FALSE), so its pixels cannot be written or read
  // directly. Tests fill it by a copy or a Clear and read it by copying it to an image surface.
  static d3d8::IDirect3DSurface8* Target() {
    d3d8::IDirect3DSurface8* s = nullptr;
    EXPECT_EQ(device->CreateRenderTarget(16, 16, d3d8::D3DFMT_X8R8G8B8, d3d8::D3DMULTISAMPLE_NONE, FALSE, &s), D3D_OK);
    return s;
  }
  // Reads the top left pixel without its high byte, which carries no meaning in X8R8G8B8. A failed
  // lock gives 0xDEADBEEF, which no masked value can equal because those end at 0xFFFFFF, so the
  // comparison in the test fails as well.
  static DWORD Pixel(d3d8::IDirect3DSurface8* image) {
    d3d8::D3DLOCKED_RECT lr{};
    if (FAILED(image->LockRect(&lr, nullptr, D3DLOCK_READONLY))) return 0xDEADBEEF;
    DWORD p = *static_cast<DWORD*>(lr.pBits) & 0xFFFFFF;
    image->UnlockRect();
    return p;
  }

  static Direct3D8On9* d3d;
  static d3d8::IDirect3DDevice8* device;
  static IDirect3DDevice9* real;
  static HWND window;
};
Direct3D8On9* LayerTest::d3d;
d3d8::IDirect3DDevice8* LayerTest::device;
IDirect3DDevice9* LayerTest::real;
HWND LayerTest::window;

TEST_F(LayerTest, DescriptionsSayWhatDirect3D8SaysIncludingTheSize) {
  d3d8::IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(256, 256, 1, 0, d3d8::D3DFMT_DXT1, d3d8::D3DPOOL_MANAGED, &texture), D3D_OK);
  d3d8::D3DSURFACE_DESC desc{};
  ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Format, d3d8::D3DFMT_DXT1);
  EXPECT_EQ(desc.Type, d3d8::D3DRTYPE_SURFACE);
  EXPECT_EQ(desc.Usage, 0u);
  EXPECT_EQ(desc.Pool, d3d8::D3DPOOL_MANAGED);
  // Direct3D 9 has no Size in its surface description, so the layer has to work it out. DXT1
  // stores 4 by 4 blocks of 8 bytes: 64 * 64 blocks * 8 = 32768.
  EXPECT_EQ(desc.Size, 32768u);
  EXPECT_EQ(desc.MultiSampleType, d3d8::D3DMULTISAMPLE_NONE);
  EXPECT_EQ(desc.Width, 256u);
  EXPECT_EQ(desc.Height, 256u);
  EXPECT_EQ(texture->GetType(), d3d8::D3DRTYPE_TEXTURE);
  texture->Release();

  d3d8::IDirect3DSurface8* target = nullptr;
  ASSERT_EQ(device->CreateRenderTarget(64, 32, d3d8::D3DFMT_X8R8G8B8, d3d8::D3DMULTISAMPLE_NONE, TRUE, &target), D3D_OK);
  ASSERT_EQ(target->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Usage, static_cast<DWORD>(D3DUSAGE_RENDERTARGET));
  EXPECT_EQ(desc.Pool, d3d8::D3DPOOL_DEFAULT);
  EXPECT_EQ(desc.Size, 64u * 32 * 4);
  target->Release();
}

// Wrapper identity matters because a program may compare surface pointers. The current render
// target is the back buffer here, so two different getters have to give the same pointer. This
// holds only while other tests restore the original target.
TEST_F(LayerTest, EveryCallThatReturnsARealSurfaceReturnsItsOneWrapper) {
  d3d8::IDirect3DSurface8 *a = nullptr, *b = nullptr, *back = nullptr;
  ASSERT_EQ(device->GetRenderTarget(&a), D3D_OK);
  ASSERT_EQ(device->GetRenderTarget(&b), D3D_OK);
  ASSERT_EQ(device->GetBackBuffer(0, d3d8::D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, back);
  void* same = nullptr;
  ASSERT_EQ(a->QueryInterface(d3d8::IID_IDirect3DSurface8, &same), S_OK);
  EXPECT_EQ(same, a);
  d3d8::IDirect3DDevice8* owner = nullptr;
  ASSERT_EQ(a->GetDevice(&owner), D3D_OK);
  EXPECT_EQ(owner, device);
  owner->Release();
  // The four names stand for one object that was counted four times, by three getters and
  // QueryInterface, so it needs four releases.
  for (d3d8::IDirect3DSurface8* s : {a, b, back, static_cast<d3d8::IDirect3DSurface8*>(same)}) s->Release();

  d3d8::IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(32, 32, 2, 0, d3d8::D3DFMT_A8R8G8B8, d3d8::D3DPOOL_MANAGED, &texture), D3D_OK);
  d3d8::IDirect3DSurface8 *l0 = nullptr, *l0again = nullptr, *l1 = nullptr;
  texture->GetSurfaceLevel(0, &l0);
  texture->GetSurfaceLevel(0, &l0again);
  texture->GetSurfaceLevel(1, &l1);
  EXPECT_EQ(l0, l0again);
  EXPECT_NE(l0, l1);
  void* container = nullptr;
  ASSERT_EQ(l1->GetContainer(d3d8::IID_IDirect3DTexture8, &container), S_OK);
  EXPECT_EQ(container, texture);
  // GetContainer added a reference to the texture. Without this release, and those of the three
  // level surfaces, the count of 0 expected below could not be reached.
  static_cast<d3d8::IDirect3DTexture8*>(container)->Release();
  for (d3d8::IDirect3DSurface8* s : {l0, l0again, l1}) s->Release();
  EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(LayerTest, ASurfaceTheRuntimeHandsOutAgainAfterItsLastReleaseGetsALiveWrapper) {
  // The device's own depth surface survives its count reaching 0 and comes back on the next
  // request; over more deaths than a retired list holds, the game must always get a wrapper
  // that works.
  for (int i = 0; i < 600; ++i) {
    d3d8::IDirect3DSurface8* depth = nullptr;
    ASSERT_EQ(device->GetDepthStencilSurface(&depth), D3D_OK) << i;
    d3d8::D3DSURFACE_DESC desc{};
    // The description is read through the wrapper because a non-null pointer alone would not show
    // that it still leads to a live surface. 600 rounds are more than twice the 256 places of the
    // surface list.
    ASSERT_EQ(depth->GetDesc(&desc), D3D_OK) << i;
    ASSERT_EQ(desc.Format, d3d8::D3DFMT_D16) << i;
    depth->Release();
  }
}

// The lists are shared with the other tests and may already hold entries, so the texture count is
// compared with its value just before, and the surface list is filled up from wherever it stands.
TEST_F(LayerTest, DeadWrappersWaitUntilAFullListFreesBothLists) {
  d3d8::IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, d3d8::D3DFMT_A8R8G8B8, d3d8::D3DPOOL_MANAGED, &texture), D3D_OK);
  const size_t textures = RetiredTextureCount();
  texture->Release();
  ASSERT_EQ(RetiredTextureCount(), textures + 1);

  // Fill the surface list to the brim; the next death empties both lists before it is listed.
  while (RetiredSurfaceCount() < 256) {
    d3d8::IDirect3DSurface8* s = nullptr;
    ASSERT_EQ(device->CreateImageSurface(4, 4, d3d8::D3DFMT_X8R8G8B8, &s), D3D_OK);
    // The extra reference makes the first Release an ordinary one, leaving 1. The second is the
    // last and adds one entry to the list, which is what moves the loop towards 256.
    s->AddRef();
    EXPECT_EQ(s->Release(), 1u) << "a live surface is not retired";
    EXPECT_EQ(s->Release(), 0u);
  }
  d3d8::IDirect3DSurface8* last = nullptr;
  ASSERT_EQ(device->CreateImageSurface(4, 4, d3d8::D3DFMT_X8R8G8B8, &last), D3D_OK);
  // This death finds 256 surfaces waiting. Both lists are emptied first and then this surface is
  // listed, so the surface count becomes 1 and not 0, while the texture from the start of the test
  // is gone with the rest.
  last->Release();
  EXPECT_EQ(RetiredSurfaceCount(), 1u);
  EXPECT_EQ(RetiredTextureCount(), 0u);
}

// Two targets and two image surfaces take part, and a null rectangle list asks for the whole
// surface. A target's result is seen by copying it to readBack, so the colours alternate between
// green and blue: a copy that reported success but did nothing would leave the previous colour.
TEST_F(LayerTest, WholeSurfaceCopiesTakeTheCopyOfTheirUsages) {
  d3d8::IDirect3DSurface8* target = Target();
  d3d8::IDirect3DSurface8* other = Target();
  d3d8::IDirect3DSurface8* green = ImageSurface(0x00FF00);
  d3d8::IDirect3DSurface8* readBack = ImageSurface(0);
  ASSERT_TRUE(target && other && green && readBack);

  // Image to target (UpdateSurface), target to image (GetRenderTargetData).
  EXPECT_EQ(device->CopyRects(green, nullptr, 0, target, nullptr), D3D_OK);
  EXPECT_EQ(device->CopyRects(target, nullptr, 0, readBack, nullptr), D3D_OK);
  EXPECT_EQ(Pixel(readBack), 0x00FF00u);
  // Target to target (StretchRect).
  d3d8::IDirect3DSurface8 *back = nullptr, *depth = nullptr;
  // The current pair is fetched before other is bound, so that it can be restored after the Clear.
  // Both getters add a reference, released with the others at the end.
  device->GetRenderTarget(&back);
  device->GetDepthStencilSurface(&depth);
  device->SetRenderTarget(other, nullptr);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1, 0);
  device->SetRenderTarget(back, depth);
  EXPECT_EQ(device->CopyRects(other, nullptr, 0, target, nullptr), D3D_OK);
  EXPECT_EQ(device->CopyRects(target, nullptr, 0, readBack, nullptr), D3D_OK);
  EXPECT_EQ(Pixel(readBack), 0x0000FFu);
  // Image to image, which Direct3D 9 has no device copy for; a smaller destination or
  // another format is refused as CopyRects refuses it.
  EXPECT_EQ(device->CopyRects(green, nullptr, 0, readBack, nullptr), D3D_OK);
  EXPECT_EQ(Pixel(readBack), 0x00FF00u);
  d3d8::IDirect3DSurface8 *small = nullptr, *otherFormat = nullptr;
  ASSERT_EQ(device->CreateImageSurface(8, 8, d3d8::D3DFMT_X8R8G8B8, &small), D3D_OK);
  ASSERT_EQ(device->CreateImageSurface(16, 16, d3d8::D3DFMT_R5G6B5, &otherFormat), D3D_OK);
  // A 16 by 16 source does not fit into 8 by 8, and the next line fails for its format although
  // the size matches. The reverse direction, 8 by 8 into 16 by 16, is accepted.
  EXPECT_EQ(device->CopyRects(green, nullptr, 0, small, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->CopyRects(green, nullptr, 0, otherFormat, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->CopyRects(small, nullptr, 0, green, nullptr), D3D_OK) << "a smaller source lands at the top left";
  for (d3d8::IDirect3DSurface8* s : {target, other, green, readBack, back, depth, small, otherFormat}) s->Release();
}

// Direct3D 9 moved addressing and filtering out of the texture stage states into sampler states.
// One state of either kind is set through the layer and looked up on the real device, then the
// sampler one is read back through the old call, which has to take the same detour.
TEST_F(LayerTest, SamplingStageStatesLandOnTheSamplerAndTheRestOnTheStage) {
  ASSERT_EQ(device->SetTextureStageState(1, d3d8::D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP), D3D_OK);
  ASSERT_EQ(device->SetTextureStageState(1, d3d8::D3DTSS_COLOROP, D3DTOP_ADD), D3D_OK);
  DWORD sampler = 0, stage = 0, back = 0;
  real->GetSamplerState(1, D3DSAMP_ADDRESSU, &sampler);
  real->GetTextureStageState(1, D3DTSS_COLOROP, &stage);
  EXPECT_EQ(sampler, static_cast<DWORD>(D3DTADDRESS_CLAMP));
  EXPECT_EQ(stage, static_cast<DWORD>(D3DTOP_ADD));
  device->GetTextureStageState(1, d3d8::D3DTSS_ADDRESSU, &back);
  EXPECT_EQ(back, static_cast<DWORD>(D3DTADDRESS_CLAMP));
  // WRAP and DISABLE are the Direct3D defaults for stage 1; they are put back because the device
  // is shared.
  device->SetTextureStageState(1, d3d8::D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  device->SetTextureStageState(1, d3d8::D3DTSS_COLOROP, D3DTOP_DISABLE);
}

// In Direct3D 8 one call, SetVertexShader, takes either a shader handle or a vertex format code.
// For a format the layer must set the FVF on the real device and leave no vertex shader bound.
TEST_F(LayerTest, AVertexFormatHandleIsAFormatAndTheBaseVertexIsKept) {
  ASSERT_EQ(device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE), D3D_OK);
  DWORD handle = 0, fvf = 0;
  device->GetVertexShader(&handle);
  real->GetFVF(&fvf);
  EXPECT_EQ(handle, static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_DIFFUSE));
  EXPECT_EQ(fvf, handle);
  // The pointer starts as a non-null dummy, so the null found afterwards must have been written by
  // GetVertexShader.
  IDirect3DVertexShader9* shader = reinterpret_cast<IDirect3DVertexShader9*>(1);
  real->GetVertexShader(&shader);
  EXPECT_EQ(shader, nullptr);

  d3d8::IDirect3DIndexBuffer8* indices = nullptr;
  ASSERT_EQ(device->CreateIndexBuffer(12, 0, d3d8::D3DFMT_INDEX16, d3d8::D3DPOOL_MANAGED, &indices), D3D_OK);
  // SetIndices takes no base vertex in Direct3D 9, where it is an argument of the indexed draw
  // calls. The layer therefore has to remember the 100 itself and give it back from GetIndices.
  device->SetIndices(indices, 100);
  d3d8::IDirect3DIndexBuffer8* bound = nullptr;
  UINT base = 0;
  device->GetIndices(&bound, &base);
  EXPECT_EQ(bound, indices);
  EXPECT_EQ(base, 100u);
  if (bound) bound->Release();
  device->SetIndices(nullptr, 0);
  indices->Release();
}

TEST_F(LayerTest, CapabilitiesComeFromTheProbedCopyAndAdaptersFromDirect3D9) {
  // A recognisable value goes into the global copy and has to come back from the device and from
  // the interface. The second query names adapter 1 and the reference device, which shows that
  // neither argument changes the answer.
  d3d8Caps.MaxTextureWidth = 1234;
  d3d8::D3DCAPS8 caps{};
  ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
  EXPECT_EQ(caps.MaxTextureWidth, 1234u);
  ASSERT_EQ(d3d->GetDeviceCaps(1, d3d8::D3DDEVTYPE_REF, &caps), D3D_OK);
  EXPECT_EQ(caps.MaxTextureWidth, 1234u);

  d3d8::D3DDISPLAYMODE mode{};
  ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &mode), D3D_OK);
  EXPECT_EQ(mode.Format, d3d8::D3DFMT_X8R8G8B8);
  // Direct3D 9 counts modes for one given format and Direct3D 8 takes none, so the layer supplies
  // X8R8G8B8.
  EXPECT_EQ(d3d->GetAdapterModeCount(0), d3d->real->GetAdapterModeCount(0, D3DFMT_X8R8G8B8));
  d3d8::D3DADAPTER_IDENTIFIER8 id{};
  D3DADAPTER_IDENTIFIER9 id9{};
  ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
  d3d->real->GetAdapterIdentifier(0, 0, &id9);
  EXPECT_STREQ(id.Description, id9.Description);
  EXPECT_EQ(id.VendorId, id9.VendorId);
  EXPECT_EQ(id.DeviceIdentifier, id9.DeviceIdentifier);

  d3d8::IDirect3D8* owner = nullptr;
  ASSERT_EQ(device->GetDirect3D(&owner), D3D_OK);
  EXPECT_EQ(owner, d3d);
  owner->Release();
}

TEST(PresentParameters, TheGamesParametersBecomeDirect3D9OnesFieldByField) {
  d3d8::D3DPRESENT_PARAMETERS p8{};
  p8.BackBufferWidth = 800;
  p8.BackBufferHeight = 600;
  p8.BackBufferFormat = d3d8::D3DFMT_R5G6B5;
  p8.BackBufferCount = 2;
  p8.MultiSampleType = d3d8::D3DMULTISAMPLE_4_SAMPLES;
  p8.SwapEffect = d3d8::D3DSWAPEFFECT_FLIP;
  // A made-up handle, which the test only compares after the conversion.
  p8.hDeviceWindow = reinterpret_cast<HWND>(0x1234);
  p8.Windowed = FALSE;
  p8.EnableAutoDepthStencil = TRUE;
  p8.AutoDepthStencilFormat = d3d8::D3DFMT_D24S8;
  p8.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  p8.FullScreen_RefreshRateInHz = 75;
  p8.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  D3DPRESENT_PARAMETERS p9 = PresentParameters9(p8);
  EXPECT_EQ(p9.BackBufferWidth, 800u);
  EXPECT_EQ(p9.BackBufferHeight, 600u);
  EXPECT_EQ(p9.BackBufferFormat, D3DFMT_R5G6B5);
  EXPECT_EQ(p9.BackBufferCount, 2u);
  EXPECT_EQ(p9.MultiSampleType, D3DMULTISAMPLE_4_SAMPLES);
  // This field has no Direct3D 8 counterpart to be copied from, so it must come out as 0.
  EXPECT_EQ(p9.MultiSampleQuality, 0u);
  EXPECT_EQ(p9.SwapEffect, D3DSWAPEFFECT_FLIP);
  EXPECT_EQ(p9.hDeviceWindow, p8.hDeviceWindow);
  EXPECT_EQ(p9.Windowed, FALSE);
  EXPECT_EQ(p9.EnableAutoDepthStencil, TRUE);
  EXPECT_EQ(p9.AutoDepthStencilFormat, D3DFMT_D24S8);
  EXPECT_EQ(p9.Flags, static_cast<DWORD>(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
  EXPECT_EQ(p9.FullScreen_RefreshRateInHz, 75u);
  EXPECT_EQ(p9.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE));

  // The synchronised copy has no number of its own in Direct3D 9.
  p8.SwapEffect = d3d8::D3DSWAPEFFECT_COPY_VSYNC;
  p8.Windowed = TRUE;
  // With the interval left at 0, the INTERVAL_ONE expected below can come only from the swap
  // effect: COPY_VSYNC splits into COPY plus a wait for one refresh.
  p8.FullScreen_PresentationInterval = 0;
  p9 = PresentParameters9(p8);
  EXPECT_EQ(p9.SwapEffect, D3DSWAPEFFECT_COPY);
  EXPECT_EQ(p9.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_ONE));
}

}  // namespace
