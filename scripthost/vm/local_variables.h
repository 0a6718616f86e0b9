#pragma once
// Access to a game script's local variables. The lower opcode of each pair uses the
// running script's variables, the upper one those of the current reference's own script.
#include <cstdint>

#include "vm/instruction.h"

class KORVMACHINE;

namespace local_opcodes {
enum : uint16_t { kGetLocal = 0x3C00, kGetRefLocal = 0x3C01, kSetLocal = 0x3C02, kSetRefLocal = 0x3C03 };
}

// The three arrays of a script's variables.
struct VariablesBlock {
  uint32_t shorts = 0, longs = 0, floats = 0;
};

// Reads the block the opcode asks for; false when it cannot be found or read.
bool ChooseVariablesBlock(KORVMACHINE& machine, bool ofReference, VariablesBlock& block);

class FUNCGETLOCAL : public FUNCTION {
 public:
  explicit FUNCGETLOCAL(KORVMACHINE* machine);
  int Decode(uint16_t opcode, uint32_t operandAddress) override;
  bool Execute() override;

 private:
  KORVMACHINE* korv_;
  bool ofReference_ = false;
};

// Needs three words on the stack (type, index, value from the top); with fewer it fails
// and leaves the stack as it was rather than padding it and reading what lies beyond.
class FUNCSETLOCAL : public FUNCTION {
 public:
  explicit FUNCSETLOCAL(KORVMACHINE* machine);
  int Decode(uint16_t opcode, uint32_t operandAddress) override;
  bool Execute() override;

 private:
  KORVMACHINE* korv_;
  bool ofReference_ = false;
};
