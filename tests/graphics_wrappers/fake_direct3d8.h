#pragma once
// A recording stand-in for the system runtime's Direct3D object, as FakeDevice8 is for the
// device, with a reference count and a display mode of its own.
#include <d3d8.h>

#include "interfaces/direct3d8_methods.h"
#include "test_support/slot_calls.h"

namespace wrappertest {

class FakeDirect3D8Slots : public IDirect3D8, public dvtest::CallLog {
 public:
  DV_DIRECT3D8_METHODS(DV_RECORD_METHOD)
};

class FakeDirect3D8 : public dvtest::CountedFake<FakeDirect3D8Slots> {
 public:
  HRESULT displayModeResult = D3D_OK;
  D3DDISPLAYMODE displayMode{800, 600, 60, D3DFMT_R5G6B5};

  HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
    Record(8, adapter, mode);
    if (mode) *mode = displayMode;
    return displayModeResult;
  }
};

}  // namespace wrappertest
