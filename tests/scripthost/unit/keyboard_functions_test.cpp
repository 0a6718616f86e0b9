// The keyboard functions over a scripted keyboard: key states, the scan with its modifier
// rule, both line editors, and the memory browser on a console of files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "function_fixture.h"
#include "vm/functions/memory_browser.h"
#include "vm/game_addresses.h"

namespace {

TEST(KeyPressed, OneKeysStateFromTheSystemsTwoBits) {
  FunctionFixture f;
  ScriptedKeyboard& k = f.keyboard;
  k.Press('W');
  k.Tap('T');
  k.keys['H'].down = true;  // held, its press already seen
  f.Exec("push 'W'\nkeypressed\npush 'W'\nkeypressed\npush 'T'\nkeypressed\npush 'H'\nkeypressed\n"
         "push 'U'\nkeypressed\n");
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({0, 2, 1, 2, 1}));
}

TEST(KeyPressed, TheScanReportsSpecificModifiersAndHeldKeysInTurn) {
  FunctionFixture f;
  ScriptedKeyboard& k = f.keyboard;
  f.Exec("push 0\nkeypressed\n");
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({0}));  // nothing held

  // The system reports the generic code together with the specific one.
  k.Press(0x10);
  k.Press(0xA1);
  f.Exec("pop 4\npush 0\nkeypressed\npush 0\nkeypressed\n");
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({0xA1, 0xA1}));
  k.Release(0xA1);
  f.Exec("pop 8\npush 0\nkeypressed\n");  // a generic code alone counts
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({0x10}));
  k.Release(0x10);

  k.Press('A');
  k.Press('B');
  f.Exec("pop 4\npush 300\nkeypressed\npush 0\nkeypressed\npush 0\nkeypressed\n");
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({'B', 'A', 'B'}));
  f.Exec("pop 12\nkeypressed\n");  // an empty stack scans too
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({'A'}));
}

uint32_t Editor(FunctionFixture&) { return TEXTTABLE::kFirstAttachedHandle; }

TEST(TextInput, ANewTextStartsALineWithoutReadingTheKeyboard) {
  FunctionFixture f;
  f.machine.Push(f.Text("abc"));
  f.Exec("textinput\n");
  std::vector<uint32_t> stack = f.Stack();
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[0], 0u);
  EXPECT_EQ(stack[1], Editor(f));
  EXPECT_EQ(f.TextOf(stack[1]), "abc");
  EXPECT_EQ(f.keyboard.queries, 0);
}

TEST(TextInput, EachCallWaitsForOneEditUntilTheTerminator) {
  FunctionFixture f;
  ScriptedKeyboard& k = f.keyboard;
  const uint32_t line = Editor(f);
  f.machine.Push(f.Text("ab"));
  f.Exec("textinput\n");
  // Each step is one poll's keys: some polls see nothing and wait on.
  k.steps = {[] {}, [&] { k.Press('X'); }, [&] { k.Release('X'); },
             [&] { k.Press(0x10); k.Press('1'); },  // shift: '!'
             [&] { k.Release('1'); k.Release(0x10); k.Press(0x0D); },
             [&] { k.Release(0x0D); k.Press(0x08); },  // the line end goes as one
             [&] { k.Release(0x08); k.Press(0x11); k.Press(0x12); k.Press('2'); },  // AltGr 2: nothing
             [&] { k.Release('2'); k.Press(0xE2); },  // a key that types only with AltGr
             [&] { k.Release(0x11); k.Release(0x12); k.Release(0xE2); k.Press(0x1B); }};
  std::vector<std::string> texts;
  for (int i = 0; i < 10; ++i) {
    f.machine.SetRegister(18, 0);
    f.machine.Push(0x1B);
    f.machine.Push(line);
    f.Exec("textinput\n");
    std::vector<uint32_t> stack = f.Stack();
    ASSERT_EQ(stack.size(), 2u);
    texts.push_back(f.TextOf(stack[1]) + "/" + std::to_string(stack[0]));
    if (stack[0] != 0) break;
  }
  EXPECT_EQ(texts, std::vector<std::string>({"abx/0", "abx!/0", "abx!\r\n/0", "abx!/0", "abx!/5"}));
  EXPECT_GE(k.waits, 9);
}

