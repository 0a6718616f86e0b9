// The text functions on the machine: comparing, measuring, building, parsing, the log line
// and the texts of the game's message box.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "function_fixture.h"
#include "vm/game_addresses.h"
#include "vm/machine_log.h"

namespace {

TEST(TextFunctions, CompareAsUnsignedBytes) {
  struct Case {
    const char *a, *b;
    int32_t order;
  };
  const std::vector<Case> cases = {
      {"abc", "abd", -1}, {"abd", "abc", 1}, {"abc", "abc", 0}, {"ab", "abc", -1}, {"\xe9", "z", 1}, {"", "", 0},
  };
  for (const Case& c : cases) {
    FunctionFixture f;
    f.machine.Push(f.Text(c.b));
    f.machine.Push(f.Text(c.a));
    f.Exec("strcmp\n");
    EXPECT_EQ(f.Stack(), std::vector<uint32_t>({static_cast<uint32_t>(c.order)})) << c.a << " " << c.b;
  }
  FunctionFixture f;
  f.machine.Push(f.Text("abc"));
  f.machine.Push(0);
  f.LoadCode(scriptasm::Bytes("strcmp\n"));
  EXPECT_FALSE(f.machine.Step(false));  // a missing text: no result
  EXPECT_TRUE(f.Stack().empty());
}

TEST(TextFunctions, LengthBuildAndParse) {
  FunctionFixture f;
  f.Exec("push word\nstringlength\n"
         "push word\npush 2.25\npush 5\npush format\nstringbuild\n"
         "push 0\npush empty\nstringbuild\n"
         "push source\npush pattern\nstringparse\n"
         ".u16 0\n"
         "word:\n.text \"hello\"\nformat:\n.text \"%d:%.1f:%3s\"\nempty:\n.text \"%s\"\n"
         "source:\n.text \"x=4,y=-2\"\npattern:\n.text \"x=%d,y=%d\"\n");
  std::vector<uint32_t> stack = f.Stack();
  ASSERT_EQ(stack.size(), 6u);
  EXPECT_EQ(stack[0], 3u);
  EXPECT_EQ(stack[1], 4u);
  EXPECT_EQ(stack[2], static_cast<uint32_t>(-2));
  EXPECT_EQ(f.TextOf(stack[3]), "null");  // an empty result; its %s took the empty text value 0
  EXPECT_EQ(f.TextOf(stack[4]), "5:2.2:lo");
  EXPECT_EQ(stack[5], 5u);
}

TEST(TextFunctions, ParsingWithoutASourceGivesZeroSlots) {
  FunctionFixture f;
  f.machine.Push(0);
  f.machine.Push(f.Text("%d %s"));
  f.Exec("stringparse\n");
  EXPECT_EQ(f.Stack(), std::vector<uint32_t>({0, 0, 0}));
}

std::vector<std::string> logged;
void Collect(const std::string& text) { logged.push_back(text); }

TEST(TextFunctions, LogLinesAreBuiltCutAndEndedByANewline) {
  FunctionFixture f;
  logged.clear();
  SetMachineLogSink(Collect);
  f.machine.Push(f.Text("raw 100%"));
  f.machine.Push(f.Text(std::string(600, 'y')));
  f.machine.Push(7);
  f.machine.Push(f.Text("count %d, 50%% done"));
  f.LoadCode(scriptasm::Bytes("log\nlog\nlog\n"));
  EXPECT_FALSE(f.machine.Step(false));  // the log function always reports false
  f.machine.Step(false);
  f.machine.Step(false);
  SetMachineLogSink(nullptr);
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(logged[0], "count 7, 50% done\n");
  EXPECT_EQ(logged[1], std::string(510, 'y') + "\n");
  EXPECT_EQ(logged[2], "raw 100");  // ended in '%': no newline
}

// The message-box fix-up reads the game's copy of the script.
constexpr uint32_t kScriptObject = 0x500000, kScriptData = 0x600000;

std::string Bytes(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += ".u8 " + std::to_string(c) + "\n";
  return out;
}

// The game's message box: opcode, message length and text, a zero, buttons.
std::string MessageBox(const std::string& message, const std::vector<std::string>& buttons, int zero = 0) {
  std::string out = ".u16 0x1000\n.u16 " + std::to_string(message.size()) + "\n" + Bytes(message);
  out += ".u8 " + std::to_string(zero) + "\n.u8 " + std::to_string(buttons.size()) + "\n";
  for (const std::string& b : buttons) out += ".u8 " + std::to_string(b.size()) + "\n" + Bytes(b);
  return out;
}

struct MessageFixture : FunctionFixture {
  // Places the script in the game, loads it into the machine and runs it to the game's box.
  void RunScript(const std::string& source, int64_t size = -1) {
    std::vector<uint8_t> data = scriptasm::Bytes(source);
    Map(kScriptObject, game::kScriptRecordSize);
    PutWord(kScriptObject + game::kScriptDataSize, size < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(size));
    PutWord(kScriptObject + game::kScriptDataAddress, kScriptData);
    game[kScriptData] = data;
    ASSERT_TRUE(machine.SetScript(kScriptObject));
    ASSERT_TRUE(machine.Interrupt(1));
    machine.SetRegister(17, 0);
    for (int i = 0; i < 100; ++i) {
      uint32_t ip = Ip();
      machine.Step(false);
      if (Ip() == ip) break;
    }
  }
  // Where the game's box starts: just after the fix-up's opcode.
  size_t Box() {
    const std::vector<uint8_t>& data = game[kScriptData];
    for (size_t i = 0; i + 1 < data.size(); ++i) {
      if (data[i] == 0x7E && data[i + 1] == 0x3F) return i + 2;
    }
    return 0;
  }
  std::string GameBytes(size_t from, size_t n) {
    return std::string(reinterpret_cast<const char*>(game[kScriptData].data()) + from, n);
  }
};

const char* kFormats =
    "msg:\n.text \"Found %d %s\"\nyes:\n.text \"Take %d\"\nno:\n.text \"Leave it behind\"\n"
    "item:\n.text \"rings\"\n";

TEST(MessageFix, FormatsTheTextsOfTheFollowingMessageBoxInPlace) {
  MessageFixture f;
  // Pops: the message format and its values, then each button's format and values.
  std::string code = "push no\npush 3\npush yes\npush item\npush 12\npush msg\nmessagefix\n";
  f.RunScript(code + MessageBox(std::string(20, '.'), {"button12", "abc"}) + kFormats);
  const size_t box = f.Box();
  EXPECT_EQ(f.GameBytes(box + 4, 20), std::string("Found 12 rings\0.....", 20));
  EXPECT_EQ(f.GameBytes(box + 4 + 20 + 2, 9), std::string("\x08Take 3\0" "2", 9));
  EXPECT_EQ(f.GameBytes(box + 4 + 20 + 2 + 9, 4), std::string("\x03Le\0", 4));  // cut to its space
  EXPECT_TRUE(f.Stack().empty());
}

TEST(MessageFix, RefusesAnythingButAWellFormedBoxInsideTheScript) {
  struct Case {
    const char* what;
    std::string box;
    int64_t size;  // -1: the whole data
  };
  const std::string good = MessageBox(std::string(20, '.'), {"button"});
  const std::vector<Case> cases = {
      {"another instruction", ".u16 0x1001\n" + good.substr(good.find('\n') + 1), -1},
      {"no zero after the text", MessageBox(std::string(20, '.'), {"button"}, 1), -1},
      {"a box beyond the script's data", good, 30},
  };
  for (const Case& c : cases) {
    MessageFixture f;
    std::string code = "push yes\npush 1\npush item\npush 12\npush msg\nmessagefix\n";
    // The fix-up and the pushes before it take 32 bytes.
    f.RunScript(code + c.box + kFormats, c.size < 0 ? -1 : 32 + c.size);
    const size_t box = f.Box();
    ASSERT_EQ(box, 32u);
    EXPECT_EQ(f.GameBytes(box + 4, 20), std::string(20, '.')) << c.what;
  }
}

TEST(MessageFix, AMissingButtonFormatFailsAfterTheMessage) {
  MessageFixture f;
  std::string code = "push item\npush 2\npush msg\nmessagefix\n";
  f.RunScript(code + MessageBox(std::string(12, '.'), {"ok", "cancel"}) + kFormats);
  const size_t box = f.Box();
  EXPECT_EQ(f.GameBytes(box + 4, 12), std::string("Found 2 rin\0", 12));
  EXPECT_EQ(f.GameBytes(box + 4 + 12 + 2, 3), "\x02ok");
  EXPECT_EQ(f.Sp(), 0u);
}

}  // namespace
