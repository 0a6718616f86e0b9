// skrelasm's opcode table against the machine: the same opcodes on both sides, each with the
// operand bytes the machine's decoder skips.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fake_game_memory.h"
#include "opcode_table.h"

namespace {

TEST(OpcodeTable, EveryOpcodeOfTheMachineIsKnownWithItsOperandSize) {
  MachineFixture f;
  int served = 0;
  for (uint32_t code = 1; code <= 0xFFFF; ++code) {
    if (!f.machine.HasInstruction(static_cast<uint16_t>(code))) continue;
    ++served;
    const skrelasm::Opcode* op = skrelasm::FindOpcode(static_cast<uint16_t>(code));
    ASSERT_NE(op, nullptr) << std::hex << code;
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8), 0, 0, 0, 0};
    f.LoadCode(bytes);
    ASSERT_TRUE(f.machine.Step(true)) << op->mnemonic;
    EXPECT_EQ(f.Ip(), 2u + skrelasm::OperandBytes(op->operand)) << op->mnemonic;
  }
  EXPECT_EQ(skrelasm::Opcodes().size(), 127u);
  EXPECT_EQ(served, 127);
  for (const skrelasm::Opcode& op : skrelasm::Opcodes()) EXPECT_TRUE(f.machine.HasInstruction(op.code)) << op.mnemonic;
}

}  // namespace
