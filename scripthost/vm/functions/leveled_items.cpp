#include "vm/functions/leveled_items.h"

#include "vm/functions/object_fields.h"

namespace {
constexpr int kMaxDepth = 8;
constexpr int kMaxEntries = 1024;  // a longer list is corrupt or cyclic
LeveledSeedSource seedSource = nullptr;

bool Choose(GAMEDATA& game, uint32_t leveled, LEVELEDRANDOM& random, std::string& identifier, int depth) {
  if (depth > kMaxDepth) return false;
  const int chanceNone = game.Half(leveled + object_layout::kLeveledChanceNone);
  if (random.Next() % 100 < chanceNone) return false;
  bool chosen = false;
  uint32_t node = game.Word(game.Word(leveled + object_layout::kLeveledList) + object_layout::kLeveledListFirst);
  for (int k = 1; node && k <= kMaxEntries; ++k) {
    GameRecord<12> n = game.Record<12>(node);
    const uint32_t entry = n.Word(8);
    node = n.Word(4);
    if (!entry) continue;
    GameRecord<6> e = game.Record<6>(entry);
    const uint32_t object = e.Word(0);
    if (!object) continue;
    const int w = LeveledLevelWeight(e.Half(4));
    const int draw = random.Next() % 1000;
    if (draw >= (1000.0 - 10.0 * w) / k) continue;
    if (game.TagOf(object) == game::Tag("LEVI")) {
      // A nested list that stands for nothing leaves the last choice as it was.
      std::string nested;
      if (Choose(game, object, random, nested, depth + 1)) {
        identifier = nested;
        chosen = true;
      }
    } else {
      identifier = game.IdentifierOf(object);
      chosen = true;
    }
  }
  return chosen;
}
}  // namespace

int LeveledLevelWeight(uint16_t level) {
  const int v = level;
  if (v >= 80) return 99;
  if (v >= 40) return v / 2 + 60;
  if (v >= 20) return v + 20;
  if (v >= 7) return 2 * v + 1;
  return 3 * v - 3;
}

bool ChooseLeveledItem(GAMEDATA& game, uint32_t leveled, LEVELEDRANDOM& random, std::string& identifier) {
  return Choose(game, leveled, random, identifier, 0);
}

void SetLeveledSeedSource(LeveledSeedSource source) { seedSource = source; }
uint32_t LeveledSeed() { return seedSource ? seedSource() : 0; }
