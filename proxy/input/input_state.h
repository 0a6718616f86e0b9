#pragma once
// Chief header of the input proxy: the one record of injected input, shared by the device
// wrappers, the macro engine, the in-game functions and the script commands. Nothing is
// locked: the game polls input and presents frames on one thread.
#include <cstdint>

#include "input/input_slots.h"
#include "input/mouse_injection.h"

constexpr int kEventQueueCapacity = 256;

// The layout of a buffered device-object record as the game reads it; only offset (the
// scan code) and data (0x80 down, 0 up) are ever filled.
struct QueuedEvent {
  uint32_t offset;
  uint32_t data;
  uint32_t timeStamp;
  uint32_t sequence;
  uint32_t appData;
};
static_assert(sizeof(QueuedEvent) == 20, "buffered record layout");

struct InputInjectionState {
  uint8_t allowMask[kSlotCount];    // 0x80 allowed, 0 blocked; ANDed into what the game sees
  uint8_t holdSlots[kSlotCount];    // pressed on every poll until cleared
  uint8_t pulsePhase1[kSlotCount];  // pressed on polls of phase 1
  uint8_t pulsePhase0[kSlotCount];  // pressed on polls of phase 0
  uint8_t tapSlots[kSlotCount];     // pressed once, then cleared
  uint8_t previousState[kSlotCount];
  uint8_t mouseFromKeyboardPoll[10];
  uint8_t lastMouseButtons[10];  // raw buttons 0..7, then wheel up, wheel down
  bool pollPhase;

  QueuedEvent eventQueue[kEventQueueCapacity];
  uint32_t queueRead, queueCount;
  bool closeWithGraveKey;
  bool graveKeyNextPoll;

  MouseInjection mouse;

  bool gestureActive;
  int gestureCode;  // 0 none, 1 horizontal, 2 vertical, 3 diagonal, 4 no new gesture
  int gestureBits;
  bool button0Pending, button0Reported;
};

extern InputInjectionState inputState;

// Zeroes everything, allows every slot and sets the phase so the first poll has phase 0.
void ResetInjectionState(InputInjectionState& state);

// Slot operations; slots 264 and above (the wheel) are ignored.
void AllowSlot(InputInjectionState& state, int slot, bool allowed);
void HoldSlot(InputInjectionState& state, int slot, bool held);
void PulsePhase1(InputInjectionState& state, int slot, bool on);
void PulsePhase0(InputInjectionState& state, int slot, bool on);
void TapSlot(InputInjectionState& state, int slot);

// Appends behind the queued events; what does not fit in the queue is dropped.
void QueueKey(InputInjectionState& state, int scanCode, bool down);
void QueueSequence(InputInjectionState& state, const uint8_t* codes, const uint8_t* states, int count);
