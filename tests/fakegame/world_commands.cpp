// Scenario commands that build the game's world (see world_records.h):
//   cell <key> [name=<text>]             a cell; without a name an unnamed exterior cell
//   grid <g0> ... <g8>                   the exterior grid around the player, centre g4:
//                                        a cell key (loaded), !<key> (not loaded) or - (no entry)
//   inside <key>|none                    the interior cell the player is in
//   object <id> <TAG> [name=] [value=] [weight=] [quality=] [condition=] [enchant=<kind>:<charge>]
//          [female=1] [gold=] [goldhigh=] [services=] [class=<id>] [base=<id>]
//   leveled <id> <chance of nothing> <object>:<level> ...
//   ref <name> <object> <cell key> actors|statics|items [x=] [y=] [z=] [count=] [owner=<id>]
//       [condition=] [charge=] [actor=1] [gold=] [attributes=<8 floats, comma-separated>]
//   carry <holder> <item> <count> [equipped]
//   select <ref>|none                    the current reference and object
//   looksat <ref>|none                   the reference the player looks at
//   player <ref>                         the reference the game's player lookup finds
//   worldlog ref <name> | inventory <object> | word <object> <offset> | combat <ref> | marker
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "game_memory.h"
#include "scenario.h"
#include "world_records.h"

