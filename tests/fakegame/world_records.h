#pragma once
// The game's world as the script extender's functions read it: cells (an interior, and
// the 3 x 3 grid of exterior cells around the player), references with positions and
// attachments (item data, actor data with a combat record, attributes, gold), objects of
// every type the extender reads, inventories, leveled lists, the view target and the
// argument variables of the game's built-in functions, all at the game's layout in the
// double's own memory. world_commands.cpp builds it from a scenario; world_calls.cpp
// plays the game's routines on it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fakegame {
namespace world {

constexpr uint32_t kB = 0x400000;
// Globals.
constexpr uint32_t kCurrentReference = kB + 0x3CEBEC, kCurrentObject = kB + 0x3CEBF4, kMarker = kB + 0x3A91C4,
                   kVector = kB + 0x3CEA48, kSecondVector = kB + 0x3CEB08, kText = kB + 0x3CE6F8,
                   kTextLength = kB + 0x3CEBB8, kCount = kB + 0x3CEBB4, kWorldData = kB + 0x3C67E0,
                   kViewData = kB + 0x3C6CDC;
// The view-data record is the record the graphics world also uses (its +0x4C is a view
// distance); the player reference and the second stages' results live in free game memory.
constexpr uint32_t kViewRecord = 0x7A1000;
constexpr uint32_t kPlayerGlobal = 0x7D0000, kResultEsi = 0x7D0010, kResultEax = 0x7D0014;

uint32_t Tag(const std::string& four);
std::string TagText(uint32_t tag);

struct Cell {
  std::string name;
  uint8_t* record;  // 176 bytes: +16 name, +52 actors, +68 statics, +92 items
};

struct Object {
  std::string id;
  uint32_t tag;
  uint8_t* record;  // 256 bytes
};

struct Reference {
  std::string name;
  uint8_t* record;  // 96 bytes
  Object* object;
  Cell* cell;
  uint32_t list;    // the cell list it is on: 52, 68 or 92
  uint8_t* link;    // +12: the cell
  uint8_t* itemData = nullptr;
  uint8_t* actorData = nullptr;
  float angle = 0;  // the game keeps it elsewhere; the double only logs it
};

// Zeroed memory that lives as long as the double.
uint8_t* Allocate(uint32_t size);
uint32_t Addr(const void* p);
void PutWord(uint8_t* at, uint32_t offset, uint32_t value);
void PutFloat(uint8_t* at, uint32_t offset, float value);
uint32_t WordAt(const uint8_t* at, uint32_t offset);
float FloatAt(const uint8_t* at, uint32_t offset);
// A zero-terminated copy of the text; its address.
uint32_t StoreText(const std::string& text);

Cell* AddCell(const std::string& name);
Cell* FindCell(const std::string& name);
Object* AddObject(const std::string& id, uint32_t tag);
Object* FindObject(const std::string& id);  // case-insensitive, as the game
Object* ObjectAt(uint32_t address);
Reference* AddReference(const std::string& name, Object* object, Cell* cell, uint32_t list);
Reference* FindReference(const std::string& name);  // case-insensitive
Reference* ReferenceAt(uint32_t address);
std::string NameOf(uint32_t reference);  // for the log
void MoveReference(Reference& r, Cell* cell);
// Adds a stack of count items to a holder's inventory (or to its existing stack).
void Carry(Object& holder, Object& item, int32_t count, bool equipped);
// Changes the holder's stack of the item by delta, dropping it at 0 or below.
void ChangeStack(Object& holder, Object& item, int32_t delta);
// Whether the holder carries the item equipped; the stack's address in stack.
bool Equipped(Object& holder, Object& item, uint32_t& stack);
std::vector<std::pair<std::string, int32_t>> InventoryOf(Object& holder);
// The world-data record and its grid; created on first use.
uint8_t* WorldData();

}  // namespace world
}  // namespace fakegame
