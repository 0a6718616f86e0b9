// The DeviceProxy against a recording fake device: every slot it does not intercept reaches
// the real device as the same slot with the same arguments, and the result comes back
// unchanged; the intercepted slots are checked for their own behaviour.
#include <gtest/gtest.h>

#include <set>

#include "core/core_state.h"
#include "fake_device8.h"
#include "graphics/d3d8/d3d8_proxy.h"
#include "graphics/d3d8/device_proxy.h"
#include "graphics/graphics_state.h"

namespace wrappertest {
namespace {

// Slots the DeviceProxy handles itself rather than forwarding; each has its own test below.
// A slot joins this list when it becomes an interception.
const std::set<unsigned> kInterceptedSlots = {1, 2, 6, 14, 15, 31, 34, 35, 36, 37, 42, 44, 46, 50, 61, 63, 87};

#define DV_SLOT_INTERFACE IDirect3DDevice8
const dvtest::SlotRow<IDirect3DDevice8> kSlots[] = {DV_DEVICE8_METHODS(DV_SLOT_ROW)};
#undef DV_SLOT_INTERFACE

class DeviceForwarding : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProxyState();
    realDevice = &fake;
  }
  void TearDown() override { realDevice = nullptr; }
  FakeDevice8 fake;
};

TEST_F(DeviceForwarding, TheMethodListHoldsEverySlotInOrder) { dvtest::ExpectEverySlotInOrder(kSlots, 97); }

TEST_F(DeviceForwarding, EveryOtherSlotReachesTheRealDeviceUnchanged) {
  DeviceProxy proxy(nullptr, &fake);
  dvtest::ExpectForwarded(kSlots, static_cast<IDirect3DDevice8*>(&proxy), static_cast<IDirect3DDevice8*>(&fake),
                          fake, kInterceptedSlots);
}

TEST_F(DeviceForwarding, AddRefAndReleaseCountTheWrapperAndTheLastReleaseGivesBackItsOneReference) {
  auto* owner = new D3D8Proxy(nullptr);
  owner->AddRef();  // as CreateDevice does for the device it hands out
  auto* proxy = new DeviceProxy(owner, &fake);
  EXPECT_EQ(proxy->AddRef(), 2u);
  EXPECT_EQ(proxy->AddRef(), 3u);
  EXPECT_EQ(proxy->Release(), 2u);
  EXPECT_EQ(proxy->Release(), 1u);
  EXPECT_TRUE(fake.calls.empty());

  // The runtime's count is above one while the game holds textures of the device: those keep
  // the device alive, the proxy gives back its own reference only.
  fake.refs = 3;
  EXPECT_EQ(proxy->Release(), 0u);
  EXPECT_EQ(fake.refs, 2u);
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls[0].slot, 2u);
  EXPECT_EQ(realDevice, nullptr);
  EXPECT_EQ(owner->refCount, 1u) << "the device's reference on its Direct3D object went with it";
  EXPECT_EQ(owner->Release(), 0u);

  // While the textures keep it alive the game may go on calling the device it released; a
  // reference it takes again is one on the runtime's device too.
  D3DVIEWPORT8 viewport{};
  fake.calls.clear();
  proxy->GetViewport(&viewport);
  EXPECT_EQ(proxy->AddRef(), 1u);
  EXPECT_EQ(fake.refs, 3u);
  // The textures have gone meanwhile: this Release ends the runtime's device and the wrapper.
  fake.refs = 1;
  EXPECT_EQ(proxy->Release(), 0u);
  EXPECT_EQ(fake.refs, 0u);
  ASSERT_EQ(fake.calls.size(), 3u);
  EXPECT_EQ(fake.calls[0].slot, 41u);
}

TEST_F(DeviceForwarding, AWrapperWhoseDeviceIsNoLongerTheProcessesOnlyForwards) {
  FakeDevice8 first;
  auto* proxy = new DeviceProxy(nullptr, &first);
  // realDevice is the fake: a device made after this one.
  proxy->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);  // a state the proxy owns
  proxy->SetRenderTarget(nullptr, nullptr);
  ASSERT_EQ(first.calls.size(), 2u);
  EXPECT_EQ(first.calls[0].slot, 50u);
  EXPECT_EQ(first.calls[1].slot, 31u);
  first.refs = 2;
  EXPECT_EQ(proxy->Release(), 0u);
  EXPECT_EQ(first.refs, 1u);
  EXPECT_TRUE(fake.calls.empty());
  EXPECT_EQ(realDevice, &fake) << "the process keeps its device";
}

TEST_F(DeviceForwarding, GetDirect3DReturnsTheOwnerWithAnAddedReference) {
  auto* owner = new D3D8Proxy(nullptr);
  DeviceProxy proxy(owner, &fake);
  IDirect3D8* d3d = nullptr;
  EXPECT_EQ(proxy.GetDirect3D(&d3d), D3D_OK);
  EXPECT_EQ(d3d, owner);
  EXPECT_EQ(owner->refCount, 2u);
  EXPECT_EQ(proxy.GetDirect3D(nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(owner->refCount, 2u);
  EXPECT_TRUE(fake.calls.empty());
  EXPECT_EQ(owner->Release(), 1u);
  EXPECT_EQ(owner->Release(), 0u);
}

}  // namespace
}  // namespace wrappertest
