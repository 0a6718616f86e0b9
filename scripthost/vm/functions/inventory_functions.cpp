#include "vm/functions/inventory_functions.h"

#include <cstdlib>
#include <cstring>

#include "scripthost_messages.h"
#include "vm/functions/add_function.h"
#include "vm/functions/game_data.h"
#include "vm/functions/leveled_items.h"
#include "vm/functions/object_fields.h"
#include "vm/korv_machine.h"
#include "vm/text_values.h"

namespace {
// An inventory longer than this is corrupt or cyclic.
constexpr int kMaxStacks = 4096;
constexpr uint32_t kNodeNext = 4, kNodeStack = 8, kStackCount = 0, kStackItem = 4;

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

uint32_t Interned(const std::string& text) { return InternedTexts().Intern(text); }

// The first inventory node of the current reference's object, or 0 when it holds none.
uint32_t FirstNode(GAMEDATA& game) {
  const uint32_t reference = game.CurrentReference();
  if (!reference) return 0;
  const OBJECTVIEW object(game, game.ObjectOf(reference));
  return HoldsInventory(object.Tag()) ? object.Word(object_layout::kInventory) : 0;
}

// identifier, count, next of one node; false when any of them is missing.
bool ReadStack(GAMEDATA& game, uint32_t node, uint32_t (&words)[3]) {
  if (!node) return false;
  const GameRecord<12> n = game.Record<12>(node);
  const uint32_t stack = n.Word(kNodeStack);
  if (!stack) return false;
  const GameRecord<8> s = game.Record<8>(stack);
  const uint32_t item = s.Word(kStackItem);
  if (!item) return false;
  const uint32_t identifier = game.Word(item + game::kObjectIdentifier);
  if (!identifier) return false;
  words[0] = Interned(game.Text(identifier));
  words[1] = s.Word(kStackCount);
  words[2] = n.Word(kNodeNext);
  return true;
}

// The three words, found or not; the flags tell the script which.
bool PutStack(KORVMACHINE& m, GAMEDATA& game, uint32_t node) {
  uint32_t words[3] = {Interned(msg::kNoIdentifier), 0, 0};
  m.SetFlags(0);
  try {
    if (ReadStack(game, node, words)) m.SetFlags(1);
  } catch (const REMOTEREADERROR&) {
    words[0] = Interned(msg::kNoIdentifier);
    words[1] = words[2] = 0;
  }
  return PutResults(m, words, 3);
}
}  // namespace

bool FUNCINVENTORY::Execute() {
  GAMEDATA game(*korv_);
  uint32_t node = 0;
  try {
    node = FirstNode(game);
  } catch (const REMOTEREADERROR&) {
    node = 0;
  }
  return PutStack(*korv_, game, node);
}

// With nothing on the stack there is no node to read and no word to replace.
bool FUNCNEXTSTACK::Execute() {
  uint32_t node = 0;
  if (!PopArguments(*korv_, &node, 1)) return false;
  GAMEDATA game(*korv_);
  return PutStack(*korv_, game, node);
}

bool FUNCCONTENTLIST::Execute() {
  KORVMACHINE& m = *korv_;
  uint32_t node = 0;
  if (!PopArguments(m, &node, 1)) return false;
  enum { kId, kCount, kType, kValue, kWeight, kName, kNext };
  const uint32_t empty[7] = {Interned(msg::kNoIdentifier), 0, 0, 0, 0, 0, 0};
  uint32_t result[7];
  std::memcpy(result, empty, sizeof(result));
  m.SetFlags(0);
  GAMEDATA game(m);
  try {
    if (!node) node = FirstNode(game);
    const GameRecord<12> n = node ? game.Record<12>(node) : GameRecord<12>{};
    const uint32_t stack = node ? n.Word(kNodeStack) : 0;
    const GameRecord<8> s = stack ? game.Record<8>(stack) : GameRecord<8>{};
    const uint32_t item = stack ? s.Word(kStackItem) : 0;
    if (item) {
      const OBJECTVIEW object(game, item);
      const uint32_t tag = object.Tag();
      int32_t value = object.ValueWord(game);
      if (tag == game::Tag("CLOT")) value %= 65536;
      uint32_t name = 0;
      std::string text;
      if (tag == game::Tag("LEVI")) {
        LEVELEDRANDOM random(LeveledSeed());
        if (ChooseLeveledItem(game, item, random, text)) name = Interned(text);
      } else if (object.Name(game, text)) {
        name = Interned(text);
      }
      result[kId] = Interned(object.Identifier(game));
      result[kCount] = s.Word(kStackCount);
      result[kType] = tag;
      result[kValue] = static_cast<uint32_t>(value);
      result[kWeight] = Bits(object.Weight());
      result[kName] = name;
      result[kNext] = n.Word(kNodeNext);
      m.SetFlags(1);
    }
  } catch (const REMOTEREADERROR&) {
    std::memcpy(result, empty, sizeof(result));
    m.SetFlags(0);
  }
  return PutResults(m, result, 7);
}

bool FUNCGETENCUMB::Execute() {
  GAMEDATA game(*korv_);
  double sum = 0;
  int leveled = 0;
  try {
    uint32_t node = FirstNode(game);
    for (int i = 0; node && i < kMaxStacks; ++i) {
      const GameRecord<12> n = game.Record<12>(node);
      node = n.Word(kNodeNext);
      const uint32_t stack = n.Word(kNodeStack);
      if (!stack) continue;
      const GameRecord<8> s = game.Record<8>(stack);
      if (!s.Word(kStackItem)) continue;
      const OBJECTVIEW item(game, s.Word(kStackItem));
      const ObjectFields* fields = item.Fields();
      if (fields && fields->weight != kNoField) {
        sum += std::abs(static_cast<double>(static_cast<int32_t>(s.Word(kStackCount)))) * item.Weight();
      } else if (item.Tag() == game::Tag("LEVI")) {
        ++leveled;
        sum += 0.000001;
      }
    }
  } catch (const REMOTEREADERROR&) {
    // the sum so far
  }
  return korv_->PushFloat(Bits(static_cast<float>(leveled ? -sum : sum)));
}

bool AddInventoryFunctions(KORVMACHINE& m) {
  using namespace inventory_opcodes;
  bool ok = AddFunction<FUNCINVENTORY>(m, kInventory);
  ok &= AddFunction<FUNCNEXTSTACK>(m, kNextStack);
  ok &= AddFunction<FUNCCONTENTLIST>(m, kContentList);
  ok &= AddFunction<FUNCGETENCUMB>(m, kGetEncumbrance);
  return ok;
}
