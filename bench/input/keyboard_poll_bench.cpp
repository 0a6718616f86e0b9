// The cost of the game's keyboard poll through the whole wrapper chain (remap, input,
// gesture) with every macro slot and all four triggers loaded, measured side by side with a
// poll of the bare system keyboard. Also counts allocations on the poll path.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/core_state.h"
#include "input/input_device_proxy.h"
#include "input/input_settings.h"
#include "input/input_state.h"
#include "input/keyboard_format.h"
#include "input/macro_functions.h"
#include "input/remap_table.h"
#include "input/timed_triggers.h"

namespace {
long allocations;
}  // namespace

void* operator new(size_t n) {
  ++allocations;
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

typedef HRESULT(WINAPI* DirectInput8CreateFn)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);

double Now() {
  LARGE_INTEGER c, f;
  QueryPerformanceCounter(&c);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// Every slot has a macro; the held slots make theirs run on every poll.
void LoadMacros(int heldSlots) {
  std::memset(&inputSettings, 0, sizeof(inputSettings));
  inputSettings.version = kInputSettingsVersion;
  inputSettings.inputFeatures = 1;
  inputSettings.gestureSupport = 1;
  for (int k = 0; k < kSlotCount; ++k) {
    Macro& m = inputSettings.macros[k];
    m.type = static_cast<uint8_t>(3 + k % 9);  // the slot-list types 3 to 11, the widest
    m.body[(k + 1) % kSlotCount] = 1;
    m.body[(k + 7) % kSlotCount] = 1;
  }
  for (int t = 0; t < kTriggerCount; ++t) {
    inputSettings.triggers[t].interval = 1 + t;
    inputSettings.triggers[t].enabled = 1;
    inputSettings.triggers[t].slots[0x40 + t] = 0x80;
  }
  ResetInjectionState(inputState);
  for (int k = 0; k < heldSlots; ++k) HoldSlot(inputState, (k * 37) % kInjectableSlotCount, true);
  ArmTimedTriggers(inputSettings, triggerArmedAt, GetTickCount());
  FillMacroFunctions();
  for (int i = 0; i < kKeyCount; ++i) remapTable[i] = static_cast<uint8_t>(255 - i);
}

double TimePolls(IDirectInputDevice8A* device, int n) {
  BYTE keys[256];
  double start = Now();
  for (int i = 0; i < n; ++i) device->GetDeviceState(sizeof(keys), keys);
  return (Now() - start) / n;
}

}  // namespace

int main() {
  HWND window = CreateWindowA("STATIC", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  auto create =
      reinterpret_cast<DirectInput8CreateFn>(FindSystemExport(LoadSystemLibrary("dinput8.dll"), "DirectInput8Create"));
  void* object = nullptr;
  if (!create || FAILED(create(GetModuleHandleA(nullptr), 0x0800, kIIDDirectInput8A, &object, nullptr))) {
    std::printf("input bench: no system DirectInput\n");
    return 1;
  }
  IDirectInputDevice8A* bare = nullptr;
  static_cast<IDirectInput8A*>(object)->CreateDevice(kGuidSysKeyboard, &bare, nullptr);
  if (!bare) {
    std::printf("input bench: no system keyboard\n");
    return 1;
  }
  bare->SetDataFormat(&KeyboardDataFormat());
  bare->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
  bare->Acquire();

  GestureDeviceProxy gesture(bare, DeviceKind::kKeyboard);
  InputDeviceProxy input(&gesture, DeviceKind::kKeyboard);
  RemapDeviceProxy chain(&input);

  const int kPolls = 20000;
  struct Load {
    const char* name;
    int held;
  };
  const Load loads[] = {{"8 keys held", 8}, {"every slot held", kInjectableSlotCount}};
  for (const Load& load : loads) {
    LoadMacros(load.held);
    TimePolls(bare, 500);
    TimePolls(&chain, 500);
    double bareBest = 1e9, chainBest = 1e9;
    long allocated = 0;
    for (int round = 0; round < 5; ++round) {  // interleaved, best of five
      double b = TimePolls(bare, kPolls);
      long before = allocations;
      double c = TimePolls(&chain, kPolls);
      allocated += allocations - before;
      if (b < bareBest) bareBest = b;
      if (c < chainBest) chainBest = c;
    }
    std::printf("keyboard poll, 266 macros, 4 triggers, %s: bare %.3f us, full chain %.3f us, ratio %.2f, "
                "allocations on the poll path %ld\n",
                load.name, bareBest * 1e6, chainBest * 1e6, chainBest / bareBest, allocated);
  }
  DestroyWindow(window);
  return 0;
}
