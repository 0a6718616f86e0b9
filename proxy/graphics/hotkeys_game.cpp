// In-game functions that act on the game's own memory and routines. The builds without game
// memory have NoMemMacro in their place.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "graphics/gcvt_text.h"
#include "graphics/graphics_messages.h"
#include "graphics/graphics_state.h"
#include "graphics/hotkeys.h"

namespace {

// Writes the label first and the number straight behind it, in what is left of the buffer: 7218
// gives "View distance: 7218.".
void ShowValue(const char* label, float value) {
  if (!settings.showMessages || !realDevice) return;
  char text[64];
  std::snprintf(text, sizeof(text), "%s", label);
  size_t used = std::strlen(text);
  GcvtText(value, 8, text + used, sizeof(text) - used);
  ShowStatus(text);
}

// Reads the first of the game's view-distance locations and leaves the writing to
// SetGameViewDistance(). The sum is clamped, so 24980 + 50 becomes 25000. The change needs only
// the game's locations; without a device just the message is left out.
void ChangeViewDistance(float delta) {
  if (!EnsureGameLocations()) return;
  float v = std::min(std::max(*gameLocations.viewDistance[0] + delta, 50.0f), 25000.0f);
  SetGameViewDistance(v);
  ShowValue(msg::kViewDistance, v);
}

void ChangeAiDistance(float delta) {
  if (!EnsureGameLocations()) return;
  // The hotkey step 0.015625 is 1/64, which a float holds exactly, so 64 steps cross the whole
  // range without rounding drift when they start at 0.
  float a = std::min(std::max(*gameLocations.aiDistance + delta, 0.0f), 1.0f);
  *gameLocations.aiDistance = a;
  ShowValue(msg::kAiDistance, a);
}

// The address is worked out from gameLocations at each call, so EnsureGameLocations() must have
// succeeded first.
float& GameFloatC(uintptr_t offset) { return *reinterpret_cast<float*>(gameLocations.hotkeyC + offset); }

void CallFloatRoutine(float value) { gameLocations.floatRoutine(gameLocations.hotkeyD, value); }

// Moves C away from zero (outwards) or towards it (inwards) by step, keeping its sign side.
void StepCounter(int32_t step, bool outwards) {
  // The game's variable wraps as the game's own arithmetic does; no signed overflow here.
  int32_t& c = *gameLocations.counterC;
  // Unsigned arithmetic wraps where signed overflow would be undefined. With a step of 99
  // outwards, 100 becomes 199 and -100 becomes -199; inwards, 100 becomes 1. Zero is handled with
  // the negative numbers, so outwards it becomes -99.
  const uint32_t bits = static_cast<uint32_t>(c), s = static_cast<uint32_t>(step);
  c = static_cast<int32_t>((c > 0) == outwards ? bits + s : bits - s);
}

}  // namespace

void IncreaseViewDistance() { ChangeViewDistance(50.0f); }
void DecreaseViewDistance() { ChangeViewDistance(-50.0f); }
void IncreaseAIDistance() { ChangeAiDistance(0.015625f); }
void DecreaseAIDistance() { ChangeAiDistance(-0.015625f); }

void ToggleGameFlagPair() {
  if (!EnsureGameLocations()) return;
  *gameLocations.hotkeyB ^= 1;
  *gameLocations.hotkeyA ^= 1;
}

void ReapplyGameFloat() {
  if (!EnsureGameLocations()) return;
  // Passes on the value the game holds now without changing it.
  CallFloatRoutine(GameFloatC(0x294));
}

void SetGameFloat() {
  if (!EnsureGameLocations()) return;
  // Both floats are stored before the routine is called with the same value.
  GameFloatC(0x294) = 0.05f;
  GameFloatC(0x28C) = 0.05f;
  CallFloatRoutine(0.05f);
}

void CallGameRoutineA() {
  if (!EnsureGameLocations()) return;
  gameLocations.routineA();
}

void StepCounterOutA() {
  if (!EnsureGameLocations()) return;
  // The counter changes before the routine runs, so the routine already finds the new value; the
  // other step and jump functions keep this order.
  StepCounter(99, true);
  gameLocations.routineA();
}

void JumpCounterOutA() {
  if (!EnsureGameLocations()) return;
  StepCounter(9999, true);
  gameLocations.routineA();
}

void CallGameRoutineB() {
  if (!EnsureGameLocations()) return;
  gameLocations.routineB();
}

void StepCounterInB() {
  if (!EnsureGameLocations()) return;
  StepCounter(99, false);
  gameLocations.routineB();
}

void JumpCounterInB() {
  if (!EnsureGameLocations()) return;
  StepCounter(9999, false);
  gameLocations.routineB();
}

void ToggleDistantLand() {
  // Any nonzero setting counts as on and becomes 0. The setting is changed before the fog call, so
  // that call already sees the new state.
  const bool wasOn = settings.distantLand != 0;
  settings.distantLand = wasOn ? 0 : 1;
  if (wasOn) {
    RestoreGameFog();
  } else {
    ApplyDistantFog();
  }
}

// Needs neither a device nor the game's locations, as ShowStatus() only stores the text.
void NoMemMacro() { ShowStatus(msg::kNoMemMacro); }
