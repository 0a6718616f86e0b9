// skrelasm: every opcode through the assembler and back, random bytes through the
// disassembler and back, and the errors a modder sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "assembler.h"
#include "disassembler.h"
#include "opcode_table.h"

namespace {

using skrelasm::Assemble;
using skrelasm::AsmResult;
using skrelasm::Disassemble;
using skrelasm::Operand;

// Assembles source that has to be valid. It checks with EXPECT because gtest's fatal ASSERT can't
// be used in a function that returns a value; after a failure the caller goes on with whatever
// bytes came back.
std::vector<uint8_t> Must(const std::string& source, uint32_t origin = 0) {
  AsmResult r = Assemble(source, origin);
  EXPECT_TRUE(r.ok) << (r.errors.empty() ? "" : skrelasm::FormatError("source", r.errors[0])) << "\n" << source;
  return r.bytes;
}

// Gives each operand kind a sample text, whose bytes are listed in kOperandBytes in the test
// below. The function shares its name with the enum: before "::" the compiler looks up types and
// namespaces only, so Operand::kNone still means the enum, while Operand(op.operand) is a call.
std::string Operand(Operand o) {
  switch (o) {
    case Operand::kNone: return "";
    case Operand::kImm8: return " -2";
    case Operand::kImm16: return " 0x1234";
    case Operand::kImm32: return " 0x12345678";
    // The highest target a short jump accepts; 0xFFFF in the next case is the highest for the long
    // form.
    case Operand::kTarget16: return " 0x7FFF";
    case Operand::kTarget32: return " 0xFFFF";
  }
  // Reached only by a value that no case above names.
  return "";
}

TEST(Skrelasm, EveryOpcodeAssemblesAndDisassemblesToItself) {
  std::string source;
  std::vector<uint8_t> expected;
  for (const skrelasm::Opcode& op : skrelasm::Opcodes()) {
    source += std::string(op.mnemonic) + Operand(op.operand) + "\n";
    // Opcodes are stored low byte first: 0x3812 becomes 12 38.
    expected.push_back(static_cast<uint8_t>(op.code));
    expected.push_back(static_cast<uint8_t>(op.code >> 8));
    // The operand kind's numeric value picks the row, so the rows must keep the enum's order.
    // Entries left out are zero, which makes the last row FF FF 00 00, the four bytes of a long
    // target.
    static const uint8_t kOperandBytes[][4] = {{}, {0xFE}, {0x34, 0x12}, {0x78, 0x56, 0x34, 0x12},
                                               {0xFF, 0x7F}, {0xFF, 0xFF}};
    // How many of the row's four bytes belong to this operand: 0 for kNone, 1 for kImm8 and so on.
    // The rest of the row is padding and isn't copied.
    int n = skrelasm::OperandBytes(op.operand);
    expected.insert(expected.end(), kOperandBytes[static_cast<int>(op.operand)],
                    kOperandBytes[static_cast<int>(op.operand)] + n);
  }
  std::vector<uint8_t> bytes = Must(source);
  EXPECT_EQ(bytes, expected);
  std::string listing = Disassemble(bytes);
  // The listing has to be valid source itself, including whatever it adds beside the instructions.
  EXPECT_EQ(Must(listing), bytes) << listing;
  // Each mnemonic comes back by name, and upper case is the same mnemonic.
  for (const skrelasm::Opcode& op : skrelasm::Opcodes()) {
    // The blank after the name keeps push from being found inside pushb. A mnemonic without
    // operand is followed by at least two blanks.
    EXPECT_NE(listing.find(std::string("    ") + op.mnemonic + (op.operand == Operand::kNone ? "  " : " ")),
              std::string::npos)
        << op.mnemonic;
    // Compares addresses, so Opcodes() and FindMnemonic must work on one and the same table and
    // not on copies.
    EXPECT_EQ(skrelasm::FindMnemonic(std::string(op.mnemonic) == "log" ? "LOG" : op.mnemonic), &op);
  }
}

TEST(Skrelasm, RandomBytesSurviveDisassembly) {
  // A fixed seed, and plain remainders in place of the library's distributions, give the same
  // bytes on each run, so a failure can be repeated.
  std::mt19937 random(18);
  const auto& ops = skrelasm::Opcodes();
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> bytes;
    // A lower bound rather than the exact size, since an instruction goes in whole: at 198 of 199
    // bytes, one with a four-byte operand brings the total to 204.
    size_t length = random() % 200;
    while (bytes.size() < length) {
      // Mostly instructions with random operands, some stray bytes between them.
      if (random() % 4) {
        const skrelasm::Opcode& op = ops[random() % ops.size()];
        bytes.push_back(static_cast<uint8_t>(op.code));
        bytes.push_back(static_cast<uint8_t>(op.code >> 8));
        // Random operands include short jump targets above 0x7FFF, which the assembler refuses as
        // a jump. The disassembler has to write such bytes in another form that still assembles.
        for (int i = 0; i < skrelasm::OperandBytes(op.operand); ++i) bytes.push_back(static_cast<uint8_t>(random()));
      } else {
        bytes.push_back(static_cast<uint8_t>(random()));
      }
    }
    // Rounds 0, 3, 6 and so on start at a random address below 0x4000; the others start at 0.
    uint32_t origin = round % 3 ? 0 : static_cast<uint32_t>(random() % 0x4000);
    std::string text = Disassemble(bytes, origin);
    // The assembler is told origin 0 even when the text was made for another address. The text
    // must therefore carry its own origin, or targets written as labels would come out shifted.
    ASSERT_EQ(Must(text, 0), bytes) << text;
  }
}

