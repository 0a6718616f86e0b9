/*
 * Lets a test feed device state and buffered events to code that talks to DirectInput, then check
 * what was requested. The base struct turns the shared method list into succeeding overrides, and
 * the fake device overrides the reads and the COM identity methods on top of it. A test sets the
 * state, result and events before a read; state reads copy, data reads drain the queue, and both
 * leave a record of the call. The DirectInput object hands out such devices and keeps their
 * pointers for the test.
 */
#pragma once
// A DirectInput device that reports scripted states and events and records the sizes it
// was asked for. Only the reads have behaviour; every other method succeeds.
#include <cstring>
#include <deque>
#include <vector>

#include "input/dinput_api.h"
#include "interfaces/input_device8_methods.h"

// Every method of the device succeeding and doing nothing.
struct SucceedingInputDevice : IDirectInputDevice8A {
// The cast lets one body serve slots returning HRESULT and slots returning ULONG.
#define DV_SUCCEED(slot, result, name, parameters, arguments) \
  result STDMETHODCALLTYPE name parameters override { return static_cast<result>(DI_OK); }
  DV_INPUT_DEVICE8_METHODS(DV_SUCCEED)
#undef DV_SUCCEED
};

struct FakeInputDevice : SucceedingInputDevice {
  std::vector<uint8_t> state = std::vector<uint8_t>(256, 0);
  HRESULT stateResult = DI_OK;
  std::deque<DIDEVICEOBJECTDATA> events;
  std::vector<DWORD> stateSizes;
  int dataCalls = 0;

  HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) override {
    // Recorded before the failure check, so failed reads are logged too.
    stateSizes.push_back(size);
    if (FAILED(stateResult)) return stateResult;
    // Cleared first, so a request for 272 bytes gets 256 from state and 16 zeros.
    std::memset(data, 0, size);
    std::memcpy(data, state.data(), size < state.size() ? size : state.size());
    return DI_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD, LPDIDEVICEOBJECTDATA records, LPDWORD inOut, DWORD) override {
    ++dataCalls;
    DWORD n = 0;
    while (n < *inOut && !events.empty()) {
      // A null records pointer still removes and counts events, which is how DirectInput flushes
      // its buffer.
      if (records) records[n] = events.front();
      events.pop_front();
      ++n;
    }
    *inOut = n;
    return DI_OK;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  // Releasing deletes nothing, so pointers held by the test stay valid.
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// A DirectInput object whose devices are FakeInputDevices.
struct FakeDirectInput : IDirectInput8A {
  std::vector<FakeInputDevice*> created;
  HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID, LPDIRECTINPUTDEVICE8A* out, LPUNKNOWN) override {
    created.push_back(new FakeInputDevice);
    *out = created.back();
    return DI_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE EnumDevices(DWORD, LPDIENUMDEVICESCALLBACKA, LPVOID, DWORD) override { return DI_OK; }
  HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID) override { return DI_OK; }
  HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return DI_OK; }
  HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD) override { return DI_OK; }
  HRESULT STDMETHODCALLTYPE FindDevice(REFGUID, LPCSTR, LPGUID) override { return DI_OK; }
  HRESULT STDMETHODCALLTYPE EnumDevicesBySemantics(LPCSTR, LPDIACTIONFORMATA, LPDIENUMDEVICESBYSEMANTICSCBA, LPVOID, DWORD) override { return DI_OK; }
  HRESULT STDMETHODCALLTYPE ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK, LPDICONFIGUREDEVICESPARAMSA, DWORD, LPVOID) override { return DI_OK; }
};
