#pragma once
// A recording stand-in for the real device: every slot logs its slot number and the bit
// patterns of its arguments and returns a per-slot sentinel, so a test sees exactly what a
// wrapper passed on. AddRef and Release also keep a count, for teardown tests.
#include <d3d8.h>

#include "interfaces/device8_methods.h"
#include "test_support/slot_calls.h"

namespace wrappertest {

class FakeDevice8Slots : public IDirect3DDevice8, public dvtest::CallLog {
 public:
  DV_DEVICE8_METHODS(DV_RECORD_METHOD)
};

using FakeDevice8 = dvtest::CountedFake<FakeDevice8Slots>;

}  // namespace wrappertest
