// The game script machine: registers, script loading, text values and local variables.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fake_game_memory.h"
#include "script_assembler.h"
#include "vm/game_addresses.h"
#include "vm/text_values.h"

namespace {

constexpr uint32_t kScriptObject = 0x500000;
constexpr uint32_t kScriptData = 0x600000;
constexpr uint32_t kBlock = 0x700000;
// The three arrays lie inside the 0x400 bytes mapped at kBlock, 0x100 bytes apart, so one mapping
// serves the block and its variables.
constexpr uint32_t kShorts = 0x700100, kLongs = 0x700200, kFloats = 0x700300;
constexpr uint32_t kB = MachineFixture::kImageBase;

// Builds the script record with the size and address of its data. The size comes from the vector,
// so a test that wants a size that does not match the data has to overwrite it afterwards.
void PlaceScript(MachineFixture& f, const std::vector<uint8_t>& data) {
  f.Map(kScriptObject, game::kScriptRecordSize);
  f.PutWord(kScriptObject + game::kScriptDataSize, static_cast<uint32_t>(data.size()));
  f.PutWord(kScriptObject + game::kScriptDataAddress, kScriptData);
  f.game[kScriptData] = data;
}

// Builds the chain a local variable is reached through: a fixed game address holds the block's
// address, and the block starts with the addresses of its short, long and float arrays, in that
// order.
void PlaceVariables(MachineFixture& f) {
  f.Map(kB + game::kCurrentReference, 16);  // also holds the running block's address at +0xC
  f.Map(kBlock, 0x400);
  f.PutWord(kB + game::kRunningVariables, kBlock);
  f.PutWord(kBlock, kShorts);
  f.PutWord(kBlock + 4, kLongs);
  f.PutWord(kBlock + 8, kFloats);
}

TEST(GameMachine, RegisterFile) {
  MachineFixture f;
  uint32_t v = 0;
  EXPECT_TRUE(f.machine.SetRegister(17, 0x1234));
  EXPECT_TRUE(f.machine.GetRegister(17, v));
  EXPECT_EQ(v, 0x1234u);
  EXPECT_TRUE(f.machine.SetRegister(18, 0xFFFF0000));
  EXPECT_FALSE(f.machine.SetRegister(18, 0xFFFEFFFC));  // below the stack region
  // Registers 0 and 18 show the same value: what was set through 18 is read through 0. The refused
  // write has left it unchanged.
  EXPECT_TRUE(f.machine.GetRegister(0, v));
  EXPECT_EQ(v, 0xFFFF0000u);
  // What is stored in register 16 is not handed back as flags unchanged: the negative value -9
  // reads as flags 0.
  EXPECT_TRUE(f.machine.SetRegister(16, static_cast<uint32_t>(-9)));
  EXPECT_EQ(f.machine.GetFlags(), 0u);
  EXPECT_TRUE(f.machine.SetRegister(0, 0x12345678));  // the plain path is not bounded
  EXPECT_TRUE(f.machine.GetRegister(18, v));
  EXPECT_EQ(v, 0x12345678u);
  EXPECT_FALSE(f.machine.SetRegister(19, 0));
  EXPECT_FALSE(f.machine.GetRegister(19, v));
}

TEST(GameMachine, LoadingAScriptCopiesItsDataAndResetsStackAndLookups) {
  MachineFixture f;
  std::vector<uint8_t> data(1300);
  // The cast keeps the low byte. As 7 is odd, the pattern repeats only after 256 bytes, so data
  // copied to a place shifted by less than that would not match.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  PlaceScript(f, data);
  f.machine.Push(1);
  uint32_t before = InternedTexts().Intern("reload");
  ASSERT_TRUE(f.machine.SetScript(kScriptObject));
  EXPECT_EQ(f.machine.GetScript(), kScriptObject);
  // Interrupt(1) reports how the loading went. SetScript cannot be relied on for that: it also
  // returns true for the cut and the unreadable data in the next test.
  EXPECT_TRUE(f.machine.Interrupt(1));
  std::vector<uint8_t> copy(data.size());
  ASSERT_TRUE(f.machine.ReadMem(0, copy.data(), static_cast<uint32_t>(copy.size())));
  EXPECT_EQ(copy, data);
  EXPECT_EQ(f.Sp(), 0u);
  uint32_t after = InternedTexts().Intern("reload");
  // Loading makes the same text get a new handle, but the old handle still leads to its text, so
  // handles kept from before a load stay usable.
  EXPECT_NE(after, before);
  EXPECT_STREQ(InternedTexts().Text(before), "reload");
  EXPECT_FALSE(f.machine.Interrupt(2));
}

TEST(GameMachine, DataBeyondTheScriptRegionIsCutAndReported) {
  MachineFixture f;
  std::vector<uint8_t> data(0x10100, 0x5A);
  PlaceScript(f, data);
  // Mapped so that a copy running past 0xFFFF would succeed and leave 0x5A bytes here. The data is
  // 0x100 bytes longer than the region, and all of these bytes must stay 0.
  f.Map(0x10000, 0x200);  // game memory right after the script region
  ASSERT_TRUE(f.machine.SetScript(kScriptObject));
  EXPECT_FALSE(f.machine.Interrupt(1));
  uint8_t last = 0;
  ASSERT_TRUE(f.machine.ReadMem(0xFFFF, &last, 1));
  EXPECT_EQ(last, 0x5A);
  EXPECT_EQ(f.game[0x10000], std::vector<uint8_t>(0x200, 0));

  // Unreadable data fails too, and still empties the stack.
  MachineFixture g;
  PlaceScript(g, {});
  // The record promises 64 bytes where the data has none, which makes the read fail.
  g.PutWord(kScriptObject + game::kScriptDataSize, 64);
  g.machine.Push(1);
  ASSERT_TRUE(g.machine.SetScript(kScriptObject));
  EXPECT_FALSE(g.machine.Interrupt(1));
  EXPECT_EQ(g.Sp(), 0u);
}

TEST(TextValues, LiteralsUpTo32766HandlesAbove) {
  MachineFixture f;
  // A literal is a length byte followed by its characters, without a closing zero: 2, 'h', 'i'
  // reads as "hi".
  uint8_t literal[] = {2, 'h', 'i', 1, 'x'};
  ASSERT_TRUE(f.machine.WriteMem(32766, literal, sizeof(literal)));  // a literal also at 32767
  EXPECT_EQ(f.machine.GetString(0), nullptr);
  ASSERT_NE(f.machine.GetString(32766), nullptr);
  EXPECT_STREQ(f.machine.GetString(32766), "hi");
  // The byte at 32767 is 'h', which would pass as a length of 104, so the null here comes from the
  // address limit and not from the bytes.
  EXPECT_EQ(f.machine.GetString(32767), nullptr);  // a handle, and never issued
  uint32_t handle = InternedTexts().Intern("Skrel");
  // Handles start above the highest literal address, so the size of a word alone tells which kind
  // of text value it is.
  EXPECT_GT(handle, 32766u);
  EXPECT_STREQ(f.machine.GetString(handle), "Skrel");
  EXPECT_EQ(InternedTexts().Intern("Skrel"), handle);
  EXPECT_NE(InternedTexts().Intern("skrel"), handle);  // case counts
  // A literal whose characters run off the script region into unreadable memory.
  uint8_t longText = 40;
  ASSERT_TRUE(f.machine.WriteMem(0xFFF0, &longText, 1));
  EXPECT_EQ(f.machine.GetString(0xFFF0), nullptr);
}

TEST(LocalVariables, GetAndSetEachTypeOnTheRunningScript) {
  struct Case {
    char type;
    uint32_t value, readBack;
    uint32_t array, width;
  } cases[] = {
      {'s', 0xFFFF8001, 0xFFFF8001, kShorts, 2},  // low 16 bits stored, read sign-extended
      {'s', 0x00012345, 0x00002345, kShorts, 2},
      {'l', 0x80000005, 0x80000005, kLongs, 4},
      {'f', FloatBits(-2.5f), FloatBits(-2.5f), kFloats, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MachineFixture f;
    PlaceVariables(f);
    // The value is pushed first, then the index 3, then the type, so the type is on top when
    // setlocal runs.
    f.LoadCode(scriptasm::Bytes("push " + std::to_string(c.value) + "\npush 3\npush '" + c.type +
                                "'\nsetlocal\npush 3\npush '" + c.type + "'\ngetlocal"));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(f.machine.Step(false));
    EXPECT_EQ(f.Sp(), 0u);
    uint32_t stored = 0;
    // Variable 3 lies three widths into its array, at 0x700106 for a short and 0x70020C for a
    // long. Only the variable's own width is read; the rest of stored stays 0.
    ASSERT_TRUE(f.machine.ReadMem(c.array + 3 * c.width, &stored, c.width));
    EXPECT_EQ(stored, c.value & (c.width == 2 ? 0xFFFFu : 0xFFFFFFFFu));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.machine.Step(false));
    EXPECT_EQ(f.Stack(), (std::vector<uint32_t>{c.readBack}));
  }
}

TEST(LocalVariables, UnknownTypesShortStacksAndMissingBlocks) {
  MachineFixture f;
  PlaceVariables(f);
  // An unknown type reads 0 and still drops its two words; an unknown type writes nothing.
  f.LoadCode(scriptasm::Bytes("push 9\npush 1\npush 'x'\nsetlocal\npush 1\npush 'x'\ngetlocal"));
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(f.machine.Step(false));
  EXPECT_EQ(f.Stack(), (std::vector<uint32_t>{0}));
  const std::vector<uint8_t>& block = f.game[kBlock];
  // The check starts at +0x100 to skip the array addresses at the start of the block.
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 0x100, block.end()), std::vector<uint8_t>(0x300, 0))
      << "no variable written";

  // Fewer than three words: refused, the stack stays as it was.
  for (int words = 0; words < 3; ++words) {
    MachineFixture g;
    PlaceVariables(g);
    // Each word is a valid type letter, so the refusal comes from the number of words and not from
    // an unknown type.
    for (int i = 0; i < words; ++i) g.machine.Push('l');
    uint32_t sp = g.Sp();
    g.LoadCode(scriptasm::Bytes("setlocal"));
    EXPECT_FALSE(g.machine.Step(false)) << words;
    EXPECT_EQ(g.Sp(), sp);
  }

  // No readable block: the instruction fails.
  MachineFixture h;
  h.LoadCode(scriptasm::Bytes("push 1\npush 'l'\ngetlocal"));
  h.machine.Step(false);
  h.machine.Step(false);
  EXPECT_FALSE(h.machine.Step(false));
}

