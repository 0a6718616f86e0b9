// The DirectInput device wrappers against a recording fake device: every slot a wrapper does
// not replace reaches the wrapped device as the same slot with the same arguments, and the
// result comes back unchanged.
#include <gtest/gtest.h>

#include <set>

#include "input/forwarding_device.h"
#include "input/input_device_proxy.h"
#include "interfaces/input_device8_methods.h"
#include "test_support/slot_calls.h"

namespace {

class RecordingInputDevice : public IDirectInputDevice8A, public dvtest::CallLog {
 public:
  DV_INPUT_DEVICE8_METHODS(DV_RECORD_METHOD)
};

#define DV_SLOT_INTERFACE IDirectInputDevice8A
const dvtest::SlotRow<IDirectInputDevice8A> kSlots[] = {DV_INPUT_DEVICE8_METHODS(DV_SLOT_ROW)};
#undef DV_SLOT_INTERFACE

constexpr unsigned kGetDeviceState = 9, kGetDeviceData = 10;

TEST(InputForwarding, TheMethodListHoldsEverySlotInOrder) { dvtest::ExpectEverySlotInOrder(kSlots, 32); }

TEST(InputForwarding, EachWrapperPassesOnEverySlotItDoesNotReplace) {
  RecordingInputDevice device;
  ForwardingDevice plain(&device);
  InputDeviceProxy keyboard(&device, DeviceKind::kKeyboard);
  GestureDeviceProxy gesture(&device, DeviceKind::kMouse);
  RemapDeviceProxy remap(&device);
  struct Wrapper {
    const char* name;
    IDirectInputDevice8A* device;
    std::set<unsigned> replaced;
  };
  const Wrapper wrappers[] = {{"forwarding", &plain, {}},
                              {"input", &keyboard, {kGetDeviceState, kGetDeviceData}},
                              {"gesture", &gesture, {kGetDeviceState}},
                              {"remap", &remap, {kGetDeviceState, kGetDeviceData}}};
  for (const Wrapper& w : wrappers) {
    SCOPED_TRACE(w.name);
    dvtest::ExpectForwarded(kSlots, w.device, static_cast<IDirectInputDevice8A*>(&device), device, w.replaced);
  }
}

}  // namespace
