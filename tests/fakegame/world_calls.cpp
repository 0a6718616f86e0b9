// The game's routines that the script extender's functions send the game thread through,
// played on the double's world: the find routines (by identifier, the player), the
// built-in functions started at the function dispatch, and the places inside two of them
// where the extender reads their result. Each records its call in the log:
//   find object <text> -> <id>|none     find reference <text> -> <name>|none   find player -> <name>
//   game position <ref> <x> <y> <z> <angle>   game positioncell <ref> <x> <y> <z> <angle> <cell>
//   game travel <ref> <x> <y> <z>        game startcombat <ref> <target>
//   game additem|removeitem <ref> <item> <count>   game placeat <ref> <item> <new ref>
//   game hasequipped <ref> <item> <0|1>
// Every piece of code begins like a landing pad, so a thread sent one byte into it shows.
#include <cstring>
#include <initializer_list>
#include <string>

#include "game_memory.h"
#include "interpreter.h"
#include "scenario.h"
#include "world_records.h"

namespace fakegame {
namespace {

using namespace world;

constexpr uint32_t kFindObject = kB + 0xFE180, kFindObjectDone = kB + 0xFE195;
constexpr uint32_t kFindReference = kB + 0xFE06D, kFindReferenceDone = kB + 0xFE081;
constexpr uint32_t kFindPlayer = kB + 0xFE05A, kFindPlayerDone = kB + 0xFE068;
constexpr uint32_t kHasEquippedDone = kB + 0x107C54, kPlaceAtDone = kB + 0x109A94;
// Room after the find routines for what the player lookup cannot fit before the next entry.
constexpr uint32_t kPlayerSkipJump = kB + 0xFE090, kPlayerTail = kB + 0xFE0A0;

void Code(uint32_t at, std::initializer_list<uint8_t> bytes) { std::memcpy(&GameAt<uint8_t>(at), bytes.begin(), bytes.size()); }
void Code32(uint32_t at, uint32_t v) { std::memcpy(&GameAt<uint8_t>(at), &v, 4); }

std::string TextArgument() {
  const char* text = &GameAt<char>(kText);
  return std::string(text, strnlen(text, 128));
}

// The routines' log lines, unless a benchmark is timing the game.
template <class... A>
void Note(const char* format, A... args) {
  if (!Benchmarking()) Log(format, args...);
}

Reference* Current() { return ReferenceAt(GameAt<uint32_t>(world::kCurrentReference)); }
float Vector(uint32_t base, int i) { return GameAt<float>(base + 4 * i); }

}  // namespace
}  // namespace fakegame

extern "C" uint32_t __cdecl fg_find_object() {
  using namespace fakegame;
  Object* o = world::FindObject(TextArgument());
  Note("find object %s -> %s", TextArgument().c_str(), o ? o->id.c_str() : "none");
  return o ? world::Addr(o->record) : 0;
}

extern "C" uint32_t __cdecl fg_find_reference() {
  using namespace fakegame;
  world::Reference* r = world::FindReference(TextArgument());
  Note("find reference %s -> %s", TextArgument().c_str(), r ? r->name.c_str() : "none");
  return r ? world::Addr(r->record) : 0;
}

