// The leveled-item rule with a fixed seed: the generator, the level weights, and which
// entry a list stands for.
#include <gtest/gtest.h>

#include <string>

#include "fake_world.h"
#include "vm/functions/leveled_items.h"
#include "vm/functions/object_fields.h"

namespace {

// A LEVI record: +60 chance of nothing, +48 list record whose +8 is the first node; node
// {unused, next, entry}, entry {object, 16-bit level}.
uint32_t Leveled(FakeWorld& w, uint16_t chanceNone, std::vector<std::pair<uint32_t, uint16_t>> entries) {
  const uint32_t levi = w.Object("LEVI", "lev");
  w.Half(levi, object_layout::kLeveledChanceNone, chanceNone);
  const uint32_t list = w.Record(16);
  w.Word(levi, object_layout::kLeveledList, list);
  uint32_t link = list + object_layout::kLeveledListFirst;
  for (auto& e : entries) {
    const uint32_t node = w.Record(12), entry = w.Record(8);
    w.Word(entry, 0, e.first);
    w.Half(entry, 4, e.second);
    w.Word(node, 8, entry);
    w.Word(link, 0, node);
    link = node + 4;
  }
  return levi;
}

TEST(LeveledItems, TheGeneratorAndTheLevelWeights) {
  LEVELEDRANDOM random(1);
  EXPECT_EQ(random.Next(), 41);
  EXPECT_EQ(random.Next(), 18467);
  EXPECT_EQ(random.Next(), 6334);
  EXPECT_EQ(random.Next(), 26500);
  EXPECT_EQ(random.Next(), 19169);
  const int weights[][2] = {{80, 99}, {200, 99}, {79, 99}, {40, 80}, {39, 59}, {20, 40},
                            {19, 39}, {7, 15},   {6, 15},  {1, 0},   {0, -3}};
  for (auto& c : weights) EXPECT_EQ(LeveledLevelWeight(static_cast<uint16_t>(c[0])), c[1]) << c[0];
}

// Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724: the chance-of-nothing test takes 41
// (mod 100), each entry with an object one more draw (mod 1000) against (1000 - 10 w) / k.
TEST(LeveledItems, WhichEntryAListStandsForWithAFixedSeed) {
  MachineFixture f;
  FakeWorld w(f);
  GAMEDATA game(f.machine);
  const uint32_t dagger = w.Object("WEAP", "iron_dagger"), shirt = w.Object("CLOT", "shirt"),
                 tongs = w.Object("APPA", "tongs");
  struct Case {
    const char* what;
    uint32_t leveled;
    const char* chosen;  // null: nothing
  } cases[] = {
      // 41 >= 40: on; 467 < 1000 / 1 takes the dagger; 334 < (1000 - 120) / 2 replaces it
      // with the shirt; 500 >= 10 / 3 leaves it.
      {"later choice replaces", Leveled(w, 40, {{dagger, 1}, {shirt, 5}, {tongs, 90}}), "shirt"},
      {"chance of nothing", Leveled(w, 50, {{dagger, 1}}), nullptr},
      {"an empty entry draws nothing", Leveled(w, 0, {{0, 1}, {shirt, 5}}), nullptr},  // 467 >= 440
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LEVELEDRANDOM random(1);
    std::string chosen;
    const bool any = ChooseLeveledItem(game, c.leveled, random, chosen);
    EXPECT_EQ(any, c.chosen != nullptr);
    if (c.chosen) {
      EXPECT_EQ(chosen, c.chosen);
    }
  }

  // Nested lists are resolved with the same generator; one that stands for nothing leaves
  // the earlier choice.
  const uint32_t nestedNone = Leveled(w, 0, {{tongs, 100}});  // 26500 % 100 = 0: on; 169 >= 10
  const uint32_t nestedTongs = Leveled(w, 0, {{tongs, 0}});   // 169 < 1030
  for (auto& c : {std::make_pair(nestedNone, "iron_dagger"), std::make_pair(nestedTongs, "tongs")}) {
    LEVELEDRANDOM random(1);
    std::string chosen;
    ASSERT_TRUE(ChooseLeveledItem(game, Leveled(w, 0, {{dagger, 1}, {c.first, 5}}), random, chosen));
    EXPECT_EQ(chosen, c.second);
  }

  // A list that holds itself ends a few levels down instead of recursing for ever.
  const uint32_t selfish = Leveled(w, 0, {});
  const uint32_t node = w.Record(12), entry = w.Record(8);
  w.Word(entry, 0, selfish);
  w.Word(node, 8, entry);
  w.Word(f.Word(selfish + object_layout::kLeveledList), object_layout::kLeveledListFirst, node);
  LEVELEDRANDOM random(1);
  std::string chosen;
  EXPECT_FALSE(ChooseLeveledItem(game, selfish, random, chosen));
}

}  // namespace
