// The object field table and the inventory, item and actor functions over byte fixtures
// of the game's records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_world.h"
#include "vm/functions/actor_functions.h"
#include "vm/functions/inventory_functions.h"
#include "vm/functions/item_functions.h"
#include "vm/functions/leveled_items.h"
#include "vm/functions/object_fields.h"

namespace {

using namespace inventory_opcodes;
using namespace item_opcodes;
using namespace actor_opcodes;

// Every word of the record tells its own offset, so a reader at a wrong offset shows.
uint32_t Pattern(uint32_t offset) { return offset << 16 | 0xA000 | offset; }

TEST(ObjectFields, EachTypeReadsItsFieldsAtItsOwnOffsets) {
  constexpr int N = -1;
  struct Row {
    const char* tag;
    int value, weight, quality, condition, enchantment;
  } rows[] = {
      {"WEAP", 88, 84, N, 92, 116},   {"ARMO", 176, 172, N, 180, 192}, {"CLOT", 176, 172, N, N, 180},
      {"MISC", 88, 84, N, N, N},       {"BOOK", 88, 84, N, N, N},       {"ALCH", 88, 84, N, N, N},
      {"LIGH", 92, 88, N, N, N},       {"APPA", 180, 176, 172, N, N},   {"REPA", 172, 168, 180, 176, N},
      {"PROB", 172, 168, 176, 180, N}, {"LOCK", 172, 168, 176, 180, N}, {"INGR", 172, 168, N, N, N},
      {"CONT", N, 120, N, N, N},       {"PICK", N, N, N, N, N},         {"NPC_", N, N, N, N, N},
      {"DOOR", N, N, N, N, N},         {"STAT", N, N, N, N, N},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    MachineFixture f;
    FakeWorld w(f);
    const uint32_t o = w.Record(256);
    for (uint32_t at = 0; at < 256; at += 4) w.Word(o, at, Pattern(at));
    w.Word(o, game::kObjectTag, game::Tag(*reinterpret_cast<const char(*)[5]>(row.tag)));
    w.Word(o, game::kObjectIdentifier, w.Text("plain"));
    GAMEDATA game(f.machine);
    const OBJECTVIEW view(game, o);
    auto expect = [](int offset) { return offset == N ? 0u : Pattern(static_cast<uint32_t>(offset)); };
    EXPECT_EQ(static_cast<uint32_t>(view.ValueWord(game)), expect(row.value));
    EXPECT_EQ(FloatBits(view.Weight()), expect(row.weight));
    EXPECT_EQ(FloatBits(view.Quality()), expect(row.quality));
    // The weapon's maximum condition is the upper half of its word.
    EXPECT_EQ(static_cast<uint32_t>(view.MaxCondition()),
              std::string(row.tag) == "WEAP" ? 92u : expect(row.condition));
    EXPECT_EQ(view.Enchantment(), expect(row.enchantment));
  }
}

TEST(ObjectFields, ARecordThatEndsWithItsTypesFieldsIsStillRead) {
  MachineFixture f;
  FakeWorld w(f);
  const uint32_t o = w.Record(120);  // a weapon's fields end with its enchantment at +116
  w.Word(o, game::kObjectTag, game::Tag("WEAP"));
  w.Word(o, 88, 17);
  GAMEDATA game(f.machine);
  EXPECT_EQ(OBJECTVIEW(game, o).ValueWord(game), 17);
  const uint32_t shorter = w.Record(100);
  w.Word(shorter, game::kObjectTag, game::Tag("WEAP"));
  EXPECT_THROW(OBJECTVIEW view(game, shorter), REMOTEREADERROR);
}

TEST(ObjectFields, NamesByPointerInlineAndThroughTheBaseActor) {
  MachineFixture f;
  FakeWorld w(f);
  GAMEDATA game(f.machine);
  struct Case {
    const char* tag;
    int offset;
    bool inlined;
  } cases[] = {{"WEAP", 68, false}, {"LIGH", 72, false}, {"ACTI", 56, false}, {"CONT", 108, false},
               {"APPA", 100, true}, {"REPA", 68, true},  {"PICK", 68, true},  {"DOOR", 52, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const uint32_t o = w.Record(256);
    w.Word(o, game::kObjectTag, game::Tag(*reinterpret_cast<const char(*)[5]>(c.tag)));
    if (c.inlined) {
      w.InlineText(o, c.offset, std::string("Name of ") + c.tag);
    } else {
      w.Word(o, c.offset, w.Text(std::string("Name of ") + c.tag));
    }
    std::string name;
    ASSERT_TRUE(OBJECTVIEW(game, o).Name(game, name));
    EXPECT_EQ(name, std::string("Name of ") + c.tag);
  }
  std::string name;
  EXPECT_FALSE(OBJECTVIEW(game, w.Object("LOCK", "lock")).Name(game, name));

  // An actor that is an instance names itself by its base; one that is not, by itself.
  const uint32_t base = w.Object("NPC_", "guard"), instance = w.Object("NPC_", "guard_0001");
  w.Word(base, object_layout::kActorName, w.Text("Guard"));
  w.Word(instance, game::kActorBase, base);
  ASSERT_TRUE(OBJECTVIEW(game, instance).Name(game, name));
  EXPECT_EQ(name, "Guard");
  const uint32_t other = w.Object("CREA", "rat");
  w.Word(other, object_layout::kActorName, w.Text("Rat"));
  w.Word(other, game::kActorBase, base);  // a record of another type is no base of it
  ASSERT_TRUE(OBJECTVIEW(game, other).Name(game, name));
  EXPECT_EQ(name, "Rat");
}

// A reference of the object selected, with item data when count is given.
uint32_t SelectItem(FakeWorld& w, uint32_t object, int32_t count = 0) {
  const uint32_t r = w.Reference(object);
  if (count) {
    const uint32_t data = w.Record(28);
    w.Word(data, game::kItemDataCount, static_cast<uint32_t>(count));
    w.Attach(r, game::kAttachmentItemData, data);
  }
  w.Select(r);
  return r;
}

TEST(ItemFunctions, ValuesWeightsChargesAndTheMoneyRule) {
  MachineFixture f;
  FakeWorld w(f);
  auto run = [&](uint16_t op) {
    EXPECT_TRUE(w.Run(op)) << op;
    return f.Stack().at(0);
  };
  // A clothing value word: the content list keeps the signed remainder, the value reader
  // the low 16 bits.
  for (auto& c : {std::make_pair(0x8001FFFFu, 0xFFFFFFFFu), std::make_pair(0x0001FFFFu, 65535u)}) {
    const uint32_t shirt = w.Object("CLOT", "shirt");
    w.Word(shirt, 176, c.first);
    SelectItem(w, shirt);
    EXPECT_EQ(run(kGetValue), 65535u);
    const uint32_t chest = w.Object("CONT", "chest");
    w.Carry(chest, shirt, 1);
    SelectItem(w, chest);
    ASSERT_TRUE(w.Run(kContentList, {0}));
    EXPECT_EQ(f.Stack().at(3), c.second);
  }
  const uint32_t gold = w.Object("MISC", "Gold_001");
  w.Word(gold, 88, 5);
  SelectItem(w, gold, 25);
  EXPECT_EQ(run(kGetValue), 25u);  // money is worth 1 each

  const uint32_t dagger = w.Object("WEAP", "iron_dagger");
  w.Word(dagger, 88, 10);
  w.Float(dagger, 84, 2.5f);
  w.Word(dagger, 92, 400u << 16);
  const uint32_t enchantment = w.Record(72);
  w.Word(enchantment, object_layout::kEnchantmentKind, 3);  // constant effect
  w.Word(enchantment, object_layout::kEnchantmentCharge, 120);
  w.Word(dagger, 116, enchantment);
  SelectItem(w, dagger);
  EXPECT_EQ(run(kGetValue), 10u);
  EXPECT_FLOAT_EQ(BitsFloat(run(kGetWeight)), 2.5f);
  EXPECT_EQ(run(kGetCondition), 400u);
  EXPECT_FLOAT_EQ(BitsFloat(run(kGetCharge)), 3.0f);
  w.Word(enchantment, object_layout::kEnchantmentKind, 0x101);  // kind 1: the charge word
  EXPECT_FLOAT_EQ(BitsFloat(run(kGetMaxCharge)), 120.0f);
  EXPECT_EQ(run(kGetMaxCondition), 400u);
  const uint32_t r = SelectItem(w, dagger, 3);
  const uint32_t data = f.Word(f.Word(r + game::kReferenceAttachments) + 8);
  w.Word(data, game::kItemDataCondition, 250);
  w.Float(data, game::kItemDataCharge, 7.5f);
  w.Word(data, game::kItemDataOwner, w.Object("NPC_", "guard"));
  EXPECT_EQ(run(kGetValue), 30u);
  EXPECT_FLOAT_EQ(BitsFloat(run(kGetWeight)), 7.5f);
  EXPECT_EQ(run(kGetCondition), 250u);
  EXPECT_FLOAT_EQ(BitsFloat(run(kGetCharge)), 7.5f);
  EXPECT_STREQ(w.TextOf(run(kGetOwner)), "guard");
  EXPECT_STREQ(w.TextOf(run(kGetBaseId)), "iron_dagger");
  EXPECT_EQ(run(kGetQuality), 0u);

  // Without a current reference every reader pushes its zero.
  w.Select(0);
  for (uint16_t op : {kGetValue, kGetWeight, kGetCondition, kGetCharge, kGetName, kGetOwner, kGetBaseId}) {
    EXPECT_EQ(run(op), 0u) << op;
  }
}

TEST(InventoryFunctions, WalksAnInventoryAndWeighsIt) {
  MachineFixture f;
  FakeWorld w(f);
  const uint32_t chest = w.Object("CONT", "chest");
  SelectItem(w, chest);
  // An empty container: the defaults, and the zero flag.
  ASSERT_TRUE(w.Run(kContentList, {0}));
  std::vector<uint32_t> words = f.Stack();
  ASSERT_EQ(words.size(), 7u);
  EXPECT_STREQ(w.TextOf(words[0]), "null");
  EXPECT_EQ(std::vector<uint32_t>(words.begin() + 1, words.end()), std::vector<uint32_t>(6, 0));
  EXPECT_EQ(f.machine.GetFlags() & 1, 1u);

  const uint32_t iron = w.Object("MISC", "iron_bar"), levi = w.Object("LEVI", "lev_loot");
  w.Float(iron, 84, 2.0f);
  w.Record(16);
  w.Word(levi, object_layout::kLeveledList, w.Record(16));
  w.Carry(chest, levi, 1);
  w.Carry(chest, iron, -3);  // the magnitude counts
  ASSERT_TRUE(w.Run(kGetEncumbrance));
  EXPECT_NEAR(BitsFloat(f.Stack().at(0)), -6.000001f, 1e-6f);  // negated: a leveled item is among it

  // The light walk: identifier, count, next; the next-node word replaces the argument.
  ASSERT_TRUE(w.Run(kInventory));
  words = f.Stack();
  ASSERT_EQ(words.size(), 3u);
  EXPECT_STREQ(w.TextOf(words[0]), "lev_loot");
  EXPECT_EQ(words[1], 1u);
  EXPECT_EQ(f.machine.GetFlags(), 2u);
  ASSERT_TRUE(w.Run(kNextStack, {words[2]}));
  words = f.Stack();
  ASSERT_EQ(words.size(), 3u);
  EXPECT_STREQ(w.TextOf(words[0]), "iron_bar");
  EXPECT_EQ(words[1], static_cast<uint32_t>(-3));
  EXPECT_EQ(words[2], 0u);
  // The full walk: type, value, weight, and for a leveled item what it stands for.
  ASSERT_TRUE(w.Run(kContentList, {0}));
  words = f.Stack();
  EXPECT_EQ(words[2], game::Tag("LEVI"));
  EXPECT_EQ(words[5], 0u);  // an empty leveled list stands for nothing
  ASSERT_TRUE(w.Run(kContentList, {words[6]}));
  words = f.Stack();
  EXPECT_EQ(words[2], game::Tag("MISC"));
  EXPECT_FLOAT_EQ(BitsFloat(words[4]), 2.0f);
  EXPECT_EQ(words[6], 0u);

  // With nothing on the stack there is no node to read and nothing is written.
  f.machine.SetRegister(18, 0);
  const uint8_t code[2] = {static_cast<uint8_t>(kNextStack), static_cast<uint8_t>(kNextStack >> 8)};
  f.machine.WriteMem(0, code, 2);
  f.machine.SetRegister(17, 0);
  EXPECT_FALSE(f.machine.Step(false));
  EXPECT_EQ(f.Sp(), 0u);
}

TEST(ActorFunctions, AttributesGoldAndServices) {
  MachineFixture f;
  FakeWorld w(f);
  auto run = [&](uint16_t op, std::vector<uint32_t> args = {}) {
    EXPECT_TRUE(w.Run(op, args)) << op;
    return f.Stack().empty() ? 0xDEADBEEF : f.Stack().at(0);
  };
  const uint32_t cls = w.Object("CLAS", "smith");
  w.Word(cls, object_layout::kClassServices, 0x0802);
  const uint32_t npc = w.Object("NPC_", "guard");
  w.Word(npc, object_layout::kNpcClass, cls);
  w.Word(npc, object_layout::kNpcServices, 0xABC00000 | 0x4001);  // the upper bits are someone else's
  w.Word(npc, object_layout::kNpcGold, 0x12340032);
  w.Word(npc, object_layout::kSexFlags, 1);
  const uint32_t r = SelectItem(w, npc);
  EXPECT_FLOAT_EQ(BitsFloat(run(kGetBaseStr)), -1.0f);  // no actor data
  const uint32_t actor = w.Record(880);
  w.Attach(r, game::kAttachmentActorData, actor);
  for (uint32_t k = 0; k < 8; ++k) w.Float(actor, 600 + 12 * k, 10.0f + k);
  w.Word(actor, game::kActorGold, 120);
  for (uint32_t k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(BitsFloat(run(static_cast<uint16_t>(kGetBaseStr + k))), 10.0f + k);
  EXPECT_EQ(run(kIsFemale), 1u);
  EXPECT_EQ(run(kGetBaseGold), 0x32u);
  EXPECT_EQ(run(kGetGold), 120u);
  EXPECT_TRUE(w.Run(kSetGold, {77}));  // no push: the result is the write's
  EXPECT_EQ(f.Word(actor + game::kActorGold), 77u);
  EXPECT_EQ(run(kSetBaseGold, {static_cast<uint32_t>(-1)}), 0x1234FFFFu);  // the upper half stays
  EXPECT_EQ(run(kIsTrader), 0x0003u);
  EXPECT_EQ(run(kIsProvider), 0x0800u);
  EXPECT_EQ(run(kIsTrainer), 1u);
  EXPECT_EQ(run(kGetService, {0xFFFFFFFF}), 0x4001u);  // the class is not counted here
  // Taking the trainer flag away makes the class's flags the NPC's own.
  EXPECT_TRUE(w.Run(kModService, {static_cast<uint32_t>(-0x4000)}));
  EXPECT_EQ(f.Word(npc + object_layout::kNpcServices), 0xABC00000u | 0x0803u);
  EXPECT_EQ(run(kIsTrainer), 0u);
  EXPECT_TRUE(w.Run(kSetService, {0x12345678}));
  EXPECT_EQ(f.Word(npc + object_layout::kNpcServices), 0xABC00000u | (0x12345678u & 0x3FFFF));

  // Not an NPC: no services, and the writers fail without writing.
  const uint32_t rat = w.Object("CREA", "rat");
  w.Word(rat, object_layout::kCreatureGold, 0x00050007);
  SelectItem(w, rat);
  EXPECT_EQ(run(kGetBaseGold), 7u);
  EXPECT_EQ(run(kIsTrader), 0u);
  EXPECT_FALSE(w.Run(kSetService, {1}));
  EXPECT_FALSE(w.Run(kModService, {1}));
  EXPECT_TRUE(f.Stack().empty());
  w.Select(0);
  EXPECT_EQ(run(kSetBaseGold, {9}), 9u);  // nothing written: the argument comes back
}

}  // namespace