TEST(Skrelasm, LabelsTextsAndTheListing) {
  const char* source =
      "# a loop that counts down\n"
      ".origin 0x100\n"
      "start: pushb 3\n"
      "loop:\n"
      "  pushb -1\n"
      "  add\n"
      "  jumpshortnotzero loop\n"
      "  push name+1\n"
      "  jump start\n"
      "name: .text \"a\\\"b\\\\c\\n\\x7F\"   # # inside the text is kept\n"
      ".text \"#\"\n"
      "  .u8 'l', 0xFF, -1\n"
      "  .u16 0x1000\n"
      "  .u32 2.5\n";
  AsmResult r = Assemble(source);
  ASSERT_TRUE(r.ok) << skrelasm::FormatError("s", r.errors[0]);
  // Code starts at 0x100. loop follows the three bytes of the first pushb, so it is 0x103, stored
  // as 03 01. The code before name takes 24 bytes, which puts name at 0x118 and name+1 at 0x119
  // (19 01 00 00). A .text begins with its length, 7 and 1 here, with each escape counted as one
  // character. The float 2.5 is stored as 00 00 20 40.
  std::vector<uint8_t> expected = {0x12, 0x38, 3,    0x12, 0x38, 0xFF, 0x20, 0x38, 0x0E, 0x38, 0x03, 0x01,
                                   0x11, 0x38, 0x19, 0x01, 0,    0,    0x09, 0x38, 0x00, 0x01, 0,    0,
                                   7,    'a',  '"',  'b',  '\\', 'c',  '\n', 0x7F, 1,    '#',  'l',  0xFF, 0xFF,
                                   0x00, 0x10, 0,    0,    0x20, 0x40};
  EXPECT_EQ(r.bytes, expected);
  // Taken from the .origin line, as the call gives no origin.
  EXPECT_EQ(r.origin, 0x100u);
  std::string listing = skrelasm::Listing(r);
  // Each listing line starts with the address in hex, origin included, and then the bytes.
  EXPECT_NE(listing.find("0103  12 38 FF"), std::string::npos) << listing;
  EXPECT_NE(listing.find("0118  07 61 22 62 5C 63 0A 7F"), std::string::npos) << listing;
  // Back from the bytes: the jumps' targets become labels again.
  std::string back = Disassemble(r.bytes, 0x100);
  // The names start and loop aren't in the bytes, so new labels are made from the target
  // addresses.
  EXPECT_NE(back.find("jumpshortnotzero L0103"), std::string::npos) << back;
  EXPECT_NE(back.find("jump L0100"), std::string::npos) << back;
  // The texts and numbers after the code go through the disassembler as well, and must come back
  // whether or not they look like instructions.
  EXPECT_EQ(Must(back), r.bytes);
}

