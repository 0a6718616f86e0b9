// The game's master object and the records behind it at the documented addresses, and the
// three game routines as small machine code that counts its calls in game memory.
//   world [interior=0] [view=5000] [ai=0.5] [c=0]   lays the world out
//   interior 0|1                                    moves the player in or out
//   gamememory                                      logs every value the proxy may touch
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game_memory.h"
#include "scenario.h"

namespace fakegame {
namespace {

constexpr uint32_t kMasterPointer = 0x7C67DC;  // holds M; M + 0x500 holds W
constexpr uint32_t kMaster = 0x7A0000;
constexpr uint32_t kWorld = 0x7A1000;
constexpr uint32_t kRecord134 = 0x7A2000;  // [M + 0x134]
constexpr uint32_t kRecord2C0 = 0x7A3000;  // [M + 0x2C0]
constexpr uint32_t kRecord2E0 = 0x7A4000;  // [M + 0x2E0], the player's cell
constexpr uint32_t kRecordF4 = 0x7A5000;   // [M + 0xF4]
constexpr uint32_t kRecord34 = 0x7A6000;   // [M + 0x34]
constexpr uint32_t kCounterC = 0x7D287C;
constexpr uint32_t kFloatRoutine = 0x403A10;
constexpr uint32_t kRoutineA = 0x5A73D0;
constexpr uint32_t kRoutineB = 0x5A74C0;
// Where the routines record their calls.
constexpr uint32_t kFloatCalls = 0x7E0000, kFloatThis = 0x7E0004, kFloatValue = 0x7E0008;
constexpr uint32_t kCallsA = 0x7E0010, kCallsB = 0x7E0014;

float* ViewDistance(int i) {
  const uint32_t at[5] = {kMaster + 0x144, kMaster + 0x2D0, kWorld + 0x4C, kRecord134 + 0x114, kRecord2C0 + 0x114};
  return &GameAt<float>(at[i]);
}

void Code(uint32_t& at, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) GameAt<uint8_t>(at++) = b;
}
void Code32(uint32_t& at, uint32_t value) {
  std::memcpy(&GameAt<uint8_t>(at), &value, 4);
  at += 4;
}

// inc dword [counter]; ret
void WriteCountingRoutine(uint32_t at, uint32_t counter) {
  Code(at, {0xFF, 0x05});
  Code32(at, counter);
  Code(at, {0xC3});
}

// The member routine: object in ECX, one float on the stack, callee pops it.
// inc dword [calls]; mov [this], ecx; mov eax, [esp+4]; mov [value], eax; ret 4
void WriteFloatRoutine(uint32_t at) {
  Code(at, {0xFF, 0x05});
  Code32(at, kFloatCalls);
  Code(at, {0x89, 0x0D});
  Code32(at, kFloatThis);
  Code(at, {0x8B, 0x44, 0x24, 0x04, 0xA3});
  Code32(at, kFloatValue);
  Code(at, {0xC2, 0x04, 0x00});
}

void World(const Args& a) {
  GameAt<uint32_t>(kMasterPointer) = kMaster;
  GameAt<uint32_t>(kMasterPointer + 0x500) = kWorld;
  GameAt<uint32_t>(kMaster + 0x134) = kRecord134;
  GameAt<uint32_t>(kMaster + 0x2C0) = kRecord2C0;
  GameAt<uint32_t>(kMaster + 0x2E0) = kRecord2E0;
  GameAt<uint32_t>(kMaster + 0xF4) = kRecordF4;
  GameAt<uint32_t>(kMaster + 0x34) = kRecord34;
  for (int i = 0; i < 5; ++i) *ViewDistance(i) = a.KeyF("view", 5000);
  GameAt<float>(kMaster + 0x98) = a.KeyF("ai", 0.5f);
  GameAt<uint8_t>(kRecord2E0 + 0x10) = static_cast<uint8_t>(a.Key("interior", 0));
  GameAt<int32_t>(kCounterC) = static_cast<int32_t>(a.Key("c", 0));
  WriteFloatRoutine(kFloatRoutine);
  WriteCountingRoutine(kRoutineA, kCallsA);
  WriteCountingRoutine(kRoutineB, kCallsB);
  Log("world ok");
}
FAKEGAME_COMMAND("world", World);

void Interior(const Args& a) { GameAt<uint8_t>(kRecord2E0 + 0x10) = static_cast<uint8_t>(a.U(1)); }
FAKEGAME_COMMAND("interior", Interior);

void GameMemory(const Args&) {
  Log("view %g %g %g %g %g", *ViewDistance(0), *ViewDistance(1), *ViewDistance(2), *ViewDistance(3),
      *ViewDistance(4));
  Log("ai %g", GameAt<float>(kMaster + 0x98));
  Log("flags %u %u", GameAt<uint8_t>(kMaster + 0x94), GameAt<uint8_t>(kRecordF4 + 0x14));
  Log("floats %g %g", GameAt<float>(kRecord34 + 0x28C), GameAt<float>(kRecord34 + 0x294));
  Log("routines float=%u this=0x%x value=%g a=%u b=%u", GameAt<uint32_t>(kFloatCalls), GameAt<uint32_t>(kFloatThis),
      GameAt<float>(kFloatValue), GameAt<uint32_t>(kCallsA), GameAt<uint32_t>(kCallsB));
  Log("c %d", GameAt<int32_t>(kCounterC));
}
FAKEGAME_COMMAND("gamememory", GameMemory);

// Calls the routines as the game would, so a scenario can check the machine code itself.
void CallRoutines(const Args& a) {
  using Member = void(__attribute__((thiscall)) *)(void*, float);
  reinterpret_cast<Member>(kFloatRoutine)(reinterpret_cast<void*>(kMaster + 0xBC), a.F(1, 0.25f));
  reinterpret_cast<void (*)()>(kRoutineA)();
  reinterpret_cast<void (*)()>(kRoutineB)();
}
FAKEGAME_COMMAND("callroutines", CallRoutines);

}  // namespace
}  // namespace fakegame
