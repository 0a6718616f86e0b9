/*
 * Builds cells, objects and references as raw byte records at the game's offsets, each paired with
 * a C++ struct that names it. Records point to one another by 32-bit address, and lists run
 * through next words inside them, so zeroed memory means an empty list. The maps own the structs,
 * while the pool owns the record bytes. A reference is made from an object that already exists and
 * is then linked into its cell by MoveReference. Inventories hang on the object, so references to
 * the same object share one.
 */
#include "world_records.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "game_memory.h"

namespace fakegame {
namespace world {
namespace {

// Blocks are separate heap arrays, so the vector may grow without moving them and addresses
// already written into records stay valid.
std::vector<std::unique_ptr<uint8_t[]>>& Pool() {
  static std::vector<std::unique_ptr<uint8_t[]>> pool;
  return pool;
}
std::map<std::string, std::unique_ptr<Cell>> cells;
std::map<std::string, std::unique_ptr<Object>> objects;  // by lower-case identifier
std::map<std::string, std::unique_ptr<Reference>> references;
// Equipped state is kept as holder and item pairs outside the records, so code that removes a
// stack must erase its pair as well.
std::set<std::pair<Object*, Object*>> equipped;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

constexpr uint32_t kInventory = 72;
// Inventory node {unused, next, stack}; stack {count, item}.
uint8_t* FindStack(Object& holder, Object& item, uint8_t** previousNext) {
  // link is the slot that holds the current node's address. On a hit previousNext gets the slot to
  // rewrite for unlinking; on a miss it gets the empty last slot, where a new node belongs.
  uint8_t* link = holder.record + kInventory;
  for (uint32_t node = WordAt(link, 0); node; node = WordAt(link, 0)) {
    uint8_t* n = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(node));
    uint8_t* stack = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(WordAt(n, 8)));
    if (WordAt(stack, 4) == Addr(item.record)) {
      if (previousNext) *previousNext = link;
      return n;
    }
    link = n + 4;
  }
  if (previousNext) *previousNext = link;
  return nullptr;
}

}  // namespace

// The first character goes into the lowest byte, so NPC_ becomes 0x5F43504E and its bytes in
// little-endian memory read as the text.
uint32_t Tag(const std::string& four) {
  uint32_t t = 0;
  for (int i = 0; i < 4 && i < static_cast<int>(four.size()); ++i) t |= static_cast<uint32_t>(static_cast<uint8_t>(four[i])) << (8 * i);
  return t;
}

std::string TagText(uint32_t tag) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>(tag >> (8 * i));
  return s;
}

uint8_t* Allocate(uint32_t size) {
  // The trailing () zero-fills the block; list walks rely on it to end at an unset next word.
  Pool().emplace_back(new uint8_t[size]());
  return Pool().back().get();
}

// The casts from such an address back to a pointer work only where pointers fit in 32 bits.
uint32_t Addr(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
void PutWord(uint8_t* at, uint32_t offset, uint32_t value) { std::memcpy(at + offset, &value, 4); }
void PutFloat(uint8_t* at, uint32_t offset, float value) { std::memcpy(at + offset, &value, 4); }
uint32_t WordAt(const uint8_t* at, uint32_t offset) {
  uint32_t v;
  std::memcpy(&v, at + offset, 4);
  return v;
}
float FloatAt(const uint8_t* at, uint32_t offset) {
  float v;
  std::memcpy(&v, at + offset, 4);
  return v;
}

uint32_t StoreText(const std::string& text) {
  uint8_t* t = Allocate(static_cast<uint32_t>(text.size() + 1));
  std::memcpy(t, text.c_str(), text.size() + 1);
  return Addr(t);
}

uint8_t* WorldData() {
  uint32_t& global = GameAt<uint32_t>(kWorldData);
  if (!global) global = Addr(Allocate(256));
  return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(global));
}

Cell* AddCell(const std::string& name) {
  auto c = std::make_unique<Cell>();
  c->name = name;
  c->record = Allocate(176);
  if (name != "-") PutWord(c->record, 16, StoreText(name));
  Cell* raw = c.get();
  // Adding a key again destroys the earlier Cell, so pointers kept to it, such as Reference::cell,
  // end here; its record bytes stay in the pool.
  cells[name] = std::move(c);
  return raw;
}

Cell* FindCell(const std::string& name) {
  auto it = cells.find(name);
  return it == cells.end() ? nullptr : it->second.get();
}

Object* AddObject(const std::string& id, uint32_t tag) {
  auto o = std::make_unique<Object>();
  o->id = id;
  o->tag = tag;
  o->record = Allocate(256);
  PutWord(o->record, 4, tag);
  PutWord(o->record, 44, StoreText(id));
  Object* raw = o.get();
  objects[Lower(id)] = std::move(o);
  return raw;
}

Object* FindObject(const std::string& id) {
  auto it = objects.find(Lower(id));
  return it == objects.end() ? nullptr : it->second.get();
}

