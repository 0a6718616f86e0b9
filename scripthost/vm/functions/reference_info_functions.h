#pragma once
// What the game knows of references: the current reference's type, identifier, combat
// target and cell, the distance between two references, and the player's cell.
#include <cstdint>

#include "vm/func_extender.h"
#include "vm/functions/reference_functions.h"
#include "vm/instruction.h"

class KORVMACHINE;

namespace reference_info_opcodes {
enum : uint16_t {
  kRefType = 0x3C08, kRefId = 0x3C1C, kGetCombat = 0x3C20, kDistance = 0x3C22, kPcCellId = 0x3C2D,
  kMyCellId = 0x3F22,
};
}

// Base of the functions here: the machine, as the game-script machine.
class REFERENCEINFO : public FUNCTION {
 public:
  explicit REFERENCEINFO(KORVMACHINE* machine);

 protected:
  KORVMACHINE* korv_;
};

class FUNCREFTYPE : public REFERENCEINFO {
 public:
  using REFERENCEINFO::REFERENCEINFO;
  bool Execute() override;
};

class FUNCREFID : public REFERENCEINFO {
 public:
  using REFERENCEINFO::REFERENCEINFO;
  bool Execute() override;
};

class FUNCGETCOMBAT : public REFERENCEINFO {
 public:
  using REFERENCEINFO::REFERENCEINFO;
  bool Execute() override;
};

class FUNCDISTANCE : public FUNCEXTENDER {
 public:
  explicit FUNCDISTANCE(KORVMACHINE* machine);
  bool Execute() override;

 private:
  KORVMACHINE* korv_;
};

class FUNCPCCELLID : public REFERENCEINFO {
 public:
  explicit FUNCPCCELLID(KORVMACHINE* machine);
  bool Execute() override;

 private:
  CACHEDGLOBAL world_;
};

class FUNCMYCELLID : public REFERENCEINFO {
 public:
  using REFERENCEINFO::REFERENCEINFO;
  bool Execute() override;
};

bool AddReferenceInfoFunctions(KORVMACHINE& machine);
