// The key-remapper exports the settings program calls in its own process to ask the player
// for a key: the system keyboard opened through the system's DirectInput. The reduced
// builds export them as stubs; the Direct3D 9 builds do not export them.
#include "core/build_variant.h"
#include "core/core_state.h"
#include "core/trace.h"
#include "input/dinput_api.h"
#include "input/input_messages.h"
#include "input/keyboard_format.h"

namespace {

typedef HRESULT(WINAPI* DirectInput8CreateFn)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);

// What Init opens and End closes. A null member means there is nothing to release, which lets End
// clean up after a failure at any step.
struct KeyRemapperState {
  HMODULE library;
  IDirectInput8A* input;
  IDirectInputDevice8A* keyboard;
};
KeyRemapperState remapper;

// Keys are read even while another window has the focus, and other programs keep their own
// keyboard access.
constexpr DWORD kNonExclusiveBackground = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;  // 10

}  // namespace

extern "C" BOOL WINAPI VyrKeyRemapper_End();

namespace {

// Reports the failed step, releases what Init has opened so far and supplies Init's failure value.
BYTE Fail(const char* text) {
  OutputDebugStringA(text);
  VyrKeyRemapper_End();
  return 1;
}

// Returns 0 once the keyboard is open and 1 on failure. Each step stores its result in remapper
// before the next one starts, so End can undo it. Call End before another Init, because the
// members are overwritten.
BYTE Init(HWND window) {
  OutputDebugStringA(msg::kRemapperInitCalled);
  HINSTANCE instance = GetModuleHandleA("ri8d.dll");
  remapper.library = LoadSystemLibrary("dinput8.dll");
  if (!remapper.library) {
    // Nothing is held yet, so there is nothing to tear down.
    OutputDebugStringA(msg::kRemapperLoadLibraryFailed);
    return 1;
  }
  auto create = reinterpret_cast<DirectInput8CreateFn>(FindSystemExport(remapper.library, "DirectInput8Create"));
  if (!create) return Fail(msg::kRemapperGetProcAddressFailed);
  void* input = nullptr;
  if (FAILED(create(instance, 0x0800, kIIDDirectInput8A, &input, nullptr)) || !input) {
    return Fail(msg::kRemapperCreateFailed);
  }
  remapper.input = static_cast<IDirectInput8A*>(input);
  if (FAILED(remapper.input->CreateDevice(kGuidSysKeyboard, &remapper.keyboard, nullptr)) || !remapper.keyboard) {
    // End releases any non-null pointer, so one from a failed call must not stay here.
    remapper.keyboard = nullptr;
    return Fail(msg::kRemapperCreateDeviceFailed);
  }
  // DirectInput wants the data format and cooperative level set before the device is acquired.
  if (FAILED(remapper.keyboard->SetDataFormat(&KeyboardDataFormat()))) return Fail(msg::kRemapperSetDataFormatFailed);
  if (FAILED(remapper.keyboard->SetCooperativeLevel(window, kNonExclusiveBackground))) {
    return Fail(msg::kRemapperSetCooperativeLevelFailed);
  }
  OutputDebugStringA(msg::kRemapperDeviceCreated);
  remapper.keyboard->Acquire();
  return 0;
}

// Polls once without waiting and returns the lowest code whose byte is set: with 30 and 42 both
// down, the answer is 30. A result of 0 also covers no key, lost input and a keyboard that is not
// open.
BYTE Pressed() {
  if (!remapper.keyboard) return 0;
  BYTE keys[256] = {};
  HRESULT hr = remapper.keyboard->GetDeviceState(sizeof(keys), keys);
  if (hr == DIERR_INPUTLOST) {
    OutputDebugStringA(msg::kRemapperUnacquired);
    remapper.keyboard->Acquire();
    return 0;
  }
  for (int i = 0; i < 256; ++i) {
    if (keys[i]) return static_cast<BYTE>(i);
  }
  OutputDebugStringA(msg::kRemapperNoKeys);
  return 0;
}

// Releases in reverse order of opening; the library goes last because the code behind both Release
// calls lives in it. A repeated call finds the members null and returns 0.
BOOL End() {
  if (remapper.keyboard) {
    remapper.keyboard->Unacquire();
    remapper.keyboard->Release();
    remapper.keyboard = nullptr;
  }
  if (remapper.input) {
    remapper.input->Release();
    remapper.input = nullptr;
  }
  BOOL freed = 0;
  if (remapper.library) {
    freed = FreeLibrary(remapper.library);
    remapper.library = nullptr;
  }
  return freed;
}

// The reduced builds keep the names and have none of it.
BYTE NotBuilt() {
  FeatureNotBuilt("key remapper");
  return 0;
}

}  // namespace

extern "C" BYTE WINAPI VyrKeyRemapper_Init(HWND window) { return kReducedBuild ? NotBuilt() : Init(window); }
extern "C" BYTE WINAPI VyrKeyRemapper_Pressed() { return kReducedBuild ? NotBuilt() : Pressed(); }
extern "C" BOOL WINAPI VyrKeyRemapper_End() { return kReducedBuild ? NotBuilt() : End(); }
