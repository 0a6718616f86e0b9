/*
 * Moves values between the machine's stack and the text builder and parser. The pops here all go
 * through PopArgument, which refuses an empty stack, and texts travel as interned handles.
 * MachineArguments adapts those pops to the source format::Build draws from.
 */
#include "vm/functions/function_stack.h"

#include <cstring>

#include "vm/korv_machine.h"
#include "vm/text_values.h"

namespace fn {

bool PopArgument(KORVMACHINE& m, uint32_t& value) {
  uint32_t sp = 0;
  // The stack grows down from 2^32, which wraps to 0 in 32 bits, so 0 means empty.
  if (!m.GetRegister(kRegStackPointerChecked, sp) || sp == 0) return false;
  return m.Pop(value);
}

const char* PopText(KORVMACHINE& m, bool* popped) {
  uint32_t value = 0;
  bool ok = PopArgument(m, value);
  if (popped) *popped = ok;
  return ok ? m.GetString(value) : nullptr;
}

bool PushText(KORVMACHINE& m, const std::string& text) { return m.Push(InternedTexts().Intern(text)); }

// The last slot first, so that slot 0 ends up on top.
bool PushSlots(KORVMACHINE& m, const std::vector<uint32_t>& slots) {
  bool ok = true;
  for (size_t i = slots.size(); i-- > 0;) ok &= m.Push(slots[i]);
  return ok;
}

bool MachineArguments::PopInteger(uint32_t& value) { return PopArgument(m_, value); }

bool MachineArguments::PopFloat(float& value) {
  uint32_t bits = 0;
  if (!PopArgument(m_, bits)) return false;
  std::memcpy(&value, &bits, 4);
  return true;
}

bool MachineArguments::PopText(const char*& text) {
  bool popped = false;
  text = fn::PopText(m_, &popped);
  return popped;
}

}  // namespace fn
