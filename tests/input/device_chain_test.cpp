// The device wrappers against fake devices: what they ask the device for, what reaches the
// caller's buffer, the chains CreateDevice builds and the remapping table.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "fake_input_device.h"
#include "input/input_device_proxy.h"
#include "input/input_proxy.h"
#include "input/input_settings.h"
#include "input/input_state.h"
#include "input/remap_table.h"
#include "test_support/files.h"
#include "test_support/paths.h"

namespace {

// DirectInput's scan codes for the A and S keys. The same number indexes the 256-byte key state,
// the tap slots and the remap table, and is the dwOfs of a buffered event. A comes just before S,
// which the remapping cases rely on.
constexpr int kA = 0x1E, kS = 0x1F;
constexpr GUID kJoystick = {0x6F1D2B70, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

class DeviceChain : public ::testing::Test {
 protected:
  // The injection state, the settings and the remap table are globals that outlive a test, so they
  // are cleared before each one. The fake device needs no reset, since every test gets a new
  // fixture.
  void SetUp() override {
    ResetInjectionState(inputState);
    std::memset(&inputSettings, 0, sizeof(inputSettings));
    std::memset(remapTable, 0, sizeof(remapTable));
  }
  FakeInputDevice device;
};

TEST_F(DeviceChain, KeyboardAsksForTheFullStateAndWritesOnlyTheCallersBuffer) {
  InputDeviceProxy keyboard(&device, DeviceKind::kKeyboard);
  device.state[kA] = 0x80;
  // Sizes below, at and above the 256 bytes of a keyboard state. Eight bytes of 0xCC follow the
  // size the caller names and must survive. With size 8, key 0x1E lies outside the buffer, so its
  // value is checked only for the two larger sizes.
  for (DWORD size : {8u, 256u, 400u}) {
    std::vector<uint8_t> out(size + 8, 0xCC);
    ASSERT_EQ(keyboard.GetDeviceState(size, out.data()), DI_OK);
    EXPECT_EQ(device.stateSizes.back(), 256u);
    for (size_t i = size; i < out.size(); ++i) ASSERT_EQ(out[i], 0xCC) << size;
    if (size > kA) {
      EXPECT_EQ(out[kA], 0x80);
    }
  }
}

TEST_F(DeviceChain, AFailingPollChangesNothing) {
  InputDeviceProxy keyboard(&device, DeviceKind::kKeyboard);
  TapSlot(inputState, kA);
  // The tap is placed before the device fails, so a proxy that used up taps without first looking
  // at the device's result would be caught here.
  device.stateResult = DIERR_INPUTLOST;
  uint8_t out[256];
  EXPECT_EQ(keyboard.GetDeviceState(sizeof(out), out), DIERR_INPUTLOST);
  EXPECT_TRUE(inputState.pollPhase) << "the phase does not advance";
  EXPECT_EQ(inputState.tapSlots[kA], 0x80) << "the tap waits for a poll that works";
}

TEST_F(DeviceChain, MouseAsksFor20BytesWhateverTheCallerPasses) {
  InputDeviceProxy mouse(&device, DeviceKind::kMouse);
  // The 20 bytes are three 4-byte axes and then eight button bytes. A caller passing 8 therefore
  // gets x and y only, and button 0 sits at offset 12.
  device.state.assign(20, 0);
  device.state[0] = 9;      // x
  device.state[12] = 0x80;  // button 0
  uint8_t small[8 + 8];
  std::memset(small, 0xCC, sizeof(small));
  ASSERT_EQ(mouse.GetDeviceState(8, small), DI_OK);
  EXPECT_EQ(device.stateSizes.back(), 20u);
  EXPECT_EQ(small[0], 9);
  for (int i = 8; i < 16; ++i) ASSERT_EQ(small[i], 0xCC);

  uint8_t full[20] = {};
  ASSERT_EQ(mouse.GetDeviceState(sizeof(full), full), DI_OK);
  EXPECT_EQ(full[12], 0x80);
}

TEST_F(DeviceChain, BufferedReadsServeTheQueueThenTheDevice) {
  InputDeviceProxy keyboard(&device, DeviceKind::kKeyboard);
  QueueKey(inputState, kA, true);
  DIDEVICEOBJECTDATA device0{};
  device0.dwOfs = kS;
  device0.dwData = 0x80;
  device.events.push_back(device0);

  // A record smaller than ours gets only what fits.
  uint8_t record[12 + 4];
  // Twelve bytes hold dwOfs at 0, dwData at 4 and the time stamp at 8; the 0xCC behind them shows
  // any write past the record size the caller gave.
  std::memset(record, 0xCC, sizeof(record));
  DWORD n = 1;
  ASSERT_EQ(keyboard.GetDeviceData(12, reinterpret_cast<LPDIDEVICEOBJECTDATA>(record), &n, 0), DI_OK);
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(record[0], kA);
  EXPECT_EQ(record[4], 0x80);
  for (int i = 12; i < 16; ++i) ASSERT_EQ(record[i], 0xCC);
  EXPECT_EQ(device.dataCalls, 0);

  // The read above used up the only queued key, so this one falls through to the device.
  DIDEVICEOBJECTDATA r{};
  n = 1;
  ASSERT_EQ(keyboard.GetDeviceData(sizeof(r), &r, &n, 0), DI_OK);
  EXPECT_EQ(r.dwOfs, static_cast<DWORD>(kS)) << "the device's own event";

  n = 1;
  QueueKey(inputState, kA, true);
  EXPECT_EQ(keyboard.GetDeviceData(sizeof(r), nullptr, &n, 0), DI_OK) << "no record: the device answers";
  EXPECT_EQ(inputState.queueCount, 1u);
}

struct RemapCase {
  const char* name;
  std::vector<std::pair<int, int>> table;  // physical -> seen
  std::vector<int> held;
  std::vector<int> seen;
};

// The expected results follow from keys being handled from 0 up, each writing its state, pressed
// or not, to its target, so the last writer wins. A zero entry leaves a key where it is. With only
// A to S mapped and A held, 0x1E writes 0x80 to 0x1F, then the unmapped 0x1F writes its own 0
// there and no key is seen.
TEST_F(DeviceChain, RemapTablesApplyInAscendingOrder) {
  const RemapCase cases[] = {
      {"swap A and S", {{kA, kS}, {kS, kA}}, {kA}, {kS}},
      {"swap, S held", {{kA, kS}, {kS, kA}}, {kS}, {kA}},
      {"A to S only: the physical S overwrites it", {{kA, kS}}, {kA}, {}},
      {"S to A only works: A is written first", {{kS, kA}}, {kS}, {kA}},
      {"two to one: the higher physical key decides", {{0x10, kS}, {0x20, kS}}, {0x10}, {}},
      {"two to one, higher held", {{0x10, kS}, {0x20, kS}}, {0x20}, {kS}},
  };
  for (const RemapCase& c : cases) {
    // Without this, the entries of one case would still apply in the next.
    std::memset(remapTable, 0, sizeof(remapTable));
    for (auto& e : c.table) remapTable[e.first] = static_cast<uint8_t>(e.second);
    device.state.assign(256, 0);
    for (int k : c.held) device.state[k] = 0x80;
    RemapDeviceProxy remap(&device);
    uint8_t out[256];
    ASSERT_EQ(remap.GetDeviceState(sizeof(out), out), DI_OK);
    std::vector<int> seen;
    for (int k = 0; k < 256; ++k) {
      if (out[k]) seen.push_back(k);
    }
    EXPECT_EQ(seen, c.seen) << c.name;
  }
}

TEST_F(DeviceChain, RemapChangesASingleBufferedEventOnly) {
  remapTable[kA] = kS;
  RemapDeviceProxy remap(&device);
  DIDEVICEOBJECTDATA e{};
  e.dwOfs = kA;
  // Three events are enough for the read of one and the read of two that follow.
  device.events = {e, e, e};
  DIDEVICEOBJECTDATA r[2]{};
  DWORD n = 1;
  ASSERT_EQ(remap.GetDeviceData(sizeof(DIDEVICEOBJECTDATA), r, &n, 0), DI_OK);
  EXPECT_EQ(r[0].dwOfs, static_cast<DWORD>(kS));
  n = 2;
  ASSERT_EQ(remap.GetDeviceData(sizeof(DIDEVICEOBJECTDATA), r, &n, 0), DI_OK);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(r[0].dwOfs, static_cast<DWORD>(kA)) << "several at once pass unmapped";
  EXPECT_EQ(RemapScanCode(remapTable, 0x1234), 0x1234u) << "offsets past the table are left";
}

TEST_F(DeviceChain, CreateDeviceBuildsTheChains) {
  std::string dir = dvtest::FreshTempDir("input_chains");
  char old[MAX_PATH];
  // The remap file is found relative to the current folder, so the test works in a fresh one. Vyr
  // exists but stays empty until the last step, which is why the first keyboard gets no remap
  // wrapper.
  GetCurrentDirectoryA(MAX_PATH, old);
  SetCurrentDirectoryA(dir.c_str());
  dvtest::MakeDirs(dir + "\\Vyr");

  FakeDirectInput system;
  InputProxy input(&system);
  IDirectInputDevice8A* out = nullptr;

  ASSERT_EQ(input.CreateDevice(kJoystick, &out, nullptr), DI_OK);
  EXPECT_EQ(out, system.created.back()) << "other devices are not wrapped";

  ASSERT_EQ(input.CreateDevice(kGuidSysMouse, &out, nullptr), DI_OK);
  auto* mouse = dynamic_cast<InputDeviceProxy*>(out);
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(mouse->kind, DeviceKind::kMouse);
  EXPECT_EQ(mouse->inner, system.created.back());

  inputSettings.gestureSupport = 1;
  ASSERT_EQ(input.CreateDevice(kGuidSysKeyboard, &out, nullptr), DI_OK);
  auto* keyboard = dynamic_cast<InputDeviceProxy*>(out);
  ASSERT_NE(keyboard, nullptr) << "no remap file: no remap wrapper";
  auto* gesture = dynamic_cast<GestureDeviceProxy*>(keyboard->inner);
  ASSERT_NE(gesture, nullptr);
  // The gesture wrapper sits between InputDeviceProxy and the real device.
  EXPECT_EQ(gesture->inner, system.created.back());

  inputSettings.gestureSupport = 0;
  // 0x21 bytes fill entries 0 to 0x20, so the 0x55 lands in the last one read and entry 0x21 keeps
  // its zero from SetUp.
  dvtest::Bytes shortTable(0x21, 0);
  shortTable[0x20] = 0x55;
  dvtest::WriteBytes(dir + "\\Vyr\\Remap.data", shortTable);
  ASSERT_EQ(input.CreateDevice(kGuidSysKeyboard, &out, nullptr), DI_OK);
  auto* remap = dynamic_cast<RemapDeviceProxy*>(out);
  ASSERT_NE(remap, nullptr);
  // Remapping is the outermost layer, so it also applies to what InputDeviceProxy adds, such as
  // queued keys.
  EXPECT_NE(dynamic_cast<InputDeviceProxy*>(remap->inner), nullptr);
  EXPECT_EQ(remapTable[0x20], 0x55) << "a short file fills what it has";
  EXPECT_EQ(remapTable[0x21], 0);

  SetCurrentDirectoryA(old);
}

}  // namespace
