#pragma once
// The game's keyboard or mouse as the input proxy hands it out: polls compose injected
// input, macros and triggers into what the game reads; buffered reads serve the queue.
#include "input/forwarding_device.h"

enum class DeviceKind { kKeyboard = 1, kMouse = 2 };

struct InputDeviceProxy : ForwardingDevice {
  InputDeviceProxy(IDirectInputDevice8A* wrapped, DeviceKind k) : ForwardingDevice(wrapped), kind(k) {}
  DeviceKind kind;

  HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) override;
  HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD recordSize, LPDIDEVICEOBJECTDATA records, LPDWORD inOut,
                                          DWORD flags) override;
};

// Between the input wrapper and the device when gesture support is on.
struct GestureDeviceProxy : ForwardingDevice {
  GestureDeviceProxy(IDirectInputDevice8A* wrapped, DeviceKind k) : ForwardingDevice(wrapped), kind(k) {}
  DeviceKind kind;

  HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) override;
};

// Outermost on the keyboard when Vyr\Remap.data exists.
struct RemapDeviceProxy : ForwardingDevice {
  explicit RemapDeviceProxy(IDirectInputDevice8A* wrapped) : ForwardingDevice(wrapped) {}

  HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) override;
  HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD recordSize, LPDIDEVICEOBJECTDATA records, LPDWORD inOut,
                                          DWORD flags) override;
};