TEST(Skrelasm, MistakesAreReportedByLine) {
  struct Case {
    const char* source;
    int line;
    const char* message;
  };
  const Case kCases[] = {
      {"add\nfrobnicate\n", 2, "unknown instruction 'frobnicate'"},
      {"push\n", 1, "'push' takes one operand"},
      {"add 1\n", 1, "'add' takes no operand"},
      {"push five\n", 1, "unknown label 'five'"},
      {"push 1x\n", 1, "bad operand '1x': expected a number, a float, 'c' or a label"},
      {"pushb 128\npushb -129\n", 2, "value -129 does not fit the 8-bit operand of 'pushb' (-128 to 255)"},
      {"pushs 65536\n", 1, "value 65536 does not fit the 16-bit operand of 'pushs' (-32768 to 65535)"},
      {"pushb 1.5\n", 1, "a float fits only a 32-bit operand, not that of 'pushb'"},
      {"jumpshort 0x8000\n", 1,
       "target 0x8000 of 'jumpshort' is out of range: a short jump or call reaches 0x0 to 0x7FFF; use the long form"},
      {".origin 0x7FFE\nhere: jumpshort there\n.u8 0 0\nthere:\n", 2,
       "target 0x8004 of 'jumpshort' is out of range: a short jump or call reaches 0x0 to 0x7FFF; use the long form"},
      {"call 0x10000\n", 1, "target 0x10000 of 'call' is out of range: the script region holds 0x0 to 0xFFFF"},
      {"a:\nb:\na: add\n", 3, "label 'a' is already defined on line 1"},
      {"9lives: add\n", 1, "bad label name '9lives' (letters, digits and _, not starting with a digit)"},
      {".text \"open\n", 1, "unterminated text"},
      {".text \"\\q\"\n", 1, "unknown escape \\q (known: \\n \\r \\t \\0 \\\\ \\\" \\' \\xHH)"},
      {".text abc\n", 1, "'.text' takes one quoted text"},
      {"push 'ab'\n", 1, "a character literal holds one character"},
      {"add\n.origin 4\n", 2, "'.origin' must come before the first label or byte"},
      {".byte 1\n", 1, "unknown directive '.byte' (known: .origin .u8 .u16 .u32 .text)"},
      {"push \"x\"\n", 1, "a text belongs in a .text line; push the label of one instead"},
  };
  for (const Case& c : kCases) {
    AsmResult r = Assemble(c.source);
    ASSERT_FALSE(r.ok) << c.source;
    ASSERT_FALSE(r.errors.empty());
    // A failed assembly hands out no partial code.
    EXPECT_EQ(r.bytes.size(), 0u) << c.source;
    // Looks at the last error, and compares the whole line, so a change of wording in the
    // assembler must be made here too.
    EXPECT_EQ(skrelasm::FormatError("mod.skr", r.errors.back()),
              "mod.skr(" + std::to_string(c.line) + "): " + c.message)
        << c.source;
  }
  // A long text literal, and code that would not fit the script region.
  EXPECT_FALSE(Assemble(".text \"" + std::string(256, 'x') + "\"\n").ok);
  // The length is kept in one byte, so 255 characters are the most a text can hold.
  EXPECT_TRUE(Assemble(".text \"" + std::string(255, 'x') + "\"\n").ok);
  // Five 32-bit values take 20 bytes: 0xFFF0 + 20 = 0x10004, four bytes past the end of the
  // region.
  AsmResult big = Assemble(".origin 0xFFF0\n.u32 1 2 3 4 5\n");
  ASSERT_FALSE(big.ok);
  EXPECT_NE(big.errors[0].message.find("runs past the end of the 64 KiB script region"), std::string::npos);
  // Every bad line is reported, not only the first.
  EXPECT_EQ(Assemble("foo\nadd\nbar\n").errors.size(), 2u);
}

}  // namespace
