/*
 * Moves words between the registers and the machine stack, and moves the stack pointer itself. The
 * stack grows downward and offsets count bytes from its top. The pointer is read and written
 * through kRegStackPointerChecked, so an instruction that would push it below the machine's limit
 * fails.
 */
#include "vm/instructions/stack_instructions.h"

#include <cstddef>
#include <vector>

#include "vm/virtual_machine.h"

namespace {
bool StackPointer(VIRTUALMACHINE* m, uint32_t& sp) { return m->GetRegister(kRegStackPointerChecked, sp); }

bool ReadWord(VIRTUALMACHINE* m, uint32_t address, uint32_t& value) {
  uint8_t b[4];
  if (!m->ReadMem(address, b, 4)) return false;
  // The top byte is cast before its shift, because shifting it as an int could reach the sign bit.
  value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  return true;
}
}  // namespace

// The low four bits name the source and the next four the destination: operand 0x21 copies
// register 2 into register 3. The masks also remove the sign extension of the operand.
bool INSTCOPYREG::Execute() {
  uint32_t value = 0;
  if (!machine->GetRegister((operand & 15) + 1, value)) return false;
  return machine->SetRegister(((operand >> 4) & 15) + 1, value);
}

// The address is worked out before the push moves the pointer, so operand 0 duplicates the top
// word.
bool INSTCOPYFROMSTACK::Execute() {
  uint32_t sp = 0, value = 0;
  return StackPointer(machine, sp) && ReadWord(machine, sp + operand, value) && machine->Push(value);
}

// The top word is copied, not popped; it stays until the script drops it.
bool INSTCOPYTOSTACK::Execute() {
  uint8_t word[4];
  uint32_t sp = 0;
  return StackPointer(machine, sp) && machine->ReadMem(sp, word, 4) && machine->WriteMem(sp + operand, word, 4);
}

bool INSTPOP::Execute() {
  uint32_t sp = 0;
  return StackPointer(machine, sp) && machine->SetRegister(kRegStackPointerChecked, sp + operand);
}

// The word is already off the stack when the register is set, so a refused register number does
// not put it back.
bool INSTPOPREG::Execute() {
  uint32_t value = 0;
  return machine->Pop(value) && machine->SetRegister(operand + 1, value);
}

bool INSTPUSH::Execute() { return machine->Push(operand); }
bool INSTPUSHB::Execute() { return machine->Push(operand); }
bool INSTPUSHS::Execute() { return machine->Push(operand); }

bool INSTPUSHREG::Execute() {
  uint32_t value = 0;
  return machine->GetRegister(operand + 1, value) && machine->Push(value);
}

bool INSTDECLARELOCAL::Execute() {
  uint32_t sp = 0;
  if (!StackPointer(machine, sp)) return false;
  bool result = machine->SetRegister(kRegStackPointerChecked, sp - operand);
  int32_t n = static_cast<int32_t>(operand);
  // The operand is sign-extended, and a negative count turned into size_t would ask for an
  // enormous buffer. With the pointer at -16 and operand 8, it moves to -24 and the bytes from -24
  // to -17 are cleared.
  if (result && n > 0) {
    std::vector<uint8_t> zeros(static_cast<size_t>(n), 0);
    machine->WriteMem(sp - operand, zeros.data(), static_cast<uint32_t>(n));
  }
  return result;
}
