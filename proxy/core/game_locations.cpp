#include "core/game_locations.h"

#include <initializer_list>

#include "core/graphics_settings.h"

GameLocations gameLocations;
bool gameLocationsReady;

namespace {

// Where the table was last resolved from: the game's own addresses, or a test's memory, so
// a later lazy resolve in a test never reads whatever its own image holds at the game's.
GameAddresses resolvedFrom = kGameAddresses;

uint8_t* PointerAt(uintptr_t address) { return *reinterpret_cast<uint8_t**>(address); }

// Before the game has built its master object and the records behind it there is nothing to
// point at; the table then stays unresolved and the features that need it stay off.
bool RecordsExist(uint8_t* m, uint8_t* w) {
  if (!m || !w) return false;
  for (uintptr_t offset : {0x134, 0x2C0, 0x2E0, 0xF4, 0x34}) {
    if (!PointerAt(reinterpret_cast<uintptr_t>(m) + offset)) return false;
  }
  return true;
}

}  // namespace

void ResolveGameLocationsAt(const GameAddresses& a) {
  resolvedFrom = a;
  GameLocations& g = gameLocations;
  uint8_t* m = PointerAt(a.masterPointer);
  uint8_t* w = PointerAt(a.masterPointer + 0x500);
  if (!RecordsExist(m, w)) return;
  auto at = [m](uintptr_t offset) { return reinterpret_cast<uintptr_t>(m) + offset; };
  g.master = m;
  g.aiDistance = reinterpret_cast<float*>(at(0x98));
  g.viewDistance[0] = reinterpret_cast<float*>(at(0x144));
  g.viewDistance[1] = reinterpret_cast<float*>(at(0x2D0));
  g.viewDistance[2] = reinterpret_cast<float*>(w + 0x4C);
  g.viewDistance[3] = reinterpret_cast<float*>(PointerAt(at(0x134)) + 0x114);
  g.viewDistance[4] = reinterpret_cast<float*>(PointerAt(at(0x2C0)) + 0x114);
  g.inInterior = PointerAt(at(0x2E0)) + 0x10;
  g.hotkeyA = reinterpret_cast<uint8_t*>(at(0x94));
  g.hotkeyB = PointerAt(at(0xF4)) + 0x14;
  g.hotkeyC = PointerAt(at(0x34));
  g.hotkeyD = reinterpret_cast<void*>(at(0xBC));
  g.floatRoutine = reinterpret_cast<GameFloatRoutine>(a.floatRoutine);
  g.routineA = reinterpret_cast<GameRoutine>(a.routineA);
  g.routineB = reinterpret_cast<GameRoutine>(a.routineB);
  g.counterC = reinterpret_cast<int32_t*>(a.counterC);
  gameLocationsReady = true;
}

// The addresses are trusted: only the supported game build gets past the start-up version check.
void ResolveGameLocations() { ResolveGameLocationsAt(resolvedFrom); }

void ResetGameLocations() {
  gameLocations = GameLocations{};
  gameLocationsReady = false;
}

void SetGameViewDistance(float value) {
  for (float* location : gameLocations.viewDistance) *location = value;
  if (settings.linkAiDistance) *gameLocations.aiDistance = value * 0.00013950893f;
}
