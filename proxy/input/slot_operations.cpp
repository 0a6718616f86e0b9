/*
 * Writes the requests to press, block or queue input into InputInjectionState, where the polls
 * pick them up. The slot functions all go through one range-checked setter and differ only in the
 * array they write, while the key functions append to the event queue. Requests that are out of
 * range or find the queue full are dropped without a report to the caller. Nothing here clears the
 * queue or takes events out of it.
 */
#include "input/input_state.h"

namespace {

// The bound shared by every slot array written here; negative slots must be refused as well, since
// callers pass a signed int.
bool Injectable(int slot) { return slot >= 0 && slot < kInjectableSlotCount; }

// Stores exactly kPressed or 0, so the bytes can be ANDed with button bytes or tested for
// non-zero, as MousePoll does.
void Set(uint8_t* slots, int slot, bool on) {
  if (Injectable(slot)) slots[slot] = on ? kPressed : 0;
}

void Append(InputInjectionState& state, uint32_t offset, uint32_t data) {
  // A full queue keeps its older events and drops the new one, so the order of what is already
  // queued never changes.
  if (state.queueCount >= kEventQueueCapacity) return;
  QueuedEvent& e = state.eventQueue[state.queueCount++];
  // Resets the whole entry first, so fields not set below cannot keep values from an earlier event
  // in the same place.
  e = QueuedEvent{};
  e.offset = offset;
  e.data = data;
}

}  // namespace

// Allowed stores kPressed, which lets the pressed bit through the AND in MousePoll; 0 blocks it.
void AllowSlot(InputInjectionState& state, int slot, bool allowed) { Set(state.allowMask, slot, allowed); }
void HoldSlot(InputInjectionState& state, int slot, bool held) { Set(state.holdSlots, slot, held); }
void PulsePhase1(InputInjectionState& state, int slot, bool on) { Set(state.pulsePhase1, slot, on); }
void PulsePhase0(InputInjectionState& state, int slot, bool on) { Set(state.pulsePhase0, slot, on); }
// Only ever sets the slot. The poll that delivers the tap clears it, so two taps before that poll
// count as one.
void TapSlot(InputInjectionState& state, int slot) { Set(state.tapSlots, slot, true); }

// Checks against kKeyCount and not the injectable slot count, because the queue carries keyboard
// scan codes; the check on the signed value also comes before the cast, which would turn -1 into a
// huge offset.
void QueueKey(InputInjectionState& state, int scanCode, bool down) {
  if (scanCode < 0 || scanCode >= kKeyCount) return;
  Append(state, static_cast<uint32_t>(scanCode), down ? kPressed : 0);
}

// Queues the pairs in array order, with each state byte passed on as given instead of being turned
// into kPressed or 0. Both arrays must hold count entries. With one place left in the queue, a
// sequence of three stores its first event and loses the other two. A count of 0 or less queues
// nothing.
void QueueSequence(InputInjectionState& state, const uint8_t* codes, const uint8_t* states, int count) {
  for (int i = 0; i < count; ++i) Append(state, codes[i], states[i]);
}
