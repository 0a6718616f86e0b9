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

// The slots that have a macro and, per slot, the slots its list names, as bit sets: a poll then
// visits only macros that can fire and writes only the slots a list names, instead of walking
// all 266 slots each time. Built from the macro table when it is loaded (the table does not
// change afterwards).
constexpr int kSlotWords = (kSlotCount + 31) / 32;
struct MacroIndex {
  uint32_t live[kSlotWords];                // bit k: slot k has a macro of a known type
  uint32_t listed[kSlotCount][kSlotWords];  // bit j of row k: the macro of slot k lists slot j
};
void IndexMacros(const InputSettings& settings, MacroIndex& index);
// The index of inputSettings' macro table.
extern MacroIndex macroIndex;

void RunMacros(InputInjectionState& state, InputSettings& settings, const MacroIndex& index,
               uint8_t buffer[kSlotCount], const MacroEnvironment& env);
