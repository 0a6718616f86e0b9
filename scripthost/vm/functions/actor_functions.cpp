#include "vm/functions/actor_functions.h"

#include <cstring>
#include <memory>

#include "vm/functions/add_function.h"
#include "vm/functions/game_data.h"
#include "vm/functions/object_fields.h"
#include "vm/korv_machine.h"

using game::Tag;

namespace {
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// The current reference, its object and the actor's base record (the object itself for
// anything that is not an instance of a base actor). False without a current reference;
// REMOTEREADERROR when a record cannot be read.
struct Actor {
  uint32_t reference = 0, base = 0, tag = 0;
  std::unique_ptr<OBJECTVIEW> object;
  bool Read(GAMEDATA& game) {
    reference = game.CurrentReference();
    if (!reference) return false;
    object.reset(new OBJECTVIEW(game, game.ObjectOf(reference)));
    tag = object->Tag();
    base = IsActorTag(tag) ? BaseActorOf(game, *object) : object->Address();
    return true;
  }
  // Where the base gold lies (its low 16 bits), or 0 for a type without it.
  uint32_t GoldAt() const {
    if (tag == Tag("NPC_")) return base + object_layout::kNpcGold;
    if (tag == Tag("CREA")) return base + object_layout::kCreatureGold;
    return 0;
  }
};

struct Services {
  uint32_t word = 0;     // the whole word the NPC's flags are kept in
  uint32_t own = 0;      // its flags
  uint32_t ofClass = 0;  // its class's flags
};

// An NPC's services; false for anything else.
bool ReadServices(GAMEDATA& game, const Actor& actor, Services& s) {
  if (actor.tag != Tag("NPC_")) return false;
  s.word = game.Word(actor.base + object_layout::kNpcServices);
  s.own = s.word & kServiceBits;
  const uint32_t cls = game.Word(actor.base + object_layout::kNpcClass);
  s.ofClass = cls && game.TagOf(cls) == Tag("CLAS") ? game.Word(cls + object_layout::kClassServices) & kServiceBits : 0;
  return true;
}

// The flags above the service bits belong to something else and are kept.
bool WriteServices(GAMEDATA& game, const Actor& actor, const Services& s, uint32_t flags) {
  return game.WriteWord(actor.base + object_layout::kNpcServices, (s.word & ~kServiceBits) | (flags & kServiceBits));
}

uint32_t BaseGold(GAMEDATA& game, const Actor& actor) {
  const uint32_t at = actor.GoldAt();
  return at ? game.Word(at) & 0xFFFF : 0;
}

// An integer about the current actor, 0 when it cannot be told.
template <class Reader>
bool PushOf(KORVMACHINE& m, Reader read) {
  GAMEDATA game(m);
  uint32_t value = 0;
  try {
    Actor actor;
    if (actor.Read(game)) value = read(game, actor);
  } catch (const REMOTEREADERROR&) {
    value = 0;
  }
  return m.Push(value);
}
}  // namespace

bool FUNCGETBASEATTRIBUTE::Execute() {
  GAMEDATA game(*korv_);
  float value = -1.0f;
  try {
    const uint32_t reference = game.CurrentReference();
    const uint32_t actor = reference ? game.Attachment(reference, game::kAttachmentActorData) : 0;
    if (actor) value = game.Float(actor + game::kActorAttributes + game::kAttributeStride * attribute_);
  } catch (const REMOTEREADERROR&) {
    value = -1.0f;
  }
  return korv_->PushFloat(Bits(value));
}

bool FUNCISFEMALE::Execute() {
  return PushOf(*korv_, [](GAMEDATA&, Actor& a) { return a.object->Word(object_layout::kSexFlags) & 1; });
}

bool FUNCGETBASEGOLD::Execute() { return PushOf(*korv_, [](GAMEDATA& game, Actor& a) { return BaseGold(game, a); }); }

bool FUNCGETGOLD::Execute() {
  return PushOf(*korv_, [](GAMEDATA& game, Actor& a) {
    const uint32_t data = game.Attachment(a.reference, game::kAttachmentActorData);
    return data ? game.Word(data + game::kActorGold) : BaseGold(game, a);
  });
}

// The gold goes into the low 16 bits; the upper half of the word holds something else and
// is kept, also for a negative gold (which wraps within the 16 bits).
bool FUNCSETBASEGOLD::Execute() {
  uint32_t gold = 0;
  if (!PopArguments(*korv_, &gold, 1)) return false;
  GAMEDATA game(*korv_);
  uint32_t pushed = gold;
  try {
    Actor actor;
    if (actor.Read(game) && actor.GoldAt()) {
      const uint32_t word = (game.Word(actor.GoldAt()) & 0xFFFF0000u) | (gold & 0xFFFF);
      if (game.WriteWord(actor.GoldAt(), word)) pushed = word;
    }
  } catch (const REMOTEREADERROR&) {
    pushed = gold;
  }
  return korv_->Push(pushed);
}

