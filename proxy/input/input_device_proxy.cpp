/*
 * Turns the game's device reads into reads of the composed input. A keyboard or mouse poll fetches
 * the full device state into a local, lets the poll function change it, then copies out what the
 * caller has room for. A failed device read returns before that, so phase, taps and macro edges do
 * not advance. Buffered reads try the injected queue first and fall back to the device.
 */
#include "input/input_device_proxy.h"

#include <cstring>

#include "input/buffered_read.h"
#include "input/frame_delta.h"
#include "input/input_settings.h"
#include "input/input_state.h"
#include "input/keyboard_poll.h"
#include "input/macro_engine.h"
#include "input/macro_functions.h"
#include "input/mouse_poll.h"

namespace {

// A failure to delete a save is not the player's concern.
void DeleteSave(const char* path) { DeleteFileA(path); }

DWORD Smaller(DWORD a, DWORD b) { return a < b ? a : b; }

}  // namespace

HRESULT InputDeviceProxy::GetDeviceState(DWORD size, LPVOID data) {
  // A keyboard poll without a buffer copies nothing out, yet still advances the phase, taps and
  // macros.
  if (!data) size = 0;
  if (kind == DeviceKind::kKeyboard) {
    uint8_t keys[kKeyCount] = {};
    HRESULT hr = inner->GetDeviceState(kKeyCount, keys);
    if (FAILED(hr)) return hr;
    const MacroEnvironment env{GetTickCount(), macroFunctions, DeleteSave};
    KeyboardPoll(inputState, inputSettings, macroIndex, triggerArmedAt, env, keys, static_cast<uint8_t*>(data), size);
    return DI_OK;
  }
  if (kind == DeviceKind::kMouse) {
    MouseState mouse{};
    HRESULT hr = inner->GetDeviceState(sizeof(mouse), &mouse);
    if (FAILED(hr)) return hr;
    MousePoll(inputState, mouse, CurrentFrameDelta());
    if (data) std::memcpy(data, &mouse, Smaller(size, sizeof(mouse)));
    return DI_OK;
  }
  return inner->GetDeviceState(size, data);
}

HRESULT InputDeviceProxy::GetDeviceData(DWORD recordSize, LPDIDEVICEOBJECTDATA records, LPDWORD inOut,
                                        DWORD flags) {
  // A single-event read without a record to fill is the device's business.
  if (inOut && (records || *inOut != 1)) {
    QueuedEvent event;
    if (ServeBufferedRead(inputState, inputSettings, *inOut, event)) {
      // The caller's record size limits the copy: a 16-byte record gets the first 16 of the
      // event's 20 bytes, without appData.
      std::memcpy(records, &event, Smaller(recordSize, sizeof(event)));
      *inOut = 1;
      return DI_OK;
    }
  }
  return inner->GetDeviceData(recordSize, records, inOut, flags);
}
