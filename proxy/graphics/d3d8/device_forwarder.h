#pragma once
// A device wrapper whose every slot forwards to `real`, the device it wraps: the same
// operation with the same arguments, its result unchanged. The DeviceProxy replaces the slots
// it intercepts.
#include <d3d8.h>

#include "interfaces/device8_methods.h"

struct DeviceForwarder : IDirect3DDevice8 {
  explicit DeviceForwarder(IDirect3DDevice8* real) : real(real) {}
  DV_DEVICE8_METHODS(DV_DECLARE_METHOD)

  IDirect3DDevice8* real;  // the wrapped device
};
