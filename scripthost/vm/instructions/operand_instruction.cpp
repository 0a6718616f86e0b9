/*
 * Reads the immediate operand of an instruction from machine memory and leaves it in the object
 * for Execute.
 */
#include "vm/instructions/operand_instruction.h"

#include "vm/virtual_machine.h"

template <int Bytes>
int OPERANDINSTRUCTION<Bytes>::Decode(uint16_t, uint32_t operandAddress) {
  uint8_t b[4] = {0, 0, 0, 0};
  // On a failed read the operand keeps its earlier value, so Execute must not follow a negative
  // result.
  if (!machine->ReadMem(operandAddress, b, Bytes)) return -1;
  uint32_t v = 0;
  // The operand is little-endian: bytes 34 12 give 0x1234.
  for (int i = Bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
  // Sign extension lets short operands be negative: the byte FE becomes 0xFFFFFFFE, or -2.
  if (Bytes == 1) v = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v)));
  if (Bytes == 2) v = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v)));
  operand = v;
  return Bytes;
}

// Decode is defined in this source file, so each width in use must be instantiated here; a new
// width without its line fails to link.
template class OPERANDINSTRUCTION<4>;
template class OPERANDINSTRUCTION<2>;
template class OPERANDINSTRUCTION<1>;
