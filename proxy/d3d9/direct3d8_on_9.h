#pragma once
// The Direct3D object handed to the game in the Direct3D 9 builds: the Direct3D 8 interface on
// top of a Direct3D 9 object. Its own count; adapter queries forwarded with the Direct3D 9
// arguments they need; capabilities from the probed copy; CreateDevice makes a Device8On9.
#include "d3d9/d3d8_interfaces.h"
#include "interfaces/direct3d8_methods.h"

struct Direct3D8On9 final : d3d8::IDirect3D8 {
  explicit Direct3D8On9(IDirect3D9* real) : real(real) {}

  // CreateDevice is in create_device8on9.cpp, the others in direct3d8_on_9.cpp.
  DV_DIRECT3D8_METHODS(DV_DECLARE_METHOD)

  IDirect3D9* real;  // owned; released when the wrapper's count reaches 0
  ULONG refCount = 1;
};
