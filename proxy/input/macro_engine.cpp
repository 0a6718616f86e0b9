/*
 * Runs the macros of pressed slots over the keyboard poll's buffer. IndexMacros has to run once
 * the settings are loaded; RunMacros then visits the indexed slots and passes each pressed one to
 * RunMacro, with its slot list and whether the press is new. Writes to the buffer last for the
 * current poll, while changes to the pulse and hold slots, the event queue and the trigger flags
 * carry over to later ones.
 */
#include "input/macro_engine.h"

#include "input/input_messages.h"

MacroIndex macroIndex;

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
  kLastType = kTypeFunction,
};

constexpr int kFunctionToggleGestures = 22;
constexpr int kFunctionDeleteQuickSave = 24;
constexpr int kFunctionDeleteAutoSave = 25;

// Zoom and the view and AI distances step on every poll while their key is held.
bool RepeatsWhileHeld(int f) { return f == 11 || f == 12 || (f >= 27 && f <= 30); }

// Slot 40, for example, is bit 8 of word 1.
void SetBit(uint32_t* bits, int k) { bits[k / 32] |= 1u << (k % 32); }

// Calls visit(k) for every set bit k, in ascending order.
template <typename Visit>
void ForEachBit(const uint32_t* bits, Visit visit) {
  for (int w = 0; w < kSlotWords; ++w) {
    for (uint32_t rest = bits[w]; rest != 0; rest &= rest - 1) visit(w * 32 + __builtin_ctz(rest));
  }
}

void SetListed(const uint32_t* listed, uint8_t* slots, uint8_t value) {
  ForEachBit(listed, [&](int j) { slots[j] = value; });
}

// Functions 22, 24 and 25 are handled here, so table entries with those numbers are not called. An
// index past the table is ignored.
void RunFunction(InputInjectionState& state, int f, const MacroEnvironment& env) {
  if (f == kFunctionToggleGestures) {
    state.gestureActive = !state.gestureActive;
  } else if (f == kFunctionDeleteQuickSave || f == kFunctionDeleteAutoSave) {
    if (env.deleteFile) env.deleteFile(f == kFunctionDeleteQuickSave ? msg::kQuickSave : msg::kAutoSave);
  } else if (f < kInGameFunctionCount && env.functions && env.functions[f]) {
    env.functions[f]();
  }
}

// edge is true only on the first poll of a press. The slot-list types ignore it: the buffer is
// rebuilt on each poll, so its presses must be written again, and repeating a hold or pulse change
// alters nothing.
void RunMacro(InputInjectionState& state, InputSettings& settings, const Macro& m, const uint32_t* listed, bool edge,
              uint8_t buffer[kSlotCount], const MacroEnvironment& env) {
  switch (m.type) {
    case kTypeText:
      // Without this check a held key would queue the text again on every poll.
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
      // Written to the buffer, the alternating press stops when the macro's key is released. The
      // pulse set by the next type goes on until something clears it.
      if (state.pollPhase) SetListed(listed, buffer, kPressed);
      return;
    case kTypePulsePhase1On:
      SetListed(listed, state.pulsePhase1, kPressed);
      return;
    case kTypePulsePhase1Off:
      SetListed(listed, state.pulsePhase1, 0);
      return;
    case kTypePressOnPhase0:
      if (!state.pollPhase) SetListed(listed, buffer, kPressed);
      return;
    case kTypePulsePhase0On:
      SetListed(listed, state.pulsePhase0, kPressed);
      return;
    case kTypePulsePhase0Off:
      SetListed(listed, state.pulsePhase0, 0);
      return;
    case kTypePress:
      SetListed(listed, buffer, kPressed);
      return;
    case kTypeHold:
      // The poll has already merged the hold slots into the buffer, so a new hold first shows on
      // the next poll.
      SetListed(listed, state.holdSlots, kPressed);
      return;
    case kTypeRelease:
      SetListed(listed, state.holdSlots, 0);
      return;
    case kTypeEnableTrigger:
    case kTypeDisableTrigger:
      // The parameter comes from the settings file; values of 4 and above would index past the
      // trigger table and are ignored.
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

void IndexMacros(const InputSettings& settings, MacroIndex& index) {
  index = MacroIndex{};
  for (int k = 0; k < kSlotCount; ++k) {
    const Macro& m = settings.macros[k];
    if (m.type == 0 || m.type > kLastType) continue;
    SetBit(index.live, k);
    // Rows are filled for text, event, trigger and function macros too, where these bytes are not
    // a slot list. That does no damage because RunMacro uses the row only for the slot-list types.
    for (int j = 0; j < kSlotCount; ++j) {
      if (m.listsSlot(j)) SetBit(index.listed[k], j);
    }
  }
}

void RunMacros(InputInjectionState& state, InputSettings& settings, const MacroIndex& index,
               uint8_t buffer[kSlotCount], const MacroEnvironment& env) {
  // Ascending slot order, reading the buffer as it stands: presses a macro writes reach the
  // macros of higher slots in this same pass.
  ForEachBit(index.live, [&](int k) {
    if (!IsPressed(buffer[k])) return;
    // previousState is the last poll's finished buffer, macro presses included. If a macro on slot
    // 48 pressed slot 30 in the last poll, a real press of 30 now gives no edge.
    RunMacro(state, settings, settings.macros[k], index.listed[k], !IsPressed(state.previousState[k]), buffer, env);
  });
}