TEST(TextInput, ReturnFinishesByDefaultAndAFullLineFinishesAtOnce) {
  FunctionFixture f;
  ScriptedKeyboard& k = f.keyboard;
  const uint32_t line = Editor(f);
  f.machine.Push(f.Text(std::string(3000, 'z')));
  f.Exec("textinput\n");  // cut to the buffer
  f.machine.SetRegister(18, 0);
  f.machine.Push(line);
  f.Exec("textinput\n");  // the terminator pop fails: return
  std::vector<uint32_t> stack = f.Stack();
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[0], 2048u);
  EXPECT_EQ(f.TextOf(stack[1]), std::string(2047, 'z'));
  EXPECT_NE(stack[1], line);  // the finished line is a text of its own
  EXPECT_EQ(k.waits, 0);

  f.machine.SetRegister(18, 0);
  f.machine.Push(f.Text("q"));
  f.Exec("textinput\n");
  f.machine.SetRegister(18, 0);
  k.Press(0x0D);
  f.machine.Push(line);
  f.Exec("textinput\n");
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({2, f.Text("q")}));
}

TEST(TextInput, OnlyTextHandlesStartALine) {
  FunctionFixture f;
  f.Exec("push 13\npush text\ntextinput\n.u16 0\ntext:\n.text \"abc\"\n");  // a literal of the script
  EXPECT_EQ(f.Stack().size(), 1u);
  f.machine.SetRegister(18, 0);
  f.machine.Push(0x80000000);
  f.Exec("textinput\n");
  EXPECT_TRUE(f.Stack().empty());
}

TEST(TextInputAlt, LooksOnceAndNeverWaits) {
  FunctionFixture f;
  ScriptedKeyboard& k = f.keyboard;
  const uint32_t line = Editor(f) + 1;
  f.machine.Push(f.Text("go"));
  f.Exec("textinputalt\n");
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({0, line}));
  f.machine.SetRegister(18, 0);
  f.machine.Push(line);
  f.Exec("textinputalt\n");  // nothing pressed: no edit, no wait
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({0, line}));
  k.Press('A');
  k.Press('B');
  f.machine.SetRegister(18, 0);
  f.machine.Push(line);
  f.Exec("textinputalt\n");
  EXPECT_EQ(f.TextOf(line), "goa");  // one edit per call
  f.machine.SetRegister(18, 0);
  k.Press(0x0D);
  f.machine.Push(line);
  f.Exec("textinputalt\n");
  std::vector<uint32_t> stack = f.Stack();
  EXPECT_EQ(stack[0], 4u);
  EXPECT_EQ(f.TextOf(stack[1]), "goa");
  EXPECT_EQ(k.waits, 0);
  // The waiting editor's line is its own.
  EXPECT_EQ(f.TextOf(Editor(f)), "");
}

std::string ReadBack(std::FILE* file) {
  std::rewind(file);
  std::string out;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) out.append(buffer, n);
  return out;
}

TEST(MemLook, BrowsesFromTheCurrentReferenceAndFollowsWordsOfTheBlockShown) {
  FunctionFixture f;
  constexpr uint32_t kReference = 0x500000, kTarget = 0x510000;
  f.Map(MachineFixture::kImageBase + game::kCurrentReference, 4);
  f.Map(kReference, 96);
  f.Map(kTarget, 256);
  for (uint32_t i = 0; i < 96; ++i) f.game[kReference][i] = static_cast<uint8_t>('A' + i % 26);
  f.PutWord(kReference + 80, kTarget);
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  ASSERT_TRUE(in && out);
  std::fputs("14\nquit\n", in);  // hexadecimal: word 20 of the block shown
  std::rewind(in);
  SetBrowserConsole(in, out);

  f.Exec("memlook\n");  // no current reference: nothing happens
  EXPECT_EQ(ReadBack(out), "");
  f.PutWord(MachineFixture::kImageBase + game::kCurrentReference, kReference);
  f.Exec("memlook\n");
  SetBrowserConsole(nullptr, nullptr);
  std::string text = ReadBack(out);
  std::fclose(in);
  std::fclose(out);
  EXPECT_TRUE(f.Stack().empty());
  const std::string header = "Script 0 0: Reference from 500000 - 500060\n";
  ASSERT_EQ(text.compare(0, header.size(), header), 0) << text;
  const std::string row =
      "41424344 45464748  494A4B4C 4D4E4F50 | 51525354 55565758  595A4142 43444546 "
      "ABCD EFGH  IJKL MNOP | QRST UVWX  YZAB CDEF\n";
  EXPECT_EQ(text.compare(header.size(), row.size(), row), 0) << text;
  EXPECT_NE(text.find("\n510000 - 510100\n"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 3 + 1 + 8);
}

}  // namespace
