// The D3D8Proxy against a recording fake: every slot it does not intercept reaches the real
// object unchanged; its own operations are its reference count and the display mode it reports.
#include <gtest/gtest.h>

#include <set>

#include "core/core_state.h"
#include "fake_direct3d8.h"
#include "graphics/d3d8/d3d8_proxy.h"

namespace wrappertest {
namespace {

#define DV_SLOT_INTERFACE IDirect3D8
const dvtest::SlotRow<IDirect3D8> kSlots[] = {DV_DIRECT3D8_METHODS(DV_SLOT_ROW)};
#undef DV_SLOT_INTERFACE

TEST(Direct3DProxy, EveryOtherSlotReachesTheRealObjectUnchanged) {
  ResetProxyState();
  dvtest::ExpectEverySlotInOrder(kSlots, 16);
  FakeDirect3D8 real;
  D3D8Proxy proxy(&real);
  // Its own count, the display mode's format and CreateDevice; each has its own tests.
  dvtest::ExpectForwarded(kSlots, static_cast<IDirect3D8*>(&proxy), static_cast<IDirect3D8*>(&real), real,
                          std::set<unsigned>{1, 2, 8, 15});
  proxy.real = nullptr;  // the fake is not the proxy's to release
}

TEST(Direct3DProxy, CountsItsOwnReferencesAndReleasesTheRealObjectOnceAtTheEnd) {
  FakeDirect3D8 real;
  auto* proxy = new D3D8Proxy(&real);
  EXPECT_EQ(proxy->AddRef(), 2u);
  EXPECT_EQ(proxy->Release(), 1u);
  EXPECT_EQ(real.refs, 1u);
  EXPECT_EQ(proxy->Release(), 0u);
  EXPECT_EQ(real.refs, 0u);
}

TEST(Direct3DProxy, TheDisplayModeIsAlwaysReportedAs32Bit) {
  ResetProxyState();
  for (HRESULT result : {D3D_OK, D3DERR_INVALIDCALL}) {
    FakeDirect3D8 real;
    real.displayModeResult = result;
    D3D8Proxy proxy(&real);
    D3DDISPLAYMODE mode{};
    EXPECT_EQ(proxy.GetAdapterDisplayMode(0, &mode), result);
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(mode.Width, 800u);
  }
}

}  // namespace
}  // namespace wrappertest
