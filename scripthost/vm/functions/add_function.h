#pragma once
// Enters one extension function under its opcode; the machine owns it from then on.
#include <cstdint>

#include "vm/korv_machine.h"

template <class T>
bool AddFunction(KORVMACHINE& m, uint16_t opcode) {
  INSTRUCTION* function = new T(&m);
  if (m.AddInstruction(opcode, function)) return true;
  delete function;
  return false;
}
