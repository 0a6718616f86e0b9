/*
 * Describes where each object type keeps its item fields and reads those fields out of the game's
 * records. OBJECTVIEW copies a record in its constructor and looks up the row for its tag; the
 * field readers then answer from the copy, with 0 where the row has no such field. Names,
 * identifiers, base actors and enchantments lie outside the copy, so these still read the game
 * through GAMEDATA and can raise REMOTEREADERROR.
 */
#include "vm/functions/object_fields.h"

#include <cstring>

using game::Tag;

namespace {
// Short for an absent field, to keep the rows readable. Each reader must test for it before using
// an offset, since -1 would turn into a huge unsigned one.
constexpr int32_t N = kNoField;

// name, value, weight, quality, maximum condition, enchantment
const ObjectFields kTable[] = {
    {Tag("NPC_"), NameAt::kActor, object_layout::kActorName, N, N, N, N, N},
    {Tag("CREA"), NameAt::kActor, object_layout::kActorName, N, N, N, N, N},
    {Tag("WEAP"), NameAt::kPointer, 68, 88, 84, N, object_layout::kWeaponCondition, 116},
    {Tag("ARMO"), NameAt::kPointer, 68, 176, 172, N, 180, 192},
    {Tag("CLOT"), NameAt::kPointer, 68, 176, 172, N, N, 180},
    {Tag("MISC"), NameAt::kPointer, 68, 88, 84, N, N, N},
    {Tag("BOOK"), NameAt::kPointer, 68, 88, 84, N, N, N},
    {Tag("ALCH"), NameAt::kPointer, 68, 88, 84, N, N, N},
    {Tag("LIGH"), NameAt::kPointer, 72, 92, 88, N, N, N},
    {Tag("APPA"), NameAt::kInline, 100, 180, 176, 172, N, N},
    {Tag("REPA"), NameAt::kInline, 68, 172, 168, 180, 176, N},
    {Tag("PROB"), NameAt::kInline, 68, 172, 168, 176, 180, N},
    {Tag("LOCK"), NameAt::kNone, N, 172, 168, 176, 180, N},
    {Tag("PICK"), NameAt::kInline, 68, N, N, N, N, N},
    {Tag("INGR"), NameAt::kInline, 68, 172, 168, N, N, N},
    {Tag("ACTI"), NameAt::kPointer, 56, N, N, N, N, N},
    {Tag("DOOR"), NameAt::kInline, 52, N, N, N, N, N},
    {Tag("CONT"), NameAt::kPointer, 108, N, 120, N, N, N},
};

int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

// How far a record of the type is read: every field of its row, and for actors and
// classes what the actor functions read.
uint32_t ExtentOf(uint32_t tag, const ObjectFields* f) {
  // For WEAP the row's last field is the enchantment at 116, so at least 120 bytes are needed; for
  // NPC_ the services word gives 236, which still fits kMaxSize. A new field beyond 240 needs a
  // larger kMaxSize too.
  int32_t end = game::kObjectRecordSize;
  if (tag == Tag("NPC_")) end = object_layout::kNpcServices + 4;
  if (tag == Tag("CREA")) end = object_layout::kCreatureGold + 4;
  if (tag == Tag("CLAS")) end = object_layout::kClassServices + 4;
  if (f) {
    // An absent field counts as -1 + 4 = 3 and so never raises the maximum. An inline name is not
    // counted, because Name reads it from the game and not from the copy.
    for (int32_t offset : {f->value, f->weight, f->quality, f->maxCondition, f->enchantment}) end = Max(end, offset + 4);
    if (f->nameAt == NameAt::kPointer) end = Max(end, f->name + 4);
  }
  return static_cast<uint32_t>(end);
}
}  // namespace

const ObjectFields* FieldsOf(uint32_t tag) {
  for (const ObjectFields& row : kTable) {
    if (row.tag == tag) return &row;
  }
  return nullptr;
}

bool IsActorTag(uint32_t tag) { return tag == Tag("NPC_") || tag == Tag("CREA"); }
bool HoldsInventory(uint32_t tag) { return IsActorTag(tag) || tag == Tag("CONT"); }

// Every cross-process read costs the game a round trip, so the largest extent of any type
// is read at once; only a record that ends before it (next to memory that cannot be read)
// is read in two steps, as far as its own type needs.
OBJECTVIEW::OBJECTVIEW(GAMEDATA& game, uint32_t address) : address_(address), size_(kMaxSize) {
  if (!address) throw REMOTEREADERROR(0);
  std::memset(bytes_, 0, sizeof(bytes_));
  try {
    game.Read(address, bytes_, kMaxSize);
    fields_ = FieldsOf(Tag());
    return;
  } catch (const REMOTEREADERROR&) {
    // size_ must shrink before Tag() is called below, since Word checks against it and would
    // otherwise accept offsets that were never read.
    size_ = game::kObjectRecordSize;
  }
  game.Read(address, bytes_, game::kObjectRecordSize);
  fields_ = FieldsOf(Tag());
  const uint32_t extent = ExtentOf(Tag(), fields_);
  // Only the part after the first read is fetched. If this read fails too, the error leaves the
  // constructor and no view exists.
  if (extent > size_) {
    game.Read(address + size_, bytes_ + size_, extent - size_);
    size_ = extent;
  }
}

