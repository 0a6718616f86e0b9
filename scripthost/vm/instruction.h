#pragma once
// The interface of every machine instruction and extension function. One object serves
// every occurrence of its opcode: Decode stores the operand, Execute uses it, so the two
// always follow each other for one occurrence.
#include <cstdint>

class VIRTUALMACHINE;

class INSTRUCTION {
 public:
  explicit INSTRUCTION(VIRTUALMACHINE* machine) : machine(machine) {}
  virtual ~INSTRUCTION() = default;
  // Number of operand bytes after the opcode, or negative when they cannot be read.
  virtual int Decode(uint16_t opcode, uint32_t operandAddress) {
    (void)opcode;
    (void)operandAddress;
    return 0;
  }
  virtual bool Execute() = 0;

 protected:
  VIRTUALMACHINE* machine;
};

// Extension functions take every argument from the machine stack; no operand bytes follow
// their opcode.
class FUNCTION : public INSTRUCTION {
 public:
  using INSTRUCTION::INSTRUCTION;
};
