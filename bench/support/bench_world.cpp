/*
 * Lays out a small model of the game's memory in one static object and points the game locations
 * at it. ResolveBenchWorld links the master to its records by raw offsets, then passes on the
 * addresses, which stay valid after the call because the object is static.
 */
#include "support/bench_world.h"

#include <cstdint>
#include <cstring>

#include "core/game_locations.h"

namespace {

struct World {
  alignas(16) uint8_t master[0x600];
  uint8_t records[5][0x400];  // [M+0x134], [M+0x2C0], [M+0x2E0], [M+0xF4], [M+0x34]
  uint8_t worldRecord[0x100];  // W
  // 0x140 slots make 0x500 bytes only with four-byte pointers, so the layout depends on a 32-bit
  // build.
  uint8_t* masterPointer[0x141];  // slot 0 holds M, slot 0x140 (0x500 bytes on) holds W
  int32_t counterC;
};
World world;

// Under thiscall the callee pops the float, so the signature must match the caller's or the stack
// goes out of balance.
void __attribute__((thiscall)) FloatRoutine(void*, float) {}
void Routine() {}

void Put(uint8_t* at, const void* pointer) { std::memcpy(at, &pointer, sizeof(pointer)); }
void PutFloat(uint8_t* at, float value) { std::memcpy(at, &value, sizeof(value)); }

}  // namespace

void bench::ResolveBenchWorld() {
  // Clearing comes first: it would wipe the links and distances written below.
  std::memset(&world, 0, sizeof(world));
  world.masterPointer[0] = world.master;
  world.masterPointer[0x140] = world.worldRecord;
  const uint32_t recordOffsets[5] = {0x134, 0x2C0, 0x2E0, 0xF4, 0x34};
  for (int i = 0; i < 5; ++i) Put(world.master + recordOffsets[i], world.records[i]);
  PutFloat(world.master + 0x144, 1000.0f);
  PutFloat(world.master + 0x2D0, 1000.0f);
  PutFloat(world.worldRecord + 0x4C, 1000.0f);
  PutFloat(world.records[0] + 0x114, 1000.0f);
  PutFloat(world.records[1] + 0x114, 1000.0f);
  GameAddresses addresses{};
  addresses.masterPointer = reinterpret_cast<uintptr_t>(&world.masterPointer[0]);
  addresses.floatRoutine = reinterpret_cast<uintptr_t>(&FloatRoutine);
  addresses.routineA = reinterpret_cast<uintptr_t>(&Routine);
  addresses.routineB = reinterpret_cast<uintptr_t>(&Routine);
  addresses.counterC = reinterpret_cast<uintptr_t>(&world.counterC);
  ResolveGameLocationsAt(addresses);
}
