#pragma once
// Functions the game carries out itself: the extension fills the game's argument
// variables and sends the thread into the game's own built-in script function, which acts
// on the current reference. None of them has a result.
#include <cstdint>

#include "vm/func_extender.h"

class KORVMACHINE;

namespace game_call_opcodes {
enum : uint16_t { kAiTravel = 0x3C04, kPosition = 0x3C05, kStartCombat = 0x3C21, kPositionCell = 0x3C2C };
}

class GAMECALL : public FUNCEXTENDER {
 public:
  explicit GAMECALL(KORVMACHINE* machine);

 protected:
  KORVMACHINE* korv_;
};

// x, y, z: the current reference travels there. Reports false in every case.
class FUNCAITRAVEL : public GAMECALL {
 public:
  using GAMECALL::GAMECALL;
  bool Execute() override;
};

// x, y, z, angle: the current reference is placed there, turned to the angle. Logged;
// reports false in every case.
class FUNCPOSITION : public GAMECALL {
 public:
  using GAMECALL::GAMECALL;
  bool Execute() override;
};

// x, y, z, angle, cell name: the same into the named cell. Reports false in every case.
class FUNCPOSITIONCELL : public GAMECALL {
 public:
  using GAMECALL::GAMECALL;
  bool Execute() override;
};

// target reference: the current reference starts combat with it.
class FUNCSTARTCOMBAT : public GAMECALL {
 public:
  using GAMECALL::GAMECALL;
  bool Execute() override;
};

bool AddGameCallFunctions(KORVMACHINE& machine);
