#pragma once
// What a leveled item (LEVI) stands for when an inventory is listed: one of its entries,
// chosen by the game's rule with the linear congruential generator, or nothing.
#include <cstdint>
#include <string>

#include "vm/functions/game_data.h"

// state = state * 214013 + 2531011; each draw is bits 16 to 30 of the new state.
class LEVELEDRANDOM {
 public:
  explicit LEVELEDRANDOM(uint32_t seed) : state_(seed) {}
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

// The weight an entry's level gives its chance: the higher the level, the smaller.
int LeveledLevelWeight(uint16_t level);

// Chooses the identifier a leveled item stands for; false when it stands for nothing.
// Raises REMOTEREADERROR when its records cannot be read. Nested leveled items are
// resolved the same way, a few levels deep at most (a list that holds itself ends there).
bool ChooseLeveledItem(GAMEDATA& game, uint32_t leveled, LEVELEDRANDOM& random, std::string& identifier);

// Where the seed comes from: the system's tick count in the program, settable for tests.
using LeveledSeedSource = uint32_t (*)();
void SetLeveledSeedSource(LeveledSeedSource source);
uint32_t LeveledSeed();
