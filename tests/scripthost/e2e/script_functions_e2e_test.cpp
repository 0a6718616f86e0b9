// Game scripts using the extender's file, text and keyboard functions in the game test
// double under Wine: files written and read back, a formatted message box, keys read from
// the system keyboard, a line typed by the player, and bad script data that must not bring
// either process down.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "extender_session.h"
#include "script_assembler.h"
#include "scripthost_messages.h"
#include "test_support/files.h"

using scripthost_test::Contains;
using scripthost_test::ExtenderSession;

namespace {

const char* kEnd = ".u16 0x0001\n";

std::string Script(const std::string& name, const std::string& source) {
  return "script " + name + " " + scriptasm::Hex(scriptasm::Bytes(source)) + "\n";
}

std::string SetLocal(char type, int index) {
  return "push " + std::to_string(index) + "\npush '" + type + "'\nsetlocal\n";
}

void RunWithExtender(ExtenderSession& s, const std::string& commands) {
  s.StartGame("window\nwaitdebugger 20000\n" + commands + "quit 0\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  s.StartExtender();
  s.Finish();
}

std::string FileText(const ExtenderSession& s, const std::string& relative) {
  dvtest::Bytes bytes;
  if (!dvtest::ReadBytes(s.game().File(relative), bytes)) return "<missing>";
  return std::string(bytes.begin(), bytes.end());
}

TEST(ScriptFunctionsEndToEnd, AFileIsWrittenAndReadBack) {
  const std::string source = std::string("push 2.5\npush -7\npush format\npush name\nfilewritetext\n") +
                             "push second\npush name\nfilewritestring\n"
                             "push name\nfilerewind\npush lineformat\npush name\nfilereadtext\n" +
                             SetLocal('l', 0) + SetLocal('l', 1) + SetLocal('f', 0) +
                             "push second\npush name\nfilereadstring\nstrcmp\n" + SetLocal('l', 2) +
                             "push name\nfilereadstring\nstringlength\n" + SetLocal('l', 3) + kEnd +
                             "name:\n.text \"notes.txt\"\nformat:\n.text \"%d;%f%n%\"\n"
                             "lineformat:\n.text \"%d;%f%\"\nsecond:\n.text \"second\"\n";
  ExtenderSession s("scripthost_files");
  RunWithExtender(s, Script("files", source) + "runscript files\n");
  EXPECT_TRUE(Contains(s.gameLog.log, "ran files end"));
  // Three slots read back (two values and the whole line), the text compared, and the
  // end of the file read as "null".
  EXPECT_EQ(s.gameLog.Find("locals files "), "s=0,0,0,0 l=3,-7,0,4 f=2.5,0,0,0");
  EXPECT_EQ(FileText(s, "Data Files\\Skrel\\notes.txt"), std::string("-7;2.500000\r\nsecond\0", 20));
  EXPECT_EQ(s.extenderLog.back(), "Finished Ok");
}

std::string Bytes(const std::string& text) {
  std::string out;
  for (unsigned char c : text) out += ".u8 " + std::to_string(c) + "\n";
  return out;
}

TEST(ScriptFunctionsEndToEnd, AMessageBoxShowsItsFormattedTexts) {
  // The game's message box with room for 20, 8 and 3 characters.
  const std::string box = ".u16 0x1000\n.u16 20\n" + Bytes(std::string(20, '.')) + ".u8 0\n.u8 2\n.u8 8\n" +
                          Bytes("button12") + ".u8 3\n" + Bytes("abc");
  const std::string source = std::string("push no\npush 3\npush yes\npush item\npush 12\npush message\nmessagefix\n") +
                             box + kEnd +
                             "message:\n.text \"Found %d %s\"\nyes:\n.text \"Take %d\"\n"
                             "no:\n.text \"Leave it behind\"\nitem:\n.text \"rings\"\n";
  ExtenderSession s("scripthost_message_box");
  RunWithExtender(s, Script("box", source) + "runscript box\nrunscript box\n");
  // The second run finds the texts already filled; the formats fill them the same way.
  auto shown = s.gameLog.FindAll("messagebox ");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Found 12 rings | Take 3 | Le");
  EXPECT_EQ(shown[1], shown[0]);
}

TEST(ScriptFunctionsEndToEnd, KeysAreReadFromTheSystemKeyboard) {
  const std::string held = std::string("push 'K'\nkeypressed\n") + SetLocal('l', 0) + "push 'K'\nkeypressed\n" +
                           SetLocal('l', 1) + "push 0\nkeypressed\n" + SetLocal('l', 2) + kEnd;
  const std::string released = std::string("push 'K'\nkeypressed\n") + SetLocal('l', 0) + kEnd;
  ExtenderSession s("scripthost_keys");
  RunWithExtender(s, Script("held", held) + Script("released", released) +
                         "sendkey 0x4B\nsleep 100\nrunscript held\nsendkey 0x4B up\nsleep 100\nrunscript released\n");
  EXPECT_EQ(s.gameLog.Find("locals held "), "s=0,0,0,0 l=1,2,75,0 f=0,0,0,0");  // pressed, held, found
  EXPECT_EQ(s.gameLog.Find("locals released "), "s=0,0,0,0 l=0,0,0,0 f=0,0,0,0");
}

void Type(WORD key, bool shift = false) {
  auto send = [](WORD k, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = k;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
    Sleep(60);
  };
  if (shift) send(VK_SHIFT, false);
  send(key, false);
  send(key, true);
  if (shift) send(VK_SHIFT, true);
}

TEST(ScriptFunctionsEndToEnd, ALineTypedByThePlayerReachesTheScript) {
  // One call per key while the game waits; the status on top is 0 until return ends the line.
  // The editor sees a key that is down when it looks, so the typing starts once the script
  // says, through a file of its own, that it is about to open the editor.
  const std::string source = std::string("push start\npush ready\nfilewritestring\n") +
                             "push start\nstringbuild\n"
                             "loop:\ntextinput\njumpshortnotzero done\npop 4\njumpshort loop\n"
                             "done:\n" + SetLocal('l', 0) + "push name\nfilewritestring\n" + kEnd +
                             "start:\n.text \"go\"\nname:\n.text \"typed.txt\"\nready:\n.text \"ready.txt\"\n";
  ExtenderSession s("scripthost_typing");
  s.StartGame("window\nwaitdebugger 20000\n" + Script("typing", source) + "runscript typing\nquit 0\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  s.StartExtender();
  ASSERT_TRUE(s.WaitForGameLog("debugger attached"));
  const std::string ready("go\0", 3);
  const DWORD until = GetTickCount() + 20000;
  while (FileText(s, "Data Files\\Skrel\\ready.txt") != ready && static_cast<int>(until - GetTickCount()) > 0)
    Sleep(10);
  ASSERT_EQ(FileText(s, "Data Files\\Skrel\\ready.txt"), ready);
  Sleep(200);  // the few instructions from the file to the editor's first look
  Type(VK_SPACE);
  Type('H');
  Type('I');
  Type('X');
  Type(VK_BACK);
  Type('1', true);
  Type(VK_RETURN);
  s.Finish();
  EXPECT_TRUE(Contains(s.gameLog.log, "ran typing end"));
  EXPECT_EQ(s.gameLog.Find("locals typing "), "s=0,0,0,0 l=7,0,0,0 f=0,0,0,0");
  EXPECT_EQ(FileText(s, "Data Files\\Skrel\\typed.txt"), std::string("go hi!\0", 7));
}

TEST(ScriptFunctionsEndToEnd, BadScriptDataNeverBringsEitherProcessDown) {
  // A format with no values for its directives, a message-box fix-up with no box after it,
  // a text value that was never issued, a literal running past the script's end, a name that
  // would leave the script folder, and an instruction whose operand is cut off by the end.
  const std::string bad = std::string("push format\nstringbuild\nstringlength\n") + SetLocal('l', 0) +
                          "push 0x7F000000\nstringlength\n" + SetLocal('l', 1) +
                          "messagefix\npush 9\npush escape\nfilewritetwobytes\n"
                          "push last\nstringlength\n" + SetLocal('l', 2) + kEnd +
                          "format:\n.text \"%d|%f|%s\"\nescape:\n.text \"..\\\\escape.txt\"\nlast:\n.u8 200\n";
  ExtenderSession s("scripthost_bad_data");
  // The script's last instruction has two of its four operand bytes.
  const std::string cut = std::string("push 5\n") + SetLocal('l', 1) + ".u16 0x3811\n.u16 7\n";
  RunWithExtender(s, Script("bad", bad) + Script("cut", cut) +
                         Script("after", std::string("push 4\n") + SetLocal('l', 0) + kEnd) +
                         "runscript bad\nrunscript cut\nrunscript after\n");
  EXPECT_EQ(s.gameExit, 0);
  EXPECT_TRUE(Contains(s.gameLog.log, "ran bad end"));
  // The cut instruction is not run: the game takes its own error path there.
  EXPECT_TRUE(Contains(s.gameLog.log, "ran cut error"));
  EXPECT_EQ(s.gameLog.Find("error function 10257 at ").empty(), false);
  EXPECT_EQ(s.gameLog.Find("locals cut "), "s=0,0,0,0 l=0,5,0,0 f=0,0,0,0");
  EXPECT_EQ(s.extenderExit, 0);
  EXPECT_EQ(s.gameLog.Find("locals bad "), "s=0,0,0,0 l=2,0,0,0 f=0,0,0,0");
  EXPECT_EQ(s.gameLog.Find("locals after "), "s=0,0,0,0 l=4,0,0,0 f=0,0,0,0");
  EXPECT_FALSE(dvtest::FileExists(s.game().File("escape.txt")));
  EXPECT_EQ(s.extenderText.find("Access Violation"), std::string::npos) << s.extenderText;
  EXPECT_EQ(s.extenderLog.back(), "Finished Ok");
}

}  // namespace