namespace fakegame {
namespace world {
namespace {

// Returns what follows the '=' in the first word made of exactly this key and '='. The character
// after the key must be '=', so "gold" skips "goldhigh=2" and matches "gold=500".
std::string KeyS(const Args& a, const std::string& key, const std::string& fallback = "") {
  for (const auto& w : a.words) {
    if (w.size() > key.size() && w.compare(0, key.size(), key) == 0 && w[key.size()] == '=') {
      return w.substr(key.size() + 1);
    }
  }
  return fallback;
}
// A key with nothing after its '=' counts as absent, so "name=" leaves the field as it was.
bool Has(const Args& a, const std::string& key) { return !KeyS(a, key).empty(); }

// Where each type keeps its fields (the game's layout).
struct Layout {
  const char* tag;
  // Byte offsets into the object's record; -1 marks a field the type lacks, and ObjectCommand then
  // ignores that option without a message.
  int name;
  bool inlineName;
  int value, weight, quality, condition, enchantment;
};
const Layout kLayouts[] = {
    {"NPC_", 112, false, -1, -1, -1, -1, -1}, {"CREA", 112, false, -1, -1, -1, -1, -1},
    {"WEAP", 68, false, 88, 84, -1, 92, 116},  {"ARMO", 68, false, 176, 172, -1, 180, 192},
    {"CLOT", 68, false, 176, 172, -1, -1, 180}, {"MISC", 68, false, 88, 84, -1, -1, -1},
    {"BOOK", 68, false, 88, 84, -1, -1, -1},   {"ALCH", 68, false, 88, 84, -1, -1, -1},
    {"LIGH", 72, false, 92, 88, -1, -1, -1},   {"APPA", 100, true, 180, 176, 172, -1, -1},
    {"REPA", 68, true, 172, 168, 180, 176, -1}, {"PROB", 68, true, 172, 168, 176, 180, -1},
    {"LOCK", -1, false, 172, 168, 176, 180, -1}, {"PICK", 68, true, -1, -1, -1, -1, -1},
    {"INGR", 68, true, 172, 168, -1, -1, -1},  {"ACTI", 56, false, -1, -1, -1, -1, -1},
    {"DOOR", 52, true, -1, -1, -1, -1, -1},    {"CONT", 108, false, -1, 120, -1, -1, -1},
};

const Layout* LayoutOf(const std::string& tag) {
  for (const Layout& l : kLayouts) {
    if (tag == l.tag) return &l;
  }
  return nullptr;
}

void ObjectCommand(const Args& a) {
  const std::string tag = a.S(2);
  Object* o = AddObject(a.S(1), Tag(tag));
  uint8_t* r = o->record;
  const Layout* l = LayoutOf(tag);
  if (l && l->name >= 0 && Has(a, "name")) {
    const std::string name = KeyS(a, "name");
    if (l->inlineName) {
      // The text and its terminator must end before the type's next field: for REPA, the weight at
      // 168 leaves 99 characters from 68 on.
      std::memcpy(r + l->name, name.c_str(), name.size() + 1);
    } else {
      PutWord(r, l->name, StoreText(name));
    }
  }
  if (l && l->value >= 0 && Has(a, "value")) PutWord(r, l->value, a.Key("value", 0));
  if (l && l->weight >= 0 && Has(a, "weight")) PutFloat(r, l->weight, a.KeyF("weight", 0));
  if (l && l->quality >= 0 && Has(a, "quality")) PutFloat(r, l->quality, a.KeyF("quality", 0));
  if (l && l->condition >= 0 && Has(a, "condition")) {
    const uint32_t c = a.Key("condition", 0);
    // A weapon's condition is the upper half of the word at 92, so the lower half is read back and
    // kept: condition=100 on a new record gives 0x00640000.
    PutWord(r, l->condition, tag == "WEAP" ? (c << 16) | (WordAt(r, 92) & 0xFFFF) : c);
  }
  if (l && l->enchantment >= 0 && Has(a, "enchant")) {
    // The option is kind:charge. strtoul stops at the colon, so "2:50" stores 2 at 64, and the
    // text after the colon stores 50 at 48. Without a colon, find gives npos and npos + 1 wraps to
    // 0, so the same number becomes both kind and charge.
    const std::string e = KeyS(a, "enchant");
    uint8_t* enchantment = Allocate(72);
    PutWord(enchantment, 64, static_cast<uint32_t>(std::strtoul(e.c_str(), nullptr, 0)));
    PutWord(enchantment, 48, static_cast<uint32_t>(std::strtoul(e.substr(e.find(':') + 1).c_str(), nullptr, 0)));
    PutWord(r, l->enchantment, Addr(enchantment));
  }
  if (Has(a, "female")) PutWord(r, 52, a.Key("female", 0));
  // Offset 0 stands for a type without gold. Both amounts share one word, with 16 bits each:
  // gold=500 goldhigh=2 gives 0x000201F4.
  const uint32_t goldAt = tag == "NPC_" ? 172 : tag == "CREA" ? 216 : 0;
  if (goldAt) PutWord(r, goldAt, (a.Key("goldhigh", 0) << 16) | (a.Key("gold", 0) & 0xFFFF));
  if (Has(a, "services")) PutWord(r, tag == "CLAS" ? 136 : 232, a.Key("services", 0));
  // Both are looked up right now, so the class and base objects must come earlier in the scenario;
  // an unknown identifier leaves the word at 0.
  if (Object* cls = FindObject(KeyS(a, "class"))) PutWord(r, 180, Addr(cls->record));
  if (Object* base = FindObject(KeyS(a, "base"))) PutWord(r, 108, Addr(base->record));
}
FAKEGAME_COMMAND("object", ObjectCommand);

// LEVI: +60 chance of nothing (16-bit), +48 the list record, whose +8 is the first node;
// node {unused, next, entry}, entry {object, 16-bit level}.
void LeveledCommand(const Args& a) {
  Object* o = AddObject(a.S(1), Tag("LEVI"));
  const uint16_t chance = static_cast<uint16_t>(a.U(2));
  std::memcpy(o->record + 60, &chance, 2);
  uint8_t* list = Allocate(16);
  PutWord(o->record, 48, Addr(list));
  // link is the slot that receives the next node's address: first the head at +8, then the +4 of
  // the node just added. Nodes so keep the order of the words, and the last next stays 0 because
  // Allocate zeroes its memory.
  uint8_t* link = list + 8;
  for (size_t i = 3; i < a.size(); ++i) {
    const std::string w = a[i];
    // "sword:5" splits into the object sword and level 5. An unknown object still takes a node,
    // with 0 as its object address.
    Object* item = FindObject(w.substr(0, w.find(':')));
    uint8_t* node = Allocate(12);
    uint8_t* entry = Allocate(8);
    PutWord(entry, 0, item ? Addr(item->record) : 0);
    const uint16_t level = static_cast<uint16_t>(std::strtoul(w.substr(w.find(':') + 1).c_str(), nullptr, 0));
    std::memcpy(entry + 4, &level, 2);
    PutWord(node, 8, Addr(entry));
    PutWord(link, 0, Addr(node));
    link = node + 4;
  }
}
FAKEGAME_COMMAND("leveled", LeveledCommand);

void CellCommand(const Args& a) {
  Cell* c = AddCell(a.S(1));
  // AddCell has already put a text at +16 for any key other than "-", so this replaces that
  // address only when name= is given.
  if (Has(a, "name")) PutWord(c->record, 16, StoreText(KeyS(a, "name")));
}
FAKEGAME_COMMAND("cell", CellCommand);

void GridCommand(const Args& a) {
  uint8_t* world = WorldData();
  for (uint32_t i = 0; i < 9; ++i) {
    // Missing words count as "-", so each call rewrites all nine slots, from +4 for g0 to +36 for
    // g8.
    const std::string w = a.S(1 + i, "-");
    uint32_t entry = 0;
    if (w != "-") {
      const bool loaded = w[0] != '!';
      Cell* cell = FindCell(loaded ? w : w.substr(1));
      uint8_t* e = Allocate(8);
      PutWord(e, 0, loaded ? 1 : 0);
      PutWord(e, 4, cell ? Addr(cell->record) : 0);
      entry = Addr(e);
    }
    PutWord(world, 4 + 4 * i, entry);
  }
}
FAKEGAME_COMMAND("grid", GridCommand);

void InsideCommand(const Args& a) {
  Cell* cell = FindCell(a.S(1));
  PutWord(WorldData(), 172, cell ? Addr(cell->record) : 0);
}
FAKEGAME_COMMAND("inside", InsideCommand);

void RefCommand(const Args& a) {
  Object* object = FindObject(a.S(2));
  // An object must exist before its references, since AddReference reads its record. An unknown
  // cell is accepted and leaves the reference in no list.
  if (!object) {
    Log("no-object %s", a.S(2).c_str());
    return;
  }
  const std::string list = a.S(4);
  Reference* r = AddReference(a.S(1), object, FindCell(a.S(3)), list == "actors" ? 52 : list == "statics" ? 68 : 92);
  PutFloat(r->record, 56, a.KeyF("x", 0));
  PutFloat(r->record, 60, a.KeyF("y", 0));
  PutFloat(r->record, 64, a.KeyF("z", 0));
  // Attachments: {type, next, data}; item data first, then actor data.
  uint8_t* link = r->record + 68;
  // Appends a node to the chain that starts at +68 and advances link to its +4, so the order of
  // the attach calls is the order in the chain.
  auto attach = [&](uint32_t type, uint8_t* data) {
    uint8_t* node = Allocate(12);
    PutWord(node, 0, type);
    PutWord(node, 8, Addr(data));
    PutWord(link, 0, Addr(node));
    link = node + 4;
  };
  if (Has(a, "count") || Has(a, "owner") || Has(a, "condition") || Has(a, "charge")) {
    r->itemData = Allocate(28);
    // One of the four options is enough to create the item data; a count not given is then 1,
    // while the rest stay 0.
    PutWord(r->itemData, 0, a.Key("count", 1));
    if (Object* owner = FindObject(KeyS(a, "owner"))) PutWord(r->itemData, 4, Addr(owner->record));
    PutWord(r->itemData, 12, a.Key("condition", 0));
    PutFloat(r->itemData, 16, a.KeyF("charge", 0));
    attach(6, r->itemData);
  }
  // Only the presence of actor= matters, as its value is not read: actor=0 also creates actor
  // data.
  if (Has(a, "actor") || Has(a, "gold") || Has(a, "attributes")) {
    r->actorData = Allocate(880);
    // The combat record must be there from the start, because the startcombat routine follows this
    // address without testing it and writes the target at +20, the last word of the 24 bytes.
    PutWord(r->actorData, 236, Addr(Allocate(24)));  // its combat record
    std::istringstream attributes(KeyS(a, "attributes"));
    std::string v;
    // Attributes lie 12 bytes apart: "40,50" puts 40 at 600 and 50 at 612 and leaves the other six
    // 0. A ninth value is ignored.
    for (uint32_t k = 0; k < 8 && std::getline(attributes, v, ','); ++k) {
      PutFloat(r->actorData, 600 + 12 * k, std::strtof(v.c_str(), nullptr));
    }
    PutWord(r->actorData, 864, a.Key("gold", 0));
    attach(8, r->actorData);
  }
}
FAKEGAME_COMMAND("ref", RefCommand);

void CarryCommand(const Args& a) {
  Object* holder = FindObject(a.S(1));
  Object* item = FindObject(a.S(2));
  // The equipped word is read only as the fourth argument, so the count must be written out before
  // it. An unknown holder or item does nothing.
  if (holder && item) Carry(*holder, *item, static_cast<int32_t>(a.U(3, 1)), a.S(4) == "equipped");
}
FAKEGAME_COMMAND("carry", CarryCommand);

void SelectCommand(const Args& a) {
  Reference* r = FindReference(a.S(1));
  GameAt<uint32_t>(kCurrentReference) = r ? Addr(r->record) : 0;
  GameAt<uint32_t>(kCurrentObject) = r ? Addr(r->object->record) : 0;
}
FAKEGAME_COMMAND("select", SelectCommand);

void TargetCommand(const Args& a) {
  Reference* r = FindReference(a.S(1));
  // The global is set only while it is 0; the target goes to the fixed record at kViewRecord in
  // either case.
  if (!GameAt<uint32_t>(kViewData)) GameAt<uint32_t>(kViewData) = kViewRecord;
  GameAt<uint32_t>(kViewRecord + 232) = r ? Addr(r->record) : 0;
}
FAKEGAME_COMMAND("looksat", TargetCommand);

void PlayerCommand(const Args& a) {
  Reference* r = FindReference(a.S(1));
  GameAt<uint32_t>(kPlayerGlobal) = r ? Addr(r->record) : 0;
}
FAKEGAME_COMMAND("player", PlayerCommand);

void WorldLogCommand(const Args& a) {
  const std::string what = a.S(1);
  if (what == "ref") {
    Reference* r = FindReference(a.S(2));
    // An unknown name logs no line at all, here and in the other queries that take a name, so a
    // scenario sees a missing line instead of an error.
    if (!r) return;
    Log("refat %s %g %g %g %g %s", r->name.c_str(), FloatAt(r->record, 56), FloatAt(r->record, 60),
        FloatAt(r->record, 64), r->angle, r->cell ? r->cell->name.c_str() : "none");
  } else if (what == "inventory") {
    Object* o = FindObject(a.S(2));
    if (!o) return;
    std::string line = "inventory " + o->id;
    for (const auto& stack : InventoryOf(*o)) line += " " + stack.first + ":" + std::to_string(stack.second);
    Log("%s", line.c_str());
  } else if (what == "word") {
    Object* o = FindObject(a.S(2));
    if (o) Log("word %s %u 0x%x", o->id.c_str(), a.U(3), WordAt(o->record, a.U(3)));
  } else if (what == "combat") {
    Reference* r = FindReference(a.S(2));
    if (r && r->actorData) {
      const uint8_t* combat = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(WordAt(r->actorData, 236)));
      // The target is 0 until startcombat has run, and NameOf logs that as none.
      Log("combat %s %s", r->name.c_str(), NameOf(WordAt(combat, 20)).c_str());
    }
  } else if (what == "gold") {
    Reference* r = FindReference(a.S(2));
    if (r && r->actorData) Log("gold %s %u", r->name.c_str(), WordAt(r->actorData, 864));
  } else if (what == "marker") {
    Log("marker 0x%04x current %s", GameAt<uint16_t>(kMarker), NameOf(GameAt<uint32_t>(kCurrentReference)).c_str());
  }
}
FAKEGAME_COMMAND("worldlog", WorldLogCommand);

}  // namespace
}  // namespace world
}  // namespace fakegame
