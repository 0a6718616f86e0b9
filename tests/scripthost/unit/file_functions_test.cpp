// The file functions on the machine, over in-memory files: what each writes, reads and
// leaves on the stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "function_fixture.h"

namespace {

// Appended after a zero opcode, where Exec stops, so the text is never run as code.
const char* kName = "name:\n.text \"notes.txt\"\n";

TEST(FileFunctions, WritingAStringCutsTheFileAfterItsZero) {
  FunctionFixture f;
  f.files.files["notes.txt"].bytes = "0123456789";
  f.Exec(std::string("push text\npush name\nfilewritestring\n.u16 0\n") + kName + "text:\n.text \"abc\"\n");
  // The write starts at position 0 and drops everything behind it, so none of the ten digits
  // survive.
  EXPECT_EQ(f.files.files["notes.txt"].bytes, std::string("abc\0", 4));
  EXPECT_TRUE(f.Stack().empty());
}

TEST(FileFunctions, ValuesWrittenAndReadBackInPlace) {
  FunctionFixture f;
  // Each value goes out low byte first, and -2 keeps just its low half, FE FF. The raw opcode
  // 0x3C33 writes four bytes as well, giving 2 + 4 + 4 = 10.
  f.Exec(std::string("push -2\npush name\nfilewritetwobytes\npush 0x12345678\npush name\nfilewritefourbytes\n"
                     "push 0x41424344\npush name\n.u16 0x3C33\n.u16 0\n") + kName);
  EXPECT_EQ(f.files.files["notes.txt"].bytes, std::string("\xFE\xFF\x78\x56\x34\x12\x44\x43\x42\x41", 10));

  // Two bytes: count 1 on top of a marker word. The values replace the two arguments.
  f.Exec(std::string("push 0x77\npush 1\npush name\nfilerewind\npush name\nfilereadtwobytes\n.u16 0\n") + kName);
  // The stored 0xFFFE comes back sign-extended to 0xFFFFFFFE. The read leaves the position at 2,
  // with eight bytes for the next one.
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({1, 0xFFFFFFFE, 0x77}));

  // Four bytes, count 3 with 8 bytes left: four words end where name and count ended;
  // k = 2, and the third value's word keeps what it held (the count).
  f.Exec(std::string("pop 12\npush 0x55\npush 0x66\npush 0x99\npush 3\npush name\nfilereadfourbytes\n.u16 0\n") + kName);
  // Top first: the number of values read, then the values in file order. The second value has
  // overwritten the name's word, and the words from 0x99 down are untouched.
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({2, 0x12345678, 0x41424344, 3, 0x99, 0x66, 0x55}));
}

TEST(FileFunctions, ReadingValuesOfANameWithoutAFileGivesNone) {
  FunctionFixture f;
  // The space makes the name invalid, so the file layer finds no file and reads 0 bytes.
  f.Exec("push 4\npush bad\nfilereadfourbytes\n.u16 0\nbad:\n.text \"a b\"\n");
  uint32_t sp = f.Sp();
  EXPECT_EQ(sp, 0xFFFFFFECu);  // five words end where the two arguments ended
  EXPECT_EQ(f.Word(sp), 0u);
}

TEST(FileFunctions, ReadingValuesRefusesAStackTooSmallForThem) {
  FunctionFixture f;
  // A refused call leaves both arguments in place, which is why the later scripts begin with pop
  // 8: Exec reloads the code but keeps the stack.
  f.Exec(std::string("push 20000\npush name\nfilereadfourbytes\n.u16 0\n") + kName);  // more than the stack
  EXPECT_EQ(f.Stack().size(), 2u);
  f.Exec(std::string("pop 8\npush -1\npush name\nfilereadtwobytes\n.u16 0\n") + kName);
  EXPECT_EQ(f.Stack().size(), 2u);
  f.Exec("pop 8\nfilereadtwobytes\n");  // nothing on the stack at all
  EXPECT_EQ(f.Sp(), 0u);
}

TEST(FileFunctions, StringsReadAsTextsOrNull) {
  FunctionFixture f;
  f.files.files["notes.txt"].bytes = std::string("first\0", 6) + std::string(200, 'x');
  f.Exec(std::string("push name\nfilereadstring\npush name\nfilereadstring\npush name\nfilereadstring\n"
                     "push bad\nfilereadstring\n.u16 0\nbad:\n.text \"../x\"\n") + kName);
  // Results were pushed in call order, so the last read is at index 0 and the first at index 3.
  std::vector<uint32_t> stack = f.Stack();
  ASSERT_EQ(stack.size(), 4u);
  EXPECT_EQ(f.TextOf(stack[3]), "first");
  // The 200 characters have no zero among them: one read stops at 127 and the next continues with
  // the other 73, so none is lost.
  EXPECT_EQ(f.TextOf(stack[2]), std::string(127, 'x'));
  EXPECT_EQ(f.TextOf(stack[1]), std::string(73, 'x'));
  EXPECT_EQ(f.TextOf(stack[0]), "null");
}

