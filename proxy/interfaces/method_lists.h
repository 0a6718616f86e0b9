#pragma once
// What the interface lists (device8_methods.h, direct3d8_methods.h, input_device8_methods.h)
// share. The Direct3D 8 types in them carry DV_D8: empty where d3d8.h declares them at global
// scope, d3d8:: in the Direct3D 9 back-end, which keeps them in that namespace.
#ifndef DV_D8
#define DV_D8
#endif

// Declares a method of a list as an override: LIST(DV_DECLARE_METHOD) inside the class.
#define DV_DECLARE_METHOD(slot, result, name, parameters, arguments) \
  result STDMETHODCALLTYPE name parameters override;
