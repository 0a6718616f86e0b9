// The cost of the game's keyboard poll through the whole wrapper chain (remap, input,
// gesture) with every macro slot and all four triggers loaded, measured side by side with a
// poll of the bare system keyboard in many short interleaved blocks; the median of the paired
// ratios is reported, with a control of the bare keyboard against itself. Also counts
// allocations on the poll path.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/core_state.h"
#include "input/input_device_proxy.h"
#include "input/input_settings.h"
#include "input/input_state.h"
#include "input/keyboard_format.h"
#include "input/macro_engine.h"
#include "input/macro_functions.h"
#include "input/remap_table.h"
#include "input/timed_triggers.h"
#include "support/bench_stats.h"
#include "support/counting_new.h"

namespace {

typedef HRESULT(WINAPI* DirectInput8CreateFn)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);

int64_t Ticks() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart;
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
  IndexMacros(inputSettings, macroIndex);
  ArmTimedTriggers(inputSettings, triggerArmedAt, GetTickCount());
  FillMacroFunctions();
  for (int i = 0; i < kKeyCount; ++i) remapTable[i] = static_cast<uint8_t>(255 - i);
}

// Counter ticks per poll.
double TimePolls(IDirectInputDevice8A* device, int n) {
  BYTE keys[256];
  const int64_t start = Ticks();
  for (int i = 0; i < n; ++i) device->GetDeviceState(sizeof(keys), keys);
  return static_cast<double>(Ticks() - start) / n;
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

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const double microsecondsPerTick = 1e6 / static_cast<double>(frequency.QuadPart);
  const int kBlocks = 401, kPollsPerBlock = 40;
  struct Load {
    const char* name;
    int held;
    double target;
  };
  const Load loads[] = {{"8 keys held", 8, 1.1}, {"every slot held", kInjectableSlotCount, 1.2}};
  for (const Load& load : loads) {
    LoadMacros(load.held);
    TimePolls(bare, 500);
    TimePolls(&chain, 500);
    // Sides 0 and 1 are both the bare keyboard, the control; side 2 is the chain.
    std::vector<double> times[3];
    for (auto& t : times) t.reserve(kBlocks);
    long allocated = 0;
    for (int b = 0; b < kBlocks; ++b) {
      for (int k = 0; k < 3; ++k) {
        // Every order of the three in turn.
        static const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        const int side = kOrders[b % 6][k];
        const long before = bench::AllocationCount();
        times[side].push_back(TimePolls(side == 2 ? static_cast<IDirectInputDevice8A*>(&chain) : bare, kPollsPerBlock));
        if (side == 2) allocated += bench::AllocationCount() - before;
      }
    }
    std::printf("keyboard poll, 266 macros, 4 triggers, %s: bare %.3f us, full chain %.3f us (medians of %d blocks "
                "of %d polls), allocations on the poll path %ld (target 0: %s)\n",
                load.name, bench::Median(times[0]) * microsecondsPerTick, bench::Median(times[2]) * microsecondsPerTick,
                kBlocks, kPollsPerBlock, allocated, bench::Verdict(allocated == 0));
    bench::ReportWithin("control, bare / bare:", bench::SpreadOf(bench::PairedRatios(times[1], times[0])), 0.98, 1.02,
                        3);
    bench::ReportAtMost("ratio full chain / bare:", bench::SpreadOf(bench::PairedRatios(times[2], times[0])),
                        load.target, 3);
  }
  DestroyWindow(window);
  return 0;
}
