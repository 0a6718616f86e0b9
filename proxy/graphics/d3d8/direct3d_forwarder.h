#pragma once
// A Direct3D object wrapper whose every slot forwards to `real`, the object it wraps: the
// same operation with the same arguments, its result unchanged. The D3D8Proxy replaces the
// slots it intercepts.
#include <d3d8.h>

#include "interfaces/direct3d8_methods.h"

struct Direct3DForwarder : IDirect3D8 {
  explicit Direct3DForwarder(IDirect3D8* real) : real(real) {}
  DV_DIRECT3D8_METHODS(DV_DECLARE_METHOD)

  IDirect3D8* real;  // the wrapped object
};
