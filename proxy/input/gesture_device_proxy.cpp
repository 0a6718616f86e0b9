/*
 * Puts the gesture translation between the device and the outer input proxy. Keyboard reads are
 * translated on each successful poll, mouse reads only while a gesture is active.
 */
#include <cstring>

#include "input/gesture.h"
#include "input/input_device_proxy.h"

HRESULT GestureDeviceProxy::GetDeviceState(DWORD size, LPVOID data) {
  if (kind == DeviceKind::kKeyboard) {
    uint8_t keys[kKeyCount] = {};
    HRESULT hr = inner->GetDeviceState(kKeyCount, keys);
    if (FAILED(hr)) return hr;
    GestureKeyboard(inputState, keys);
    // Translation needs all 256 keys, so the caller's size limits only this copy.
    if (data) std::memcpy(data, keys, size < kKeyCount ? size : kKeyCount);
    return DI_OK;
  }
  if (kind != DeviceKind::kMouse || !inputState.gestureActive) return inner->GetDeviceState(size, data);
  // Whatever the device reported, even on failure, is what the translation works on.
  MouseState mouse{};
  inner->GetDeviceState(sizeof(mouse), &mouse);
  GestureMouse(inputState, mouse);
  if (data) std::memcpy(data, &mouse, size < sizeof(mouse) ? size : sizeof(mouse));
  return DI_OK;
}
