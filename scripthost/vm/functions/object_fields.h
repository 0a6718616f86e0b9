#pragma once
// The per-type layout of the game's object records: where an object's display name is,
// and the offsets of its value, weight, quality, maximum condition and enchantment. An
// object is read once as far as its type's fields reach (OBJECTVIEW); the readers then
// answer from that copy.
#include <cstdint>
#include <string>

#include "vm/functions/game_data.h"

enum class NameAt : uint8_t {
  kNone,
  kPointer,  // the address of the name text is stored at the offset
  kInline,   // the text itself lies in the record at the offset
  kActor,    // the pointer at +112 of the base actor record
};

inline constexpr int32_t kNoField = -1;

struct ObjectFields {
  uint32_t tag;
  NameAt nameAt;
  int32_t name, value, weight, quality, maxCondition, enchantment;
};

// The row of a type tag, or null for a type without item fields.
const ObjectFields* FieldsOf(uint32_t tag);

bool IsActorTag(uint32_t tag);      // NPC_, CREA
bool HoldsInventory(uint32_t tag);  // NPC_, CREA, CONT

namespace object_layout {
inline constexpr uint32_t kInventory = 72;          // NPC_, CREA, CONT: first inventory node
inline constexpr uint32_t kActorName = 112;
inline constexpr uint32_t kSexFlags = 52;           // bit 0 set: female
inline constexpr uint32_t kNpcGold = 172, kCreatureGold = 216;  // low 16 bits, of the base
inline constexpr uint32_t kNpcClass = 180, kNpcServices = 232, kClassServices = 136;
inline constexpr uint32_t kLeveledList = 48, kLeveledChanceNone = 60, kLeveledListFirst = 8;
inline constexpr uint32_t kEnchantmentCharge = 48, kEnchantmentKind = 64;
inline constexpr uint32_t kWeaponCondition = 92;   // upper 16 bits
inline constexpr uint32_t kGoldValuePrefixLength = 5;  // "Gold_"
}  // namespace object_layout

class OBJECTVIEW {
 public:
  static constexpr uint32_t kMaxSize = 240;
  // Reads the record; raises REMOTEREADERROR when it cannot.
  OBJECTVIEW(GAMEDATA& game, uint32_t address);

  uint32_t Address() const { return address_; }
  uint32_t Tag() const { return Word(game::kObjectTag); }
  const ObjectFields* Fields() const { return fields_; }
  uint32_t Word(uint32_t offset) const;
  float Float(uint32_t offset) const;

  // The value word's integer (0 without one); CLOT keeps the whole word (the callers
  // differ in how they cut it), MISC money is worth 1 each.
  int32_t ValueWord(GAMEDATA& game) const;
  float Weight() const;
  float Quality() const;
  int32_t MaxCondition() const;
  uint32_t Enchantment() const;  // address, or 0
  // The display name; false when the type has none.
  bool Name(GAMEDATA& game, std::string& name) const;
  std::string Identifier(GAMEDATA& game) const { return game.Text(Word(game::kObjectIdentifier)); }

 private:
  uint32_t address_;
  uint32_t size_;
  const ObjectFields* fields_;
  uint8_t bytes_[kMaxSize];
};

// The base actor record of an actor object: +108 when that record has the same tag (the
// object is an instance of it), else the object itself.
uint32_t BaseActorOf(GAMEDATA& game, const OBJECTVIEW& object);

// The charge an enchantment gives an item: kinds 1 and 2 the charge word, kind 3 (constant
// effect) 3, none 0.
float EnchantmentCharge(GAMEDATA& game, uint32_t enchantment);
