#include "input/macro_engine.h"

#include "input/input_messages.h"

namespace {

enum MacroType : uint8_t {
  kTypeText = 1,
  kTypeEvents = 2,
  kTypePressOnPhase1 = 3,
  kTypePulsePhase1On = 4,
  kTypePulsePhase1Off = 5,
  kTypePressOnPhase0 = 6,
  kTypePulsePhase0On = 7,
  kTypePulsePhase0Off = 8,
  kTypePress = 9,
  kTypeHold = 10,
  kTypeRelease = 11,
  kTypeEnableTrigger = 12,
  kTypeDisableTrigger = 13,
  kTypeFunction = 14,
};

constexpr int kFunctionToggleGestures = 22;
constexpr int kFunctionDeleteQuickSave = 24;
constexpr int kFunctionDeleteAutoSave = 25;

// Zoom and the view and AI distances step on every poll while their key is held.
bool RepeatsWhileHeld(int f) { return f == 11 || f == 12 || (f >= 27 && f <= 30); }

void SetListed(const Macro& m, uint8_t* slots, uint8_t value) {
  for (int j = 0; j < kSlotCount; ++j) {
    if (m.listsSlot(j)) slots[j] = value;
  }
}

void RunFunction(InputInjectionState& state, int f, const MacroEnvironment& env) {
  if (f == kFunctionToggleGestures) {
    state.gestureActive = !state.gestureActive;
  } else if (f == kFunctionDeleteQuickSave || f == kFunctionDeleteAutoSave) {
    if (env.deleteFile) env.deleteFile(f == kFunctionDeleteQuickSave ? msg::kQuickSave : msg::kAutoSave);
  } else if (f < kInGameFunctionCount && env.functions && env.functions[f]) {
    env.functions[f]();
  }
}

void RunMacro(InputInjectionState& state, InputSettings& settings, const Macro& m, bool edge,
              uint8_t buffer[kSlotCount], const MacroEnvironment& env) {
  switch (m.type) {
    case kTypeText:
      if (!edge) return;
      QueueSequence(state, m.eventCodes(), m.eventStates(), m.parameter());
      // The console opens before the queued text is read and closes once it is.
      buffer[kGraveKey] = kPressed;
      state.closeWithGraveKey = true;
      return;
    case kTypeEvents:
      if (!edge) return;
      QueueSequence(state, m.eventCodes(), m.eventStates(), m.parameter());
      state.closeWithGraveKey = false;
      return;
    case kTypePressOnPhase1:
      if (state.pollPhase) SetListed(m, buffer, kPressed);
      return;
    case kTypePulsePhase1On:
      SetListed(m, state.pulsePhase1, kPressed);
      return;
    case kTypePulsePhase1Off:
      SetListed(m, state.pulsePhase1, 0);
      return;
    case kTypePressOnPhase0:
      if (!state.pollPhase) SetListed(m, buffer, kPressed);
      return;
    case kTypePulsePhase0On:
      SetListed(m, state.pulsePhase0, kPressed);
      return;
    case kTypePulsePhase0Off:
      SetListed(m, state.pulsePhase0, 0);
      return;
    case kTypePress:
      SetListed(m, buffer, kPressed);
      return;
    case kTypeHold:
      SetListed(m, state.holdSlots, kPressed);
      return;
    case kTypeRelease:
      SetListed(m, state.holdSlots, 0);
      return;
    case kTypeEnableTrigger:
    case kTypeDisableTrigger:
      if (edge && m.parameter() < kTriggerCount) {
        settings.triggers[m.parameter()].enabled = m.type == kTypeEnableTrigger ? 1 : 0;
      }
      return;
    case kTypeFunction:
      if (edge || RepeatsWhileHeld(m.parameter())) RunFunction(state, m.parameter(), env);
      return;
    default:
      return;
  }
}

}  // namespace

void RunMacros(InputInjectionState& state, InputSettings& settings, uint8_t buffer[kSlotCount],
               const MacroEnvironment& env) {
  for (int k = 0; k < kSlotCount; ++k) {
    const Macro& m = settings.macros[k];
    if (m.type == 0 || !IsPressed(buffer[k])) continue;
    RunMacro(state, settings, m, !IsPressed(state.previousState[k]), buffer, env);
  }
}
