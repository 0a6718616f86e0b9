// Where the game's script position may go: the machine serves an instruction only where
// its copy holds it, and hands back only positions inside the script.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_game_memory.h"
#include "script_assembler.h"
#include "vm/game_addresses.h"

namespace {

constexpr uint32_t kScriptObject = 0x500000;
constexpr uint32_t kScriptData = 0x600000;

void Load(MachineFixture& f, const std::vector<uint8_t>& data) {
  f.Map(kScriptObject, game::kScriptRecordSize);
  f.PutWord(kScriptObject + game::kScriptDataSize, static_cast<uint32_t>(data.size()));
  f.PutWord(kScriptObject + game::kScriptDataAddress, kScriptData);
  f.game[kScriptData] = data;
  ASSERT_TRUE(f.machine.SetScript(kScriptObject));
  f.machine.Interrupt(1);
}

TEST(ScriptPositions, RunsOnlyTheScriptsOwnInstructionsAndKeepsItInside) {
  struct Case {
    const char* source;
    uint32_t start;
    uint16_t opcode;
    bool served;
    uint32_t next;
  } cases[] = {
      {"push 1\npush 2", 6, 0x3811, true, 12},
      {"push 1\npush 2", 6, 0x3812, false, 0},     // the game reported another opcode
      {"push 1\npush 2", 3, 0x0000, false, 0},     // inside an operand, where the copy holds no such opcode
      {"push 1\npush 2", 12, 0x0000, false, 0},    // past the end of the data
      {"push 1\n.u16 0x3811\n.u16 7", 6, 0x3811, false, 0},  // operands cut by the end of the data
      {"push 1\njump 0", 6, 0x3809, true, 0},       // backwards is fine
      {"push 1\njump 12", 6, 0x3809, true, 12},     // to the end of the data is fine
      {"push 1\njump 13", 6, 0x3809, false, 13},    // past it is not
      // Targets the assembler refuses, written raw: jump 0x7FFFFFF0 and jumpshort -16.
      {"push 1\n.u16 0x3809\n.u32 0x7FFFFFF0", 6, 0x3809, false, 0x7FFFFFF0},
      {".u16 0x380A 0xFFF0", 0, 0x380A, false, 0xFFFFFFF0},  // into the machine's stack region
      {"push 1\nhere:\njump here", 6, 0x3809, false, 6},  // onto itself: no progress
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " @" + std::to_string(c.start));
    MachineFixture f;
    Load(f, scriptasm::Bytes(c.source));
    uint32_t next = 0;
    EXPECT_EQ(f.machine.RunAt(c.opcode, c.start, next), c.served);
    if (c.next) {
      EXPECT_EQ(next, c.next);
    }
  }
}

TEST(ScriptPositions, ACutInstructionRunsNothing) {
  MachineFixture f;
  Load(f, scriptasm::Bytes("push 1\n.u16 0x3811\n.u16 7"));
  uint32_t next = 0;
  EXPECT_FALSE(f.machine.RunAt(0x3811, 6, next));
  EXPECT_TRUE(f.Stack().empty());
}

TEST(ScriptPositions, TheDecoderWalkEndsInsideTheScript) {
  struct Case {
    const char* source;
    uint32_t start;
    uint16_t opcode;
    bool ok;
    uint32_t next;
    uint16_t nextOpcode;
  } cases[] = {
      {"push 1\npush 2\n.u16 0x1005\npush 3", 0, 0x3811, true, 12, 0x1005},  // up to a game opcode
      {"push 1\npush 2", 0, 0x3811, true, 12, 0},                        // up to the end of the data
      {"push 1\npush 2", 0, 0x3810, false, 0, 0},                        // not the opcode there
      {"push 1\n.u16 0x3811\n.u16 7", 0, 0x3811, false, 0, 0},            // runs past the end
      {"push 1\n.u8 0", 0, 0x3811, false, 0, 0},                         // stops on a half opcode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    MachineFixture f;
    Load(f, scriptasm::Bytes(c.source));
    uint32_t next = 0;
    uint16_t nextOpcode = 0xFFFF;
    ASSERT_EQ(f.machine.SkipAt(c.opcode, c.start, next, nextOpcode), c.ok);
    if (c.ok) {
      EXPECT_EQ(next, c.next);
      EXPECT_EQ(nextOpcode, c.nextOpcode);
    }
  }
}

TEST(ScriptPositions, ALoadClearsWhatTheLongerScriptBeforeLeft) {
  MachineFixture f;
  Load(f, std::vector<uint8_t>(300, 0x38));
  EXPECT_EQ(f.machine.LoadedSize(), 300u);
  std::vector<uint8_t> shorter = scriptasm::Bytes("push 1");
  Load(f, shorter);
  std::vector<uint8_t> region(300);
  ASSERT_TRUE(f.machine.ReadMem(0, region.data(), 300));
  EXPECT_EQ(std::vector<uint8_t>(region.begin(), region.begin() + 6), shorter);
  EXPECT_EQ(std::vector<uint8_t>(region.begin() + 6, region.end()), std::vector<uint8_t>(294, 0));

  // A script object that cannot be read leaves nothing to serve.
  EXPECT_FALSE(f.machine.SetScript(0x900000));
  EXPECT_EQ(f.machine.LoadedSize(), 0u);
  uint32_t next = 0;
  EXPECT_FALSE(f.machine.RunAt(0x3811, 0, next));
}

TEST(ScriptPositions, AScriptLongerThanTheRegionIsServedOnlyWhereTheCopyHoldsIt) {
  MachineFixture f;
  std::vector<uint8_t> data;
  for (int i = 0; i < 0x8000; ++i) data.insert(data.end(), {0x11, 0x38});  // fills the region
  std::vector<uint8_t> tail = scriptasm::Bytes("push 1");
  data.insert(data.end(), tail.begin(), tail.end());
  f.Map(0x10000, 0x100);  // game memory right after the region must not pass for code
  Load(f, data);
  EXPECT_EQ(f.machine.LoadedSize(), 0x10000u);
  EXPECT_EQ(f.machine.ScriptSize(), 0x10006u);
  uint32_t next = 0;
  EXPECT_FALSE(f.machine.RunAt(0x3811, 0x10000, next));
  EXPECT_FALSE(f.machine.RunAt(0x3811, 0xFFFE, next));  // its operands lie past the copy
}

}  // namespace