Object* ObjectAt(uint32_t address) {
  for (auto& entry : objects) {
    if (Addr(entry.second->record) == address) return entry.second.get();
  }
  return nullptr;
}

Reference* AddReference(const std::string& name, Object* object, Cell* cell, uint32_t list) {
  auto r = std::make_unique<Reference>();
  r->name = name;
  r->record = Allocate(96);
  r->object = object;
  // Null tells MoveReference that there is no old list to leave. The link block must also exist
  // before that call, which writes the cell to its +12.
  r->cell = nullptr;
  r->list = list;
  r->link = Allocate(16);
  PutWord(r->record, 20, Addr(r->link));
  PutWord(r->record, 40, Addr(object->record));
  Reference* raw = r.get();
  references[Lower(name)] = std::move(r);
  MoveReference(*raw, cell);
  return raw;
}

Reference* FindReference(const std::string& name) {
  auto it = references.find(Lower(name));
  return it == references.end() ? nullptr : it->second.get();
}

Reference* ReferenceAt(uint32_t address) {
  for (auto& entry : references) {
    if (Addr(entry.second->record) == address) return entry.second.get();
  }
  return nullptr;
}

std::string NameOf(uint32_t reference) {
  if (!reference) return "none";
  if (Reference* r = ReferenceAt(reference)) return r->name;
  char t[16];
  std::snprintf(t, sizeof(t), "0x%x", reference);
  return t;
}

// A reference sits at the end of its list in its cell; +32 links the list.
void MoveReference(Reference& r, Cell* cell) {
  if (r.cell) {
    uint8_t* link = r.cell->record + r.list;
    for (uint32_t at = WordAt(link, 0); at; at = WordAt(link, 0)) {
      if (at == Addr(r.record)) {
        PutWord(link, 0, WordAt(r.record, 32));
        break;
      }
      link = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(at)) + 32;
    }
  }
  // Without this the reference would carry its old followers into the new list.
  PutWord(r.record, 32, 0);
  r.cell = cell;
  PutWord(r.link, 12, cell ? Addr(cell->record) : 0);
  if (!cell) return;
  uint8_t* link = cell->record + r.list;
  while (uint32_t at = WordAt(link, 0)) link = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(at)) + 32;
  PutWord(link, 0, Addr(r.record));
}

void Carry(Object& holder, Object& item, int32_t count, bool isEquipped) {
  if (uint8_t* node = FindStack(holder, item, nullptr)) {
    uint8_t* stack = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(WordAt(node, 8)));
    PutWord(stack, 0, WordAt(stack, 0) + static_cast<uint32_t>(count));
  } else {
    uint8_t* previousNext = nullptr;
    // The second search runs only after a miss, to get the end slot for the new node.
    FindStack(holder, item, &previousNext);
    uint8_t* n = Allocate(12);
    uint8_t* stack = Allocate(8);
    PutWord(stack, 0, static_cast<uint32_t>(count));
    PutWord(stack, 4, Addr(item.record));
    PutWord(n, 8, Addr(stack));
    PutWord(previousNext, 0, Addr(n));
  }
  if (isEquipped) equipped.insert({&holder, &item});
}

void ChangeStack(Object& holder, Object& item, int32_t delta) {
  uint8_t* previousNext = nullptr;
  uint8_t* node = FindStack(holder, item, &previousNext);
  if (!node) {
    if (delta > 0) Carry(holder, item, delta, false);
    return;
  }
  uint8_t* stack = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(WordAt(node, 8)));
  // A stack of 3 with delta -5 gives -2 and is dropped, not stored as a negative count.
  const int32_t count = static_cast<int32_t>(WordAt(stack, 0)) + delta;
  if (count > 0) {
    PutWord(stack, 0, static_cast<uint32_t>(count));
  } else {
    PutWord(previousNext, 0, WordAt(node, 4));
    // Otherwise the item would count as equipped again as soon as it was added back.
    equipped.erase({&holder, &item});
  }
}

bool Equipped(Object& holder, Object& item, uint32_t& stack) {
  uint8_t* node = FindStack(holder, item, nullptr);
  // Set for any carried stack, even when the result is false because the item is not equipped.
  stack = node ? WordAt(node, 8) : 0;
  return node && equipped.count({&holder, &item});
}

std::vector<std::pair<std::string, int32_t>> InventoryOf(Object& holder) {
  std::vector<std::pair<std::string, int32_t>> out;
  for (uint32_t node = WordAt(holder.record, kInventory); node;) {
    uint8_t* n = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(node));
    uint8_t* stack = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(WordAt(n, 8)));
    Object* item = ObjectAt(WordAt(stack, 4));
    out.emplace_back(item ? item->id : "?", static_cast<int32_t>(WordAt(stack, 0)));
    node = WordAt(n, 4);
  }
  return out;
}

}  // namespace world
}  // namespace fakegame
