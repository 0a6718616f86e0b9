#pragma once
// Finding and selecting references: the one a script names, the one the player looks at,
// and walks over the references of the player's cell and the loaded cells around it.
#include <cstdint>

#include "vm/instruction.h"

class KORVMACHINE;
class GAMEDATA;

namespace reference_opcodes {
enum : uint16_t {
  kRefPcTarget = 0x3C06, kGetPcTarget = 0x3C07, kRef = 0x3C18, kFirstNpc = 0x3C1A, kNextRef = 0x3C1B,
  kFirstItem = 0x3C1E, kFirstStatic = 0x3C1F,
};
}

// A game global holding a record's address, read on first use and kept once the game has
// set it (a value of 0 is read again, so a game not yet loaded does not stay that way).
class CACHEDGLOBAL {
 public:
  explicit CACHEDGLOBAL(uint32_t offset) : offset_(offset) {}
  uint32_t Get(GAMEDATA& game);

 private:
  uint32_t offset_;
  uint32_t address_ = 0;
};

// The first references of the loaded neighbour cells that a walk has still to visit,
// shared by the first-reference functions and FUNCNEXTREF.
class PENDINGHEADS {
 public:
  static constexpr int kCount = 8;
  void Clear();
  void Add(uint32_t head);
  // The next head, shifting the rest down; 0 when none is left.
  uint32_t Take();

 private:
  uint32_t heads_[kCount] = {};
};
PENDINGHEADS& PendingHeads();

class FUNCREF : public FUNCTION {
 public:
  explicit FUNCREF(KORVMACHINE* machine);
  bool Execute() override;
  // Makes the reference the current one for the rest of the running script.
  virtual bool SetRef(uint32_t reference);

 protected:
  KORVMACHINE* korv_;
};

// The first reference of one list of the player's cell; outdoors the actor and item walks
// go on into the loaded neighbour cells.
class FUNCFIRSTREF : public FUNCREF {
 public:
  FUNCFIRSTREF(KORVMACHINE* machine, uint32_t listOffset, bool intoNeighbours);
  bool Execute() override;

 private:
  uint32_t list_;
  bool neighbours_;
  CACHEDGLOBAL world_;
};

class FUNCFIRSTNPC : public FUNCFIRSTREF {
 public:
  explicit FUNCFIRSTNPC(KORVMACHINE* machine);
};
class FUNCFIRSTITEM : public FUNCFIRSTREF {
 public:
  explicit FUNCFIRSTITEM(KORVMACHINE* machine);
};
class FUNCFIRSTSTATIC : public FUNCFIRSTREF {
 public:
  explicit FUNCFIRSTSTATIC(KORVMACHINE* machine);
};

// The reference after the one given; at the end of a cell's list, the first reference of
// the next pending neighbour cell (its head, so no reference of that cell is skipped).
class FUNCNEXTREF : public FUNCREF {
 public:
  using FUNCREF::FUNCREF;
  bool Execute() override;
};

class FUNCGETPCTARGET : public FUNCREF {
 public:
  explicit FUNCGETPCTARGET(KORVMACHINE* machine);
  bool Execute() override;

 protected:
  // The reference the player looks at; false when the view data cannot be read.
  bool Target(uint32_t& reference);

 private:
  CACHEDGLOBAL view_;
};

class FUNCREFPCTARGET : public FUNCGETPCTARGET {
 public:
  using FUNCGETPCTARGET::FUNCGETPCTARGET;
  bool Execute() override;
};

bool AddReferenceFunctions(KORVMACHINE& machine);
