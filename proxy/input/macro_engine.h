#pragma once
// Macros: one per input slot, run in ascending slot order over the keyboard poll's working
// buffer, so presses they write reach the macros of higher slots in the same poll.
#include <cstdint>

#include "core/ingame_functions.h"
#include "input/input_settings.h"
#include "input/input_state.h"

// What a poll's macros and triggers reach outside the input state.
struct MacroEnvironment {
  uint32_t now;                        // tick count in milliseconds
  const InGameFunction* functions;     // kInGameFunctionCount entries; a null entry does nothing
  void (*deleteFile)(const char* path);  // the two save-deleting functions
};

void RunMacros(InputInjectionState& state, InputSettings& settings, uint8_t buffer[kSlotCount],
               const MacroEnvironment& env);
