#pragma once
// Functions that need a result from game code: the game's own routines find a reference
// or an object by its identifier, and some go on into a built-in function of the game.
// Each sends the game thread into the routine and plants a one-shot return breakpoint
// where the result is ready; its OnBreak takes the result and sends the thread back to
// the interpreter (or into the next stage).
#include <cstdint>
#include <string>

#include "vm/func_extender.h"
#include "vm/functions/game_layout.h"
#include "vm/hw_breakpoint.h"

class KORVMACHINE;

namespace game_lookup_opcodes {
enum : uint16_t { kGetRef = 0x3C1D, kAddItem = 0x3C28, kRemoveItem = 0x3C29, kPlaceAt = 0x3C2E, kHasEquiped = 0x3C30 };
}

// Sends the thread to the game code at entry with the text in the text argument, and makes
// stage the pending return breakpoint; saved gets the context that resumes the interpreter.
// False, leaving the thread as it was, when the text does not fit the game's buffer or a
// return breakpoint is already pending.
bool SendIntoGame(KORVMACHINE& machine, HWBREAKPOINT* stage, ThreadContext& saved, const std::string& text,
                  uint32_t entry);

// identifier: the reference of that identifier, or 0.
class FUNCGETREF : public FUNCEXTENDER, public HWBREAKPOINT {
 public:
  explicit FUNCGETREF(KORVMACHINE* machine);
  bool Execute() override;
  uint32_t GetAddress() override;
  bool OnBreak() override;

 private:
  KORVMACHINE* korv_;
  bool player_ = false;
};

// identifier, count: the game adds (or removes) count items of that object to (from) the
// current reference. Nothing is called for an identifier that names no object.
class FUNCADDITEM : public FUNCEXTENDER, public HWBREAKPOINT {
 public:
  explicit FUNCADDITEM(KORVMACHINE* machine, uint16_t gameFunction = game::kGameAddItem);
  bool Execute() override;
  uint32_t GetAddress() override;
  bool OnBreak() override;

 private:
  KORVMACHINE* korv_;
  uint16_t gameFunction_;
};

class FUNCREMOVEITEM : public FUNCADDITEM {
 public:
  explicit FUNCREMOVEITEM(KORVMACHINE* machine);
};

// The second stage of the functions below: a breakpoint inside the game's function, where
// its result is read; the game's function then runs to its end.
class FUNCHASEQUIPEDPART2 : public HWBREAKPOINT {
 public:
  using HWBREAKPOINT::HWBREAKPOINT;
  uint32_t GetAddress() override;
  bool OnBreak() override;
};

class FUNCPLACEATPART2 : public HWBREAKPOINT {
 public:
  using HWBREAKPOINT::HWBREAKPOINT;
  uint32_t GetAddress() override;
  bool OnBreak() override;
};

// identifier: 1 when the current reference has an item of that object equipped, else 0.
class FUNCHASEQUIPED : public FUNCEXTENDER, public HWBREAKPOINT {
 public:
  explicit FUNCHASEQUIPED(KORVMACHINE* machine);
  bool Execute() override;
  uint32_t GetAddress() override;
  bool OnBreak() override;

 private:
  KORVMACHINE* korv_;
  FUNCHASEQUIPEDPART2 part2_;
};

// identifier: the game places a new reference of that object by the current reference;
// the result is the new reference, or 0.
class FUNCPLACEAT : public FUNCEXTENDER, public HWBREAKPOINT {
 public:
  explicit FUNCPLACEAT(KORVMACHINE* machine);
  bool Execute() override;
  uint32_t GetAddress() override;
  bool OnBreak() override;

 private:
  KORVMACHINE* korv_;
  FUNCPLACEATPART2 part2_;
};

bool AddGameLookupFunctions(KORVMACHINE& machine);