namespace fakegame {

void PrepareWorldRoutines() {
  const uint8_t clc = 0xF8, nop = 0x90, ret = 0xC3;
  // find object: eax = the object named by the text argument; ready at kFindObjectDone.
  uint32_t at = WritePadStart(kFindObject);
  Code(at, {0xB8});
  Code32(at + 1, reinterpret_cast<uint32_t>(&fg_find_object));
  Code(at + 5, {0xFF, 0xD0, clc});  // call eax
  for (at += 8; at < kFindObjectDone; ++at) Code(at, {nop});
  WritePad(kFindObjectDone, {0xB8, 1, 0, 0, 0, ret});  // reached only when nobody took the result

  // find reference: edx = the reference named by the text argument.
  at = WritePadStart(kFindReference);
  Code(at, {0xB8});
  Code32(at + 1, reinterpret_cast<uint32_t>(&fg_find_reference));
  Code(at + 5, {0xFF, 0xD0, 0x89, 0xC2, clc});  // call eax; mov edx, eax
  for (at += 10; at < kFindReferenceDone; ++at) Code(at, {nop});
  WritePad(kFindReferenceDone, {0xB8, 1, 0, 0, 0, ret});

  // the player: edx = [player]. Its result point lies five bytes before the next entry,
  // so its pad leaves through short jumps to room further on.
  at = WritePadStart(kFindPlayer);
  Code(at, {0x8B, 0x15});  // mov edx, [player]
  Code32(at + 2, kPlayerGlobal);
  Code(at + 6, {clc});
  Code(kFindPlayerDone, {0xF9, 0x73, static_cast<uint8_t>(kPlayerSkipJump - (kFindPlayerDone + 3)), 0xEB,
                         static_cast<uint8_t>(kPlayerTail - (kFindPlayerDone + 5))});  // stc; jnc; jmp
  Code(kPlayerSkipJump, {0xE9});
  Code32(kPlayerSkipJump + 1, WriteSkipStub(kFindPlayerDone) - (kPlayerSkipJump + 5));
  Code(kPlayerTail, {0xB8, 1, 0, 0, 0, ret});

  // Inside has-item-equipped: esi and eax hold its result at kHasEquippedDone.
  at = kHasEquippedDone - 12;
  Code(at, {0x8B, 0x35});  // mov esi, [result esi]
  Code32(at + 2, kResultEsi);
  Code(at + 6, {0xA1});  // mov eax, [result eax]
  Code32(at + 7, kResultEax);
  Code(at + 11, {clc});
  WritePad(kHasEquippedDone, {0x31, 0xC0, ret});
  // Inside place-at: esi holds the new reference at kPlaceAtDone.
  at = kPlaceAtDone - 7;
  Code(at, {0x8B, 0x35});
  Code32(at + 2, kResultEsi);
  Code(at + 6, {clc});
  WritePad(kPlaceAtDone, {0x31, 0xC0, ret});
}

uint32_t RunBuiltin(uint32_t index) {
  Reference* r = Current();
  const std::string who = r ? r->name : "none";
  switch (index) {
    case 0x1004:
    case 0x1005: {
      const float x = Vector(kVector, 0), y = Vector(kVector, 1), z = Vector(kVector, 2), angle = Vector(kSecondVector, 2);
      std::string cell;
      if (index == 0x1005) cell = " " + TextArgument();
      Note("game %s %s %g %g %g %g%s", index == 0x1004 ? "position" : "positioncell", who.c_str(), x, y, z, angle,
          cell.c_str());
      if (r) {
        PutFloat(r->record, 56, x);
        PutFloat(r->record, 60, y);
        PutFloat(r->record, 64, z);
        r->angle = angle;
        if (index == 0x1005) {
          if (Cell* c = FindCell(TextArgument())) MoveReference(*r, c);
        }
      }
      return 0;
    }
    case 0x10F8:
      Note("game travel %s %g %g %g", who.c_str(), Vector(kVector, 0), Vector(kVector, 1), Vector(kVector, 2));
      return 0;
    case 0x1019: {
      const uint32_t target = GameAt<uint32_t>(kText);
      Note("game startcombat %s %s", who.c_str(), NameOf(target).c_str());
      if (r && r->actorData) PutWord(reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(WordAt(r->actorData, 236))), 20, target);
      return 0;
    }
    case 0x10D4:
    case 0x10D5: {
      Object* item = ObjectAt(GameAt<uint32_t>(kText));
      const int32_t count = GameAt<int32_t>(kCount);
      Note("game %s %s %s %d", index == 0x10D4 ? "additem" : "removeitem", who.c_str(), item ? item->id.c_str() : "?",
          count);
      if (r && item) ChangeStack(*r->object, *item, index == 0x10D4 ? count : -count);
      return 0;
    }
    case 0x10E6: {
      Object* item = ObjectAt(GameAt<uint32_t>(kText));
      Reference* placed = nullptr;
      if (r && item) {
        static int placedCount = 0;
        placed = AddReference(item->id + "_placed" + std::to_string(++placedCount), item, r->cell, r->list);
        PutFloat(placed->record, 56, FloatAt(r->record, 56) + Vector(kVector, 0));
        PutFloat(placed->record, 60, FloatAt(r->record, 60));
        PutFloat(placed->record, 64, FloatAt(r->record, 64));
      }
      Note("game placeat %s %s %s", who.c_str(), item ? item->id.c_str() : "?", placed ? placed->name.c_str() : "none");
      GameAt<uint32_t>(kResultEsi) = placed ? Addr(placed->record) : 0;
      return kPlaceAtDone - 7;
    }
    case 0x1199: {
      Object* item = ObjectAt(GameAt<uint32_t>(kText));
      uint32_t stack = 0;
      const bool on = r && item && Equipped(*r->object, *item, stack);
      Note("game hasequipped %s %s %d", who.c_str(), item ? item->id.c_str() : "?", on ? 1 : 0);
      GameAt<uint32_t>(kResultEsi) = on ? stack : 0;
      GameAt<uint32_t>(kResultEax) = on ? 1 : 0;
      return kHasEquippedDone - 12;
    }
    default: return 0;
  }
}

}  // namespace fakegame
