#pragma once
// Base of the inventory, item and actor functions: plain reads and writes of the current
// reference's records, no game calls.
#include "vm/instruction.h"

class KORVMACHINE;

class ITEMFUNCTION : public FUNCTION {
 public:
  explicit ITEMFUNCTION(KORVMACHINE* machine);

 protected:
  KORVMACHINE* korv_;
};