bool FUNCSETGOLD::Execute() {
  uint32_t gold = 0;
  if (!PopArguments(*korv_, &gold, 1)) return false;
  GAMEDATA game(*korv_);
  try {
    const uint32_t reference = game.CurrentReference();
    const uint32_t actor = reference ? game.Attachment(reference, game::kAttachmentActorData) : 0;
    return actor && game.WriteWord(actor + game::kActorGold, gold);
  } catch (const REMOTEREADERROR&) {
    return false;
  }
}

bool FUNCISTRADER::Execute() {
  return PushOf(*korv_, [](GAMEDATA& game, Actor& a) {
    Services s;
    return ReadServices(game, a, s) ? (s.own | s.ofClass) & kTraderServices : 0;
  });
}

bool FUNCISPROVIDER::Execute() {
  return PushOf(*korv_, [](GAMEDATA& game, Actor& a) {
    Services s;
    return ReadServices(game, a, s) ? (s.own | s.ofClass) & kProviderServices : 0;
  });
}

bool FUNCISTRAINER::Execute() {
  return PushOf(*korv_, [](GAMEDATA& game, Actor& a) -> uint32_t {
    Services s;
    return ReadServices(game, a, s) && ((s.own | s.ofClass) & kTrainerService) ? 1 : 0;
  });
}

bool FUNCGETSERVICE::Execute() {
  uint32_t mask = kServiceBits;
  if (!PopArguments(*korv_, &mask, 1)) mask = kServiceBits;
  mask &= kServiceBits;
  return PushOf(*korv_, [mask](GAMEDATA& game, Actor& a) {
    Services s;
    return ReadServices(game, a, s) ? s.own & mask : 0;
  });
}

bool FUNCSETSERVICE::Execute() {
  uint32_t flags = 0;
  if (!PopArguments(*korv_, &flags, 1)) return false;
  GAMEDATA game(*korv_);
  try {
    Actor actor;
    Services s;
    return actor.Read(game) && ReadServices(game, actor, s) && WriteServices(game, actor, s, flags);
  } catch (const REMOTEREADERROR&) {
    return false;
  }
}

// The class's flags become the NPC's own, so a change made here is the NPC's alone.
bool FUNCMODSERVICE::Execute() {
  uint32_t change = 0;
  if (!PopArguments(*korv_, &change, 1)) return false;
  GAMEDATA game(*korv_);
  try {
    Actor actor;
    Services s;
    if (!actor.Read(game) || !ReadServices(game, actor, s)) return false;
    uint32_t flags = s.own | s.ofClass;
    if (static_cast<int32_t>(change) < 0) {
      flags &= change - 1;
    } else {
      flags |= change & kServiceBits;
    }
    return WriteServices(game, actor, s, flags);
  } catch (const REMOTEREADERROR&) {
    return false;
  }
}

bool AddActorFunctions(KORVMACHINE& m) {
  using namespace actor_opcodes;
  bool ok = AddFunction<FUNCGETBASESTR>(m, kGetBaseStr);
  ok &= AddFunction<FUNCGETBASEINT>(m, kGetBaseStr + 1);
  ok &= AddFunction<FUNCGETBASEWIL>(m, kGetBaseStr + 2);
  ok &= AddFunction<FUNCGETBASEAGI>(m, kGetBaseStr + 3);
  ok &= AddFunction<FUNCGETBASESPE>(m, kGetBaseStr + 4);
  ok &= AddFunction<FUNCGETBASEEND>(m, kGetBaseStr + 5);
  ok &= AddFunction<FUNCGETBASEPER>(m, kGetBaseStr + 6);
  ok &= AddFunction<FUNCGETBASELUC>(m, kGetBaseStr + 7);
  ok &= AddFunction<FUNCISFEMALE>(m, kIsFemale);
  ok &= AddFunction<FUNCGETBASEGOLD>(m, kGetBaseGold);
  ok &= AddFunction<FUNCGETGOLD>(m, kGetGold);
  ok &= AddFunction<FUNCSETBASEGOLD>(m, kSetBaseGold);
  ok &= AddFunction<FUNCSETGOLD>(m, kSetGold);
  ok &= AddFunction<FUNCISTRADER>(m, kIsTrader);
  ok &= AddFunction<FUNCISTRAINER>(m, kIsTrainer);
  ok &= AddFunction<FUNCISPROVIDER>(m, kIsProvider);
  ok &= AddFunction<FUNCGETSERVICE>(m, kGetService);
  ok &= AddFunction<FUNCSETSERVICE>(m, kSetService);
  ok &= AddFunction<FUNCMODSERVICE>(m, kModService);
  return ok;
}
