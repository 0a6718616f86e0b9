#pragma once
// The keyboard poll: the device's keys plus everything injected, then the timed triggers
// and the macros, into the state the game reads. Fixed work, no allocation.
#include <cstdint>

#include "input/input_settings.h"
#include "input/input_state.h"
#include "input/macro_engine.h"

// keys: the 256 bytes the device reported. out/outSize: the caller's buffer; bytes past
// the 266 slots are zeroed, a smaller buffer gets only what fits.
// macros: the index of settings' macro table.
void KeyboardPoll(InputInjectionState& state, InputSettings& settings, const MacroIndex& macros,
                  uint32_t armedAt[kTriggerCount], const MacroEnvironment& env, const uint8_t keys[kKeyCount],
                  uint8_t* out, uint32_t outSize);
