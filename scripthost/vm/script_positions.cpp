// Where the game's script position may go. The game reports a position and an opcode; the
// machine acts only when its copy of the script holds that opcode there, and hands back
// only positions inside the script. Anything else goes back to the game's own error path,
// which ends the script run instead of meeting the same opcode forever.
#include <cstdint>

#include "vm/korv_machine.h"

namespace {
bool HoldsOpcodeAt(KORVMACHINE& m, uint32_t start, uint16_t opcode) {
  uint16_t found = 0;
  return static_cast<uint64_t>(start) + 2 <= m.LoadedSize() && m.GetInstruction(start, found) && found == opcode;
}
}  // namespace

bool KORVMACHINE::RunAt(uint16_t opcode, uint32_t start, uint32_t& next) {
  if (!HoldsOpcodeAt(*this, start, opcode)) return false;
  // Decoded first on its own, so an instruction whose operands lie past the copy (a cut
  // final instruction) never runs on bytes that are not the script's.
  uint32_t decoded = 0;
  if (!SetRegister(kRegInstructionPointer, start) || !Step(true) ||
      !GetRegister(kRegInstructionPointer, decoded) || decoded > loaded_) {
    return false;
  }
  SetRegister(kRegInstructionPointer, start);
  Step(false);
  if (!GetRegister(kRegInstructionPointer, next)) return false;
  return next != start && next <= ScriptSize();
}

bool KORVMACHINE::SkipAt(uint16_t opcode, uint32_t start, uint32_t& next, uint16_t& nextOpcode) {
  if (!HoldsOpcodeAt(*this, start, opcode) || !SetRegister(kRegInstructionPointer, start)) return false;
  // Every step moves on by at least the two opcode bytes, so the walk ends within the copy.
  uint32_t ip = start;
  while (static_cast<uint64_t>(ip) + 2 <= loaded_ && Step(true)) GetRegister(kRegInstructionPointer, ip);
  next = ip;
  if (static_cast<uint64_t>(ip) + 2 <= loaded_) {
    // Stopped on one of ours: its operands could not be read, so the walk cannot go on.
    return GetInstruction(ip, nextOpcode) && !HasInstruction(nextOpcode);
  }
  nextOpcode = 0;
  return ip == ScriptSize() && ip <= loaded_;
}
