/*
 * Holds the shared injection record and gives it its starting values.
 */
#include <cstring>

#include "input/input_state.h"

InputInjectionState inputState;

void ResetInjectionState(InputInjectionState& state) {
  state = InputInjectionState{};
  std::memset(state.allowMask, kPressed, sizeof(state.allowMask));
  state.pollPhase = true;
}
