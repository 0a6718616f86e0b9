// The exported DirectInput8Create: the game's DirectInput object passes through here, so
// its keyboard and mouse can be wrapped.
#include <new>

#include "core/core_state.h"
#include "input/dinput_api.h"
#include "input/input_messages.h"
#include "input/input_proxy.h"
#include "input/input_settings.h"
#include "input/input_settings_file.h"
#include "input/input_state.h"
#include "input/macro_engine.h"
#include "input/macro_functions.h"
#include "input/remap_table.h"
#include "input/timed_triggers.h"

namespace {

typedef HRESULT(WINAPI* DirectInput8CreateFn)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);

// Each call starts from empty state, so no macro, trigger or remap entry of an earlier call
// outlives it.
void ResetInputProxy() {
  ResetInjectionState(inputState);
  inputSettings = InputSettings{};
  macroIndex = MacroIndex{};
  for (uint32_t& armed : triggerArmedAt) armed = 0;
  for (uint8_t& entry : remapTable) entry = 0;
}

}  // namespace

extern "C" HRESULT WINAPI DirectInput8Create(HINSTANCE instance, DWORD version, REFIID riid, LPVOID* out,
                                             LPUNKNOWN outer) {
  ResetInputProxy();

  // This export bears the same name as the real function, which is therefore looked up in the
  // system's own library.
  HMODULE system = LoadSystemLibrary("dinput8.dll");
  auto realCreate = reinterpret_cast<DirectInput8CreateFn>(FindSystemExport(system, "DirectInput8Create"));
  if (!realCreate) {
    if (!core.gameWindow) core.gameWindow = FindOwnGameWindow();
    ShowFatalError(msg::kNoSystemDirectInput);
  }

  HWND window = FindOwnGameWindow();
  // Without a window or an out pointer nothing is wrapped and the settings file is not read; the
  // system function gives the answer.
  if (!window || !out) return realCreate(instance, version, riid, out, outer);
  if (!core.gameWindow) core.gameWindow = window;

  // The object is received in a local, so a failed call returns its error with the caller's
  // pointer untouched.
  void* real = nullptr;
  HRESULT hr = realCreate(instance, version, riid, &real, outer);
  if (FAILED(hr)) return hr;

  ReadInputSettingsFile();
  // The index is built from the settings, so it has to follow the read.
  IndexMacros(inputSettings, macroIndex);
  // Only the ANSI interface the game uses is wrapped; any other is handed out as it is.
  if (!inputSettings.inputFeatures || !IsEqualGUID(riid, kIIDDirectInput8A)) {
    *out = real;
    return DI_OK;
  }
  // Reached only when the object will be wrapped; the triggers count from this moment.
  ArmTimedTriggers(inputSettings, triggerArmedAt, GetTickCount());
  FillMacroFunctions();
  *out = new (std::nothrow) InputProxy(static_cast<IDirectInput8A*>(real));
  return DI_OK;
}
