#pragma once
// How the extension functions of this folder take their arguments and give their results.
// An argument is never read from below the bottom of the stack: with the stack empty the
// pop fails, so a script that passes too few values (a format with more directives than
// values) gets nothing for them instead of its own code read as values.
#include <cstdint>
#include <string>
#include <vector>

#include "vm/functions/format_language.h"
#include "vm/instruction.h"

class KORVMACHINE;

namespace fn {

bool PopArgument(KORVMACHINE& m, uint32_t& value);
// The text of a popped text value; null for none (also when the pop fails).
const char* PopText(KORVMACHINE& m, bool* popped = nullptr);
// Interns the text and pushes its handle.
bool PushText(KORVMACHINE& m, const std::string& text);
bool PushSlots(KORVMACHINE& m, const std::vector<uint32_t>& slots);

// The builder's values, popped from the machine.
class MachineArguments : public format::Arguments {
 public:
  explicit MachineArguments(KORVMACHINE& m) : m_(m) {}
  bool PopInteger(uint32_t& value) override;
  bool PopFloat(float& value) override;
  bool PopText(const char*& text) override;

 private:
  KORVMACHINE& m_;
};

// Enters a new T under opcode; the machine owns it from then on.
template <class T, class Machine>
bool AddFunction(Machine& m, uint16_t opcode) {
  INSTRUCTION* instruction = new T(&m);
  if (m.AddInstruction(opcode, instruction)) return true;
  delete instruction;
  return false;
}

}  // namespace fn
