#pragma once
// A DirectInput device wrapper that forwards all 32 methods to the device it wraps; the
// input, gesture and remap wrappers derive from it and replace the reads they change.
// Wrappers are never freed: Release only forwards.
#include "input/dinput_api.h"
#include "interfaces/input_device8_methods.h"

struct ForwardingDevice : IDirectInputDevice8A {
  explicit ForwardingDevice(IDirectInputDevice8A* wrapped) : inner(wrapped) {}
  IDirectInputDevice8A* inner;

  DV_INPUT_DEVICE8_METHODS(DV_DECLARE_METHOD)
};
