#pragma once
// Bases of the instructions that carry one immediate operand after the opcode. The
// operand is stored sign-extended to 32 bits.
#include <cstdint>

#include "vm/instruction.h"

template <int Bytes>
class OPERANDINSTRUCTION : public INSTRUCTION {
 public:
  using INSTRUCTION::INSTRUCTION;
  int Decode(uint16_t opcode, uint32_t operandAddress) override;

 protected:
  uint32_t operand = 0;
};

using INSTIMM32 = OPERANDINSTRUCTION<4>;
using INSTIMM16 = OPERANDINSTRUCTION<2>;
using INSTIMM8 = OPERANDINSTRUCTION<1>;
