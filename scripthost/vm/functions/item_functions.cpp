#include "vm/functions/item_functions.h"

#include <cstring>
#include <memory>

#include "scripthost_messages.h"
#include "vm/functions/add_function.h"
#include "vm/functions/game_data.h"
#include "vm/functions/object_fields.h"
#include "vm/korv_machine.h"

ITEMFUNCTION::ITEMFUNCTION(KORVMACHINE* machine) : FUNCTION(machine), korv_(machine) {}

namespace {
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// The current reference, its object and its item data (0 when it has none); false when
// there is no current reference. Raises REMOTEREADERROR when a record cannot be read.
struct CurrentItem {
  uint32_t reference = 0, itemData = 0;
  std::unique_ptr<OBJECTVIEW> object;
  bool Read(GAMEDATA& game, bool withItemData) {
    reference = game.CurrentReference();
    if (!reference) return false;
    object.reset(new OBJECTVIEW(game, game.ObjectOf(reference)));
    if (withItemData) itemData = game.Attachment(reference, game::kAttachmentItemData);
    return true;
  }
};

// Runs a reader that answers an integer, pushing 0 when it cannot.
template <class Reader>
bool PushWord(KORVMACHINE& m, bool withItemData, Reader read) {
  GAMEDATA game(m);
  uint32_t value = 0;
  try {
    CurrentItem current;
    if (current.Read(game, withItemData)) value = read(game, current);
  } catch (const REMOTEREADERROR&) {
    value = 0;
  }
  return m.Push(value);
}

template <class Reader>
bool PushFloatOf(KORVMACHINE& m, bool withItemData, Reader read) {
  GAMEDATA game(m);
  float value = 0.0f;
  try {
    CurrentItem current;
    if (current.Read(game, withItemData)) value = read(game, current);
  } catch (const REMOTEREADERROR&) {
    value = 0.0f;
  }
  return m.PushFloat(Bits(value));
}
}  // namespace

bool FUNCGETVALUE::Execute() {
  return PushWord(*korv_, true, [](GAMEDATA& game, CurrentItem& c) {
    uint32_t value = static_cast<uint32_t>(c.object->ValueWord(game));
    if (c.object->Tag() == game::Tag("CLOT")) value &= 0xFFFF;
    if (c.itemData) value *= game.Word(c.itemData + game::kItemDataCount);  // wraps as the game's 32 bits do
    return value;
  });
}

bool FUNCGETWEIGHT::Execute() {
  return PushFloatOf(*korv_, true, [](GAMEDATA& game, CurrentItem& c) {
    float weight = c.object->Weight();
    if (c.itemData) weight *= static_cast<float>(game.Word(c.itemData + game::kItemDataCount));
    return weight;
  });
}

bool FUNCGETCONDITION::Execute() {
  return PushWord(*korv_, true, [](GAMEDATA& game, CurrentItem& c) {
    return c.itemData ? game.Word(c.itemData + game::kItemDataCondition)
                      : static_cast<uint32_t>(c.object->MaxCondition());
  });
}

bool FUNCGETMAXCOND::Execute() {
  return PushWord(*korv_, false,
                  [](GAMEDATA&, CurrentItem& c) { return static_cast<uint32_t>(c.object->MaxCondition()); });
}

bool FUNCGETCHARGE::Execute() {
  return PushFloatOf(*korv_, true, [](GAMEDATA& game, CurrentItem& c) {
    return c.itemData ? game.Float(c.itemData + game::kItemDataCharge)
                      : EnchantmentCharge(game, c.object->Enchantment());
  });
}

bool FUNCGETMAXCHARGE::Execute() {
  return PushFloatOf(*korv_, false,
                     [](GAMEDATA& game, CurrentItem& c) { return EnchantmentCharge(game, c.object->Enchantment()); });
}

bool FUNCGETQUALITY::Execute() {
  return PushFloatOf(*korv_, false, [](GAMEDATA&, CurrentItem& c) { return c.object->Quality(); });
}

bool FUNCGETNAME::Execute() {
  GAMEDATA game(*korv_);
  std::string name;
  bool found = false;
  try {
    CurrentItem current;
    found = current.Read(game, false) && current.object->Name(game, name);
  } catch (const REMOTEREADERROR&) {
    found = false;
  }
  return found ? PushText(*korv_, name) : korv_->Push(0);
}

bool FUNCGETOWNER::Execute() {
  GAMEDATA game(*korv_);
  uint32_t owner = 0;
  try {
    CurrentItem current;
    if (current.Read(game, true) && current.itemData) owner = game.Word(current.itemData + game::kItemDataOwner);
  } catch (const REMOTEREADERROR&) {
    owner = 0;
  }
  if (!owner) return korv_->Push(0);
  std::string identifier;
  try {
    identifier = game.IdentifierOf(owner);
  } catch (const REMOTEREADERROR&) {
    identifier = msg::kUnknown;
  }
  return PushText(*korv_, identifier);
}

bool FUNCGETBASEID::Execute() {
  GAMEDATA game(*korv_);
  CurrentItem current;
  try {
    if (!current.Read(game, false)) return korv_->Push(0);
  } catch (const REMOTEREADERROR&) {
    return korv_->Push(0);
  }
  const OBJECTVIEW& object = *current.object;
  for (uint32_t record : {IsActorTag(object.Tag()) ? BaseActorOf(game, object) : object.Address(), object.Address()}) {
    try {
      return PushText(*korv_, game.IdentifierOf(record));
    } catch (const REMOTEREADERROR&) {
    }
  }
  return PushText(*korv_, msg::kUnknown);
}

bool AddItemFunctions(KORVMACHINE& m) {
  using namespace item_opcodes;
  bool ok = AddFunction<FUNCGETVALUE>(m, kGetValue);
  ok &= AddFunction<FUNCGETOWNER>(m, kGetOwner);
  ok &= AddFunction<FUNCGETWEIGHT>(m, kGetWeight);
  ok &= AddFunction<FUNCGETCONDITION>(m, kGetCondition);
  ok &= AddFunction<FUNCGETMAXCOND>(m, kGetMaxCondition);
  ok &= AddFunction<FUNCGETCHARGE>(m, kGetCharge);
  ok &= AddFunction<FUNCGETMAXCHARGE>(m, kGetMaxCharge);
  ok &= AddFunction<FUNCGETQUALITY>(m, kGetQuality);
  ok &= AddFunction<FUNCGETNAME>(m, kGetName);
  ok &= AddFunction<FUNCGETBASEID>(m, kGetBaseId);
  return ok;
}
