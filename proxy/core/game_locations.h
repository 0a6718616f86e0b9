#pragma once
// Pointers into the running game's memory, derived from the fixed addresses of the one
// supported game build. Resolved lazily: every user runs ResolveGameLocations first when
// gameLocationsReady is clear; readers that only test a location treat a clear flag as off.
#include <cstdint>

// The game's member routine at 0x403A10 takes its object in ECX and one float on the stack.
typedef void(__attribute__((thiscall)) * GameFloatRoutine)(void* object, float value);
typedef void (*GameRoutine)();

// The fixed addresses everything else is derived from. The real game's values are
// kGameAddresses; tests resolve against their own memory with ResolveGameLocationsAt.
struct GameAddresses {
  uintptr_t masterPointer;  // holds M, the game's master object; M is followed by W at +0x500
  uintptr_t floatRoutine;
  uintptr_t routineA;
  uintptr_t routineB;
  uintptr_t counterC;
};
constexpr GameAddresses kGameAddresses = {0x7C67DC, 0x403A10, 0x5A73D0, 0x5A73D0 + 0xF0, 0x7D287C};

struct GameLocations {
  uint8_t* master;          // M
  float* aiDistance;        // M + 0x98, 0..1
  float* viewDistance[5];   // M + 0x144, M + 0x2D0, W + 0x4C, [M + 0x134] + 0x114, [M + 0x2C0] + 0x114
  uint8_t* inInterior;      // [M + 0x2E0] + 0x10
  uint8_t* hotkeyA;         // M + 0x94
  uint8_t* hotkeyB;         // [M + 0xF4] + 0x14
  uint8_t* hotkeyC;         // [M + 0x34], an object whose floats at +0x28C and +0x294 are used
  void* hotkeyD;            // M + 0xBC, the object the float routine is called on
  GameFloatRoutine floatRoutine;
  GameRoutine routineA;
  GameRoutine routineB;
  int32_t* counterC;
};
extern GameLocations gameLocations;
extern bool gameLocationsReady;

// Leaves the table unresolved while the game's master object or a record behind it is null.
void ResolveGameLocations();
void ResolveGameLocationsAt(const GameAddresses& addresses);
// ResolveGameLocations unless the table is already resolved; true when it is resolved.
inline bool EnsureGameLocations() {
  if (!gameLocationsReady) ResolveGameLocations();
  return gameLocationsReady;
}
// Clears the table (part of ResetProxyState).
void ResetGameLocations();

// Writes value to all five view-distance locations and, with linkAiDistance on, value / 7168
// to the AI distance. The table must be resolved.
void SetGameViewDistance(float value);
