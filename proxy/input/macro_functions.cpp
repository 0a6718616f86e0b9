#include "input/macro_functions.h"

#include "core/build_variant.h"
#include "input/input_messages.h"
#include "input/status_message.h"

InGameFunction macroFunctions[kInGameFunctionCount];

namespace {
bool NeedsGameMemory(int index) { return (index >= 27 && index <= 30) || (index >= 33 && index <= 42); }
}  // namespace

// A back-end without a status overlay (the Direct3D 9 builds for now) shows nothing; where
// the graphics back-end defines ShowStatus, its definition replaces this one at link time.
// It lives here, not in a file of its own, so the linker always sees it.
__attribute__((weak)) void ShowStatus(const char*) {}

void RefuseGameMemoryMacro() { ShowStatus(msg::kNoMemMacro); }

void FillMacroFunctions() {
  for (int i = 0; i < kInGameFunctionCount; ++i) {
    macroFunctions[i] = kReducedBuild && NeedsGameMemory(i) ? RefuseGameMemoryMacro : InGameFunctionAt(i);
  }
}
