/*
 * Lets a script fetch or store one local variable by type and index, with the arguments taken from
 * the machine's stack. Decode notes from the opcode whose variables are meant, and Execute relies
 * on that, so it must follow the Decode of the same instruction. Both Execute methods then find
 * the block of array addresses through ChooseVariablesBlock and reach the element through the
 * machine's memory.
 */
#include "vm/local_variables.h"

#include "vm/game_addresses.h"
#include "vm/korv_machine.h"

namespace {
constexpr uint32_t kShort = 's', kLong = 'l', kFloat = 'f';
// A game's attachment list is short; a longer walk means a corrupt or cyclic list.
constexpr int kMaxAttachments = 256;
// The lowest stack pointer at which three words are on the stack.
constexpr uint32_t kThreeWords = 0xFFFFFFF4;

bool ReadBlock(KORVMACHINE& m, uint32_t address, VariablesBlock& block) {
  return m.ReadWord(address, block.shorts) && m.ReadWord(address + 4, block.longs) &&
         m.ReadWord(address + 8, block.floats);
}

// Walks the linked attachments, the first of which lies inside the reference itself, until one of
// script type gives the block address. Returns false when the list ends, a read fails or
// kMaxAttachments nodes have been seen.
bool ReferenceVariables(KORVMACHINE& m, uint32_t reference, uint32_t& blockAddress) {
  uint32_t node = reference + game::kReferenceFirstNode;
  for (int i = 0; i < kMaxAttachments && node; ++i) {
    uint32_t type = 0, next = 0, data = 0;
    if (!m.ReadWord(node, type) || !m.ReadWord(node + 4, next) || !m.ReadWord(node + 8, data)) return false;
    if (type == game::kAttachmentScript) return m.ReadWord(data + game::kScriptAttachmentVariables, blockAddress);
    node = next;
  }
  return false;
}
}  // namespace

bool ChooseVariablesBlock(KORVMACHINE& m, bool ofReference, VariablesBlock& block) {
  const uint32_t base = m.ImageBase();
  uint32_t blockAddress = 0;
  uint32_t reference = 0;
  // A current reference of 0 is no failure: the choice then falls back to the running script's
  // variables.
  if (ofReference && !m.ReadWord(base + game::kCurrentReference, reference)) return false;
  if (reference) {
    if (!ReferenceVariables(m, reference, blockAddress)) return false;
  } else if (!m.ReadWord(base + game::kRunningVariables, blockAddress)) {
    return false;
  }
  return ReadBlock(m, blockAddress, block);
}

FUNCGETLOCAL::FUNCGETLOCAL(KORVMACHINE* machine) : FUNCTION(machine), korv_(machine) {}

int FUNCGETLOCAL::Decode(uint16_t opcode, uint32_t) {
  ofReference_ = opcode == local_opcodes::kGetRefLocal;
  // No operand bytes follow the opcode, so the instruction pointer moves on by just the two opcode
  // bytes.
  return 0;
}

bool FUNCGETLOCAL::Execute() {
  KORVMACHINE& m = *korv_;
  uint32_t sp = 0, type = 0, index = 0;
  if (!m.GetRegister(kRegStackPointerChecked, sp) || !m.ReadWord(sp, type) || !m.ReadWord(sp + 4, index)) {
    return false;
  }
  VariablesBlock block;
  if (!ChooseVariablesBlock(m, ofReference_, block)) return false;
  uint32_t value = 0;
  if (type == kShort) {
    uint8_t b[2];
    if (m.ReadMem(block.shorts + 2 * index, b, 2)) {
      // Shorts are sign-extended: stored bytes FE FF become 0xFFFFFFFE, which is -2.
      value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(b[0] | (b[1] << 8))));
    }
  } else if (type == kLong) {
    if (!m.ReadWord(block.longs + 4 * index, value)) value = 0;
  } else if (type == kFloat) {
    if (!m.ReadWord(block.floats + 4 * index, value)) value = 0;
  }
  // Two words come off and one goes on, so the stack pointer ends 4 higher than it began.
  return m.SetRegister(kRegStackPointerChecked, sp + 8) && m.Push(value);
}

FUNCSETLOCAL::FUNCSETLOCAL(KORVMACHINE* machine) : FUNCTION(machine), korv_(machine) {}

int FUNCSETLOCAL::Decode(uint16_t opcode, uint32_t) {
  ofReference_ = opcode == local_opcodes::kSetRefLocal;
  return 0;
}

bool FUNCSETLOCAL::Execute() {
  KORVMACHINE& m = *korv_;
  uint32_t sp = 0, type = 0, index = 0, value = 0;
  if (!m.GetRegister(kRegStackPointerChecked, sp)) return false;
  // The stack ends at the top of the 32-bit space, so 0 means empty. At 0xFFFFFFF4 the three words
  // end exactly there; at 0xFFFFFFF8 only two remain.
  if (sp == 0 || sp > kThreeWords) return false;
  if (!m.ReadWord(sp, type) || !m.ReadWord(sp + 4, index) || !m.ReadWord(sp + 8, value)) return false;
  VariablesBlock block;
  if (!ChooseVariablesBlock(m, ofReference_, block)) return false;
  if (type == kShort) {
    // Only the low 16 bits are kept: 0x12345 is stored as 0x2345.
    uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    m.WriteMem(block.shorts + 2 * index, b, 2);
  } else if (type == kLong) {
    uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                    static_cast<uint8_t>(value >> 24)};
    m.WriteMem(block.longs + 4 * index, b, 4);
  } else if (type == kFloat) {
    uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                    static_cast<uint8_t>(value >> 24)};
    m.WriteMem(block.floats + 4 * index, b, 4);
  }
  return m.SetRegister(kRegStackPointerChecked, sp + 12);
}
