#pragma once
// The table of the 43 in-game functions the type-14 macros call.
#include "core/ingame_functions.h"

extern InGameFunction macroFunctions[kInGameFunctionCount];

// Fills the table from the in-game functions; the reduced builds, which never touch the
// game's memory, put one function that says so at the indexes that need it.
void FillMacroFunctions();
// The reduced builds' replacement: a status message only.
void RefuseGameMemoryMacro();