TEST(FileFunctions, FormattedTextsWrittenAndParsedBack) {
  FunctionFixture f;
  // Values are pushed in reverse, so that -7, nearest the top, meets %d first. The rewind is
  // needed because writing left the position at the end of the file.
  f.Exec(std::string("push word\npush 2.5\npush -7\npush format\npush name\nfilewritetext\n"
                     "push name\nfilerewind\npush format\npush name\nfilereadtext\n.u16 0\n") +
         kName + "format:\n.text \"%d;%f;%s\"\nword:\n.text \"end\"\n");
  EXPECT_EQ(f.files.files["notes.txt"].bytes, std::string("-7;2.500000;end\0", 16));
  std::vector<uint32_t> stack = f.Stack();
  ASSERT_EQ(stack.size(), 4u);
  EXPECT_EQ(stack[0], 4u);  // three values and the complete match
  EXPECT_EQ(stack[1], static_cast<uint32_t>(-7));
  EXPECT_EQ(stack[2], FloatBits(2.5f));
  EXPECT_EQ(f.TextOf(stack[3]), "end");
}

TEST(FileFunctions, AFormatEndingInPercentWritesWithoutZeroAndReadsALine) {
  FunctionFixture f;
  // The closing percent drops the zero, so the first write is the 6 bytes of v=12 and a line
  // break. The second has no value on the stack for %s, builds nothing and adds the format with
  // its zero: 6 + 3 = 9.
  f.Exec(std::string("push 12\npush raw\npush name\nfilewritetext\npush empty\npush name\nfilewritetext\n"
                     ".u16 0\n") + kName + "raw:\n.text \"v=%d%n%\"\nempty:\n.text \"%s\"\n");
  // An empty result writes the format itself.
  EXPECT_EQ(f.files.files["notes.txt"].bytes, std::string("v=12\r\n%s\0", 9));
  f.files.files["notes.txt"] = {"v=5\r\nv=6\r\n", 0};
  f.Exec(std::string("push line\npush name\nfilereadtext\npush line\npush name\nfilereadtext\n"
                     "push line\npush name\nfilereadtext\n.u16 0\n") + kName + "line:\n.text \"v=%d%\"\n");
  // Each read pushes two words, even at the end of the file. A 2 stands for one value plus the
  // complete match, above the value itself.
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({0, 0, 2, 6, 2, 5}));  // nothing left to read: zeros
}

TEST(FileFunctions, SeekAndRewindFailWithoutAHandle) {
  FunctionFixture f;
  f.files.files["notes.txt"].bytes = "abcdef";
  f.Exec(std::string("push 4\npush name\nfileseek\npush name\nfilereadstring\n.u16 0\n") + kName);
  EXPECT_EQ(f.TextOf(f.Stack().at(0)), "ef");
  // Stepped by hand because Exec ignores what Step returns: the first step pushes the name, the
  // second must fail.
  f.LoadCode(scriptasm::Bytes("push bad\nfilerewind\n.u16 0\nbad:\n.text \"ab\"\n"));
  f.machine.Step(false);
  EXPECT_FALSE(f.machine.Step(false));
}

TEST(FileFunctions, EveryFileTextAndKeyboardOpcodeIsRegistered) {
  FunctionFixture f;
  // Checks registration alone; none of these opcodes is run here.
  for (uint16_t op : {0x3C09, 0x3C10, 0x3C11, 0x3C12, 0x3C13, 0x3C14, 0x3C15, 0x3C2F, 0x3C31, 0x3C32, 0x3C33, 0x3C34,
                      0x3F00, 0x3F01, 0x3F02, 0x3F08, 0x3F09, 0x3F0A, 0x3F0B, 0x3F0C, 0x3F3F, 0x3F7E}) {
    EXPECT_TRUE(f.machine.HasInstruction(op)) << std::hex << op;
  }
}

TEST(FileFunctions, WithoutFileOperationsEveryFunctionFailsCleanly) {
  FunctionFixture f;
  // Takes away the files the fixture installed in its constructor.
  SetScriptFiles(nullptr);
  f.Exec(std::string("push 1\npush name\nfilewritetwobytes\npush 2\npush name\nfilereadtwobytes\n"
                     "push name\nfilereadstring\n.u16 0\n") + kName);
  std::vector<uint32_t> stack = f.Stack();
  // The write consumes its arguments and leaves nothing, the read leaves a count and two value
  // words, and the string read leaves one: 0 + 3 + 1 = 4.
  ASSERT_EQ(stack.size(), 4u);
  EXPECT_EQ(f.TextOf(stack[0]), "null");
  EXPECT_EQ(stack[1], 0u);
}

}  // namespace