// The reference's own variables are found by walking its list of nodes. A node holds its kind at
// +0, the next node at +4 and its attachment at +8, and the first node sits inside the reference
// at +68. The attachment leads at +24 to a block laid out like that of the running script.
TEST(LocalVariables, TheReferenceFormsUseTheReferencesOwnScript) {
  constexpr uint32_t kReference = 0x710000, kNode2 = 0x710100, kAttachment = 0x710200;
  constexpr uint32_t kRefBlock = 0x720000, kRefLongs = 0x720100;
  MachineFixture f;
  PlaceVariables(f);
  f.Map(kReference, 0x300);
  f.Map(kRefBlock, 0x200);
  f.PutWord(kReference + 68, 3);  // a first node of another kind
  f.PutWord(kReference + 72, kNode2);
  f.PutWord(kNode2, game::kAttachmentScript);
  f.PutWord(kNode2 + 8, kAttachment);
  f.PutWord(kAttachment + 24, kRefBlock);
  f.PutWord(kRefBlock + 4, kRefLongs);
  f.PutWord(kRefLongs + 8, 4242);
  // Long 2 exists in both scripts with different values, so the number read tells which block was
  // used.
  f.PutWord(kLongs + 8, 1111);

  auto getLong = [&](const char* op) {
    f.LoadCode(scriptasm::Bytes(std::string("push 2\npush 'l'\n") + op));
    // Empties the stack, so that a result left by an earlier call cannot be taken for this one.
    f.machine.SetRegister(18, 0);
    for (int i = 0; i < 2; ++i) f.machine.Step(false);
    bool ok = f.machine.Step(false);
    return ok ? f.Stack().at(0) : 0xFFFFFFFF;
  };
  EXPECT_EQ(getLong("getreflocal"), 1111u);  // no current reference: the running script
  f.PutWord(kB + game::kCurrentReference, kReference);
  EXPECT_EQ(getLong("getreflocal"), 4242u);
  EXPECT_EQ(getLong("getlocal"), 1111u);

  f.LoadCode(scriptasm::Bytes("push 77\npush 2\npush 'l'\nsetreflocal"));
  f.machine.SetRegister(18, 0);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(f.machine.Step(false));
  EXPECT_EQ(f.Word(kRefLongs + 8), 77u);

  f.PutWord(kNode2, 5);  // no script attachment any more
  // A current reference without a script makes the instruction fail. It does not fall back to the
  // running script, which would give 1111; that happens only when there is no current reference.
  EXPECT_EQ(getLong("getreflocal"), 0xFFFFFFFFu);
}

}  // namespace
