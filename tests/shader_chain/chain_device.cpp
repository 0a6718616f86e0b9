/*
 * Runs the proxy's device inside the test process, against files that the test writes itself.
 * SetUp resets the proxy, fills the global settings and makes a new folder the working folder, so
 * relative names in a shader list find the test's files. A test writes its files and adjusts the
 * settings before Create, then draws with Frame and reads results with Pixel. Create can be called
 * again after a change, as it first releases the earlier device and proxy. TearDown releases both
 * and restores the working folder.
 */
#include "chain_device.h"

#include "core/core_state.h"
#include "graphics/d3d8/d3d8_proxy.h"
#include "graphics/graphics_state.h"
#include "graphics/shader_chain_messages.h"
#include "test_support/game_folder.h"
#include "test_support/paths.h"
#include "test_support/test_window.h"

namespace chaintest {
namespace {

HWND TestWindow() {
  // One window serves all tests of the process: it is opened on first use and later devices share
  // it.
  static HWND window = dvtest::OpenTestWindow("chain", 0, 0, kWidth, kHeight);
  return window;
}

IDirect3D8* SystemDirect3D() { return dvtest::SystemDirect3D8(); }

}  // namespace

void ChainDevice::SetUp() {
  ResetProxyState();
  settings = dvtest::EnabledSettings();
  settings.useVideoMemory = 1;
  settings.hardwareShader = 1;
  settings.showMessages = 0;
  folder = dvtest::FreshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  dvtest::MakeDirs(folder + "\\Data Files\\shaders\\default");
  dvtest::MakeDirs(folder + "\\Data Files\\Textures");
  GetCurrentDirectoryA(MAX_PATH, previousFolder);
  SetCurrentDirectoryA(folder.c_str());
}

void ChainDevice::TearDown() {
  if (device) device->Release();
  if (proxy) proxy->Release();
  device = nullptr;
  proxy = nullptr;
  SetCurrentDirectoryA(previousFolder);
}

void ChainDevice::WriteList(const std::vector<std::string>& names) {
  dvtest::Bytes bytes;
  for (const std::string& n : names) {
    bytes.insert(bytes.end(), n.begin(), n.end());
    bytes.push_back(0);
  }
  dvtest::WriteBytes(folder + "\\" + kShaderListFile, bytes);
}

void ChainDevice::WriteFile(const std::string& relative, const std::string& text) {
  dvtest::WriteText(folder + "\\" + relative, text);
}

void ChainDevice::Create() {
  if (device) device->Release();
  if (proxy) proxy->Release();
  device = nullptr;
  proxy = nullptr;
  IDirect3D8* real = SystemDirect3D();
  ASSERT_NE(real, nullptr);
  proxy = new D3D8Proxy(real);
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = kWidth;
  pp.BackBufferHeight = kHeight;
  pp.BackBufferCount = 1;
  // This swap effect leaves the back buffer's content intact after Present, so a test can still
  // read the finished frame from it.
  pp.SwapEffect = D3DSWAPEFFECT_COPY;
  pp.hDeviceWindow = TestWindow();
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  ASSERT_EQ(proxy->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, TestWindow(), D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                &pp, &device),
            D3D_OK);
}

void ChainDevice::Frame(D3DCOLOR colour, D3DCOLOR rightHalf) {
  device->BeginScene();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, colour, 1.0f, 0);
  if (rightHalf != colour) {
    D3DRECT right{static_cast<LONG>(kWidth / 2), 0, static_cast<LONG>(kWidth), static_cast<LONG>(kHeight)};
    device->Clear(1, &right, D3DCLEAR_TARGET, rightHalf, 1.0f, 0);
  }
  device->EndScene();
  device->Present(nullptr, nullptr, nullptr, nullptr);
}

// Returns the colour as 0xRRGGBB, or 0xDEAD when the surface is null or a step fails. CopyRects
// does not convert formats, so the surface must be X8R8G8B8 like the copy.
uint32_t ChainDevice::Pixel(IDirect3DSurface8* surface, UINT x, UINT y) {
  IDirect3DSurface8* copy = nullptr;
  if (!surface || FAILED(realDevice->CreateImageSurface(kWidth, kHeight, D3DFMT_X8R8G8B8, &copy))) return 0xDEAD;
  uint32_t value = 0xDEAD;
  D3DLOCKED_RECT lr{};
  if (SUCCEEDED(realDevice->CopyRects(surface, nullptr, 0, copy, nullptr)) &&
      SUCCEEDED(copy->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
    // Pitch counts bytes, so the row is found on a byte pointer before x indexes 32-bit pixels.
    // The mask drops the unused top byte.
    value = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(lr.pBits) + y * lr.Pitch)[x] & 0xFFFFFF;
    copy->UnlockRect();
  }
  copy->Release();
  return value;
}

}  // namespace chaintest
