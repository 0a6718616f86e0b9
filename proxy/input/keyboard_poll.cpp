#include "input/keyboard_poll.h"

#include <cstring>

#include "input/timed_triggers.h"

void KeyboardPoll(InputInjectionState& state, InputSettings& settings, const MacroIndex& macros,
                  uint32_t armedAt[kTriggerCount], const MacroEnvironment& env, const uint8_t keys[kKeyCount],
                  uint8_t* out, uint32_t outSize) {
  uint8_t buffer[kSlotCount];
  std::memcpy(buffer, keys, kKeyCount);
  std::memcpy(buffer + kFirstMouseSlot, state.lastMouseButtons, kSlotCount - kFirstMouseSlot);

  state.pollPhase = !state.pollPhase;
  const uint8_t* pulse = state.pollPhase ? state.pulsePhase1 : state.pulsePhase0;

  for (int k = 0; k < kKeyCount; ++k) {
    uint8_t value = (pulse[k] | state.holdSlots[k] | buffer[k]) & state.allowMask[k];
    // Taps come after the mask, so a blocked key can still be tapped.
    if (state.tapSlots[k]) {
      value = kPressed;
      state.tapSlots[k] = 0;
    }
    buffer[k] = value;
  }
  // The mouse poll applies the mask and the taps of the buttons.
  for (int k = kFirstMouseSlot; k < kFirstMouseSlot + kMouseButtonCount; ++k) {
    buffer[k] |= state.holdSlots[k] | pulse[k];
  }

  if (settings.startupEscape) {
    if (state.pollPhase) buffer[kEscapeKey] = kPressed;
  } else if (state.graveKeyNextPoll) {
    state.graveKeyNextPoll = false;
    buffer[kGraveKey] = kPressed;
  } else {
    RunTimedTriggers(settings, armedAt, buffer, env.now);
    RunMacros(state, settings, macros, buffer, env);
  }

  uint32_t copied = outSize < kSlotCount ? outSize : kSlotCount;
  std::memcpy(out, buffer, copied);
  if (outSize > copied) std::memset(out + copied, 0, outSize - copied);

  std::memcpy(state.previousState, buffer, kSlotCount);
  std::memcpy(state.mouseFromKeyboardPoll, buffer + kFirstMouseSlot, kSlotCount - kFirstMouseSlot);

  // Only the game's copy loses the key; macros bound to it keep their edges.
  if (settings.blockGraveKey && outSize > kGraveKey) out[kGraveKey] = 0;
}
