#include "core/ingame_functions.h"

namespace {
const InGameFunction kTable[kInGameFunctionCount] = {};
}  // namespace

InGameFunction InGameFunctionAt(int index) {
  return index >= 0 && index < kInGameFunctionCount ? kTable[index] : nullptr;
}
