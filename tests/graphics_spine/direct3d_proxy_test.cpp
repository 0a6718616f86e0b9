// The D3D8Proxy's own operations: its reference count and the display mode it reports.
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "fake_direct3d8.h"
#include "graphics/d3d8/d3d8_proxy.h"

namespace spine {
namespace {

// The wrapper starts with a count of one, so AddRef gives 2 and the two Releases give 1 and 0. The
// real object still stands at 1 after the first Release, because the wrapper passes on a Release
// only when its own count reaches zero.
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
  // A failed call is run as well: its result comes back as it is, yet the format is still
  // rewritten.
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
}  // namespace spine