uint32_t OBJECTVIEW::Word(uint32_t offset) const {
  // Offsets beyond the copied part raise the same error as a failed read, so callers handle both
  // in one place.
  if (offset + 4 > size_) throw REMOTEREADERROR(address_ + offset);
  // Assembles the word with the lowest byte first: 10 27 00 00 gives 0x2710, or 10000. The top
  // byte is widened before its shift to stay out of the sign bit of int.
  return bytes_[offset] | bytes_[offset + 1] << 8 | bytes_[offset + 2] << 16 |
         static_cast<uint32_t>(bytes_[offset + 3]) << 24;
}

float OBJECTVIEW::Float(uint32_t offset) const {
  uint32_t bits = Word(offset);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

int32_t OBJECTVIEW::ValueWord(GAMEDATA& game) const {
  if (!fields_ || fields_->value == kNoField) return 0;
  // Only MISC pays for the extra read of the identifier. Gold_100 matches on its first five
  // characters and yields 1, whatever its value word says.
  if (Tag() == game::Tag("MISC") && Identifier(game).compare(0, object_layout::kGoldValuePrefixLength, "Gold_") == 0) {
    return 1;
  }
  return static_cast<int32_t>(Word(fields_->value));
}

float OBJECTVIEW::Weight() const { return fields_ && fields_->weight != kNoField ? Float(fields_->weight) : 0.0f; }
float OBJECTVIEW::Quality() const { return fields_ && fields_->quality != kNoField ? Float(fields_->quality) : 0.0f; }

int32_t OBJECTVIEW::MaxCondition() const {
  if (!fields_ || fields_->maxCondition == kNoField) return 0;
  const uint32_t word = Word(fields_->maxCondition);
  // A weapon's condition shares its word with other data: 0x01F40003 gives 0x01F4, or 500. The
  // other types use the whole word.
  return Tag() == game::Tag("WEAP") ? static_cast<int32_t>(word >> 16) : static_cast<int32_t>(word);
}

uint32_t OBJECTVIEW::Enchantment() const {
  return fields_ && fields_->enchantment != kNoField ? Word(fields_->enchantment) : 0;
}

bool OBJECTVIEW::Name(GAMEDATA& game, std::string& name) const {
  if (!fields_ || fields_->nameAt == NameAt::kNone) return false;
  uint32_t text = 0;
  switch (fields_->nameAt) {
    // Only the address is computed here, the text itself being fetched below: an APPA record at
    // 0x1000 has its name at 0x1064.
    case NameAt::kInline: text = address_ + fields_->name; break;
    case NameAt::kPointer: text = Word(fields_->name); break;
    case NameAt::kActor: {
      const uint32_t base = BaseActorOf(game, *this);
      // An instance takes its name pointer from the base record, which the view did not copy, so
      // that word is read from the game.
      text = base == address_ ? Word(fields_->name) : game.Word(base + fields_->name);
      break;
    }
    default: break;
  }
  if (!text) return false;  // an object without a name text
  name = game.Text(text);
  return true;
}

uint32_t BaseActorOf(GAMEDATA& game, const OBJECTVIEW& object) {
  const uint32_t candidate = object.Word(game::kActorBase);
  // The word is followed only if it is nonzero, points elsewhere and passes the address check; the
  // tag comparison below then has to confirm it. In every other case the object serves as its own
  // base.
  if (!candidate || candidate == object.Address() || !GAMEDATA::IsGameAddress(candidate, game::kObjectRecordSize)) {
    return object.Address();
  }
  try {
    return game.TagOf(candidate) == object.Tag() ? candidate : object.Address();
  } catch (const REMOTEREADERROR&) {
    // A candidate that cannot be read counts as no base and is not passed on as an error.
    return object.Address();
  }
}

float EnchantmentCharge(GAMEDATA& game, uint32_t enchantment) {
  if (!enchantment) return 0.0f;
  // Only the low two bits decide, so a stored 5 is kind 1. The charge word is read just for kinds
  // 1 and 2.
  const uint32_t kind = game.Word(enchantment + object_layout::kEnchantmentKind) & 3;
  if (kind == 3) return 3.0f;
  if (kind == 0) return 0.0f;
  return static_cast<float>(game.Word(enchantment + object_layout::kEnchantmentCharge));
}
