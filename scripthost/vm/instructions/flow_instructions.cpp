/*
 * Control flow is done by writing the instruction pointer register. A call first pushes the
 * address of the instruction after it, and the three returns pop that address again, differing in
 * what else they take off the stack. Conditional jumps read the machine's flags, so whatever set a
 * value last decides them.
 */
#include "vm/instructions/flow_instructions.h"

#include "vm/virtual_machine.h"

namespace {
constexpr uint32_t kZeroFlag = 1;
constexpr uint32_t kNotNegativeFlag = 2;

// The pointer already stands past the call, so its current value is the return address. It is
// pushed before the jump; if the push fails, the pointer has not moved.
bool Call(VIRTUALMACHINE* m, uint32_t target) {
  uint32_t next = 0;
  if (!m->GetRegister(kRegInstructionPointer, next)) return false;
  if (!m->Push(next)) return false;
  return m->SetRegister(kRegInstructionPointer, target);
}

bool Jump(VIRTUALMACHINE* m, uint32_t target) { return m->SetRegister(kRegInstructionPointer, target); }

// A taken jump reports whether the pointer could be set; resultWhenNotTaken covers just the other
// case and separates the long forms from the short ones.
bool JumpIf(VIRTUALMACHINE* m, bool condition, uint32_t target, bool resultWhenNotTaken) {
  return condition ? Jump(m, target) : resultWhenNotTaken;
}

bool Zero(VIRTUALMACHINE* m) { return (m->GetFlags() & kZeroFlag) != 0; }
bool NotNegative(VIRTUALMACHINE* m) { return (m->GetFlags() & kNotNegativeFlag) != 0; }

// The stack grows downward, so adding to the pointer drops data. n counts bytes, not words: 8
// drops two words.
bool DropBytes(VIRTUALMACHINE* m, uint32_t n) {
  uint32_t sp = 0;
  if (!m->GetRegister(kRegStackPointerChecked, sp)) return false;
  return m->SetRegister(kRegStackPointerChecked, sp + n);
}
}  // namespace

bool INSTCALL::Execute() { return Call(machine, operand); }
bool INSTCALLSHORT::Execute() { return Call(machine, operand); }

bool INSTRETURN::Execute() {
  uint32_t r = 0;
  return machine->Pop(r) && Jump(machine, r);
}

// The return address lies on top of the parameters, so it must be popped before they are dropped.
bool INSTRETURNP::Execute() {
  uint32_t r = 0;
  return machine->Pop(r) && DropBytes(machine, operand) && Jump(machine, r);
}

// From the top, the stack holds the result, the return address and then the parameters. The result
// is taken off, everything below it is cleared away, and it is pushed back for the caller. Pushing
// it also makes the flags follow the result, so the caller can test it straight away.
bool INSTRETURNVP::Execute() {
  uint32_t v = 0, r = 0;
  return machine->Pop(v) && machine->Pop(r) && DropBytes(machine, operand) && machine->Push(v) && Jump(machine, r);
}

bool INSTJUMP::Execute() { return Jump(machine, operand); }
bool INSTJUMPSHORT::Execute() { return Jump(machine, operand); }
bool INSTJUMPZERO::Execute() { return JumpIf(machine, Zero(machine), operand, false); }
bool INSTJUMPSHORTZERO::Execute() { return JumpIf(machine, Zero(machine), operand, true); }
bool INSTJUMPNOTZERO::Execute() { return JumpIf(machine, !Zero(machine), operand, false); }
bool INSTJUMPSHORTNOTZERO::Execute() { return JumpIf(machine, !Zero(machine), operand, true); }
bool INSTJUMPPOSITIVE::Execute() { return JumpIf(machine, NotNegative(machine), operand, false); }
bool INSTJUMPSHORTPOSITIVE::Execute() { return JumpIf(machine, NotNegative(machine), operand, true); }
bool INSTJUMPNEGATIVE::Execute() { return JumpIf(machine, !NotNegative(machine), operand, false); }
bool INSTJUMPSHORTNEGATIVE::Execute() { return JumpIf(machine, !NotNegative(machine), operand, true); }
