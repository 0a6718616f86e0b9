// The extender never hangs the game and never takes it down: positions that leave the
// script, scripts longer than the script region, cut instructions, stale copies, unreadable
// interpreter state, the user ending the extender mid-script and the game crashing under
// it. Each session is bounded well below the test runner's limit, so a regression (a game
// looping on one opcode, a game ended with its debugger) fails fast.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "extender_session.h"
#include "script_assembler.h"
#include "scripthost_messages.h"

using scripthost_test::Contains;
using scripthost_test::ExtenderSession;

namespace {

constexpr unsigned kBoundMs = 20000;

std::string Script(const std::string& name, const std::vector<uint8_t>& bytes) {
  return "script " + name + " " + scriptasm::Hex(bytes) + "\n";
}
std::string Script(const std::string& name, const std::string& source) {
  return Script(name, scriptasm::Bytes(source));
}
// The function index the game's runner logs for an extender opcode.
std::string Index(uint16_t opcode) { return std::to_string(opcode - 0x1000); }

void RunWithExtender(ExtenderSession& s, const std::string& commands) {
  s.StartGame("window\nwaitdebugger 20000\n" + commands + "quit 0\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  s.StartExtender();
  s.Finish(kBoundMs);
}

// What every session here must show: the game ran its scenario to the end, never resumed
// one byte into a landing pad, and the extender ended cleanly.
void ExpectBothEndedCleanly(const ExtenderSession& s) {
  EXPECT_EQ(s.gameExit, 0);
  EXPECT_TRUE(Contains(s.gameLog.log, "exit 0"));
  EXPECT_TRUE(s.gameLog.FindAll("pad skipped").empty()) << s.gameLog.Find("pad skipped");
  EXPECT_EQ(s.extenderExit, 0);
  ASSERT_FALSE(s.extenderLog.empty());
  EXPECT_EQ(s.extenderLog.back(), "Finished Ok");
}

TEST(GameSafety, JumpsCallsAndABackwardLoopMoveTheGamesPosition) {
  const char* source = R"(
      push 0            # sum
      push 5            # counter
    loop:
      copyfromstack 0
      copyfromstack 8
      add
      copytostack 8     # sum += counter
      pop 4
      push -1
      add
      jumpnotzero loop  # backwards, through the interpreter each time
      pop 4
      call twice
      push 1
      push 'l'
      setlocal          # l1 = 2 * 15
      jump over
      .u16 0x1002       # a game opcode jumped over
    over:
      .u16 0x1003
      .u16 0x0001
    twice:
      copyfromstack 4
      copyfromstack 0
      add
      returnvp 4
  )";
  ExtenderSession s("scripthost_flow");
  RunWithExtender(s, Script("flow", source) + "runscript flow\n");
  ExpectBothEndedCleanly(s);
  EXPECT_TRUE(Contains(s.gameLog.log, "ran flow end"));
  EXPECT_EQ(s.gameLog.Find("locals flow "), "s=0,0,0,0 l=0,30,0,0 f=0,0,0,0");
  EXPECT_TRUE(Contains(s.gameLog.log, "builtin 3"));
  EXPECT_FALSE(Contains(s.gameLog.log, "builtin 2"));
}

TEST(GameSafety, APositionOutsideTheScriptTakesTheGamesErrorPath) {
  struct Case {
    const char* name;
    const char* jump;
    uint16_t opcode;
  } cases[] = {
      // The assembler refuses targets outside the script region: these two are written raw.
      {"far", ".u16 0x3809\n.u32 0x7FFFFFF0", 0x3809},      // jump 0x7FFFFFF0
      {"stack", ".u16 0x380A 0xFFF0", 0x380A},  // jumpshort -16: sign-extended into the machine's stack region
      {"self", "here:\njump here", 0x3809},  // would meet the same opcode forever
      {"beyond", "jump 0x30", 0x3809},      // past the end of this script's data
  };
  std::string commands;
  for (const Case& c : cases) {
    commands += Script(c.name, std::string("push 1\npush 0\npush 'l'\nsetlocal\n") + c.jump + "\n.u16 0x0001\n");
    commands += "runscript " + std::string(c.name) + "\n";
  }
  ExtenderSession s("scripthost_out_of_script");
  RunWithExtender(s, commands);
  ExpectBothEndedCleanly(s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Contains(s.gameLog.log, "error function " + Index(c.opcode) + " at 20"));
    EXPECT_TRUE(Contains(s.gameLog.log, std::string("ran ") + c.name + " error"));
    EXPECT_EQ(s.gameLog.Find(std::string("locals ") + c.name + " "), "s=0,0,0,0 l=1,0,0,0 f=0,0,0,0");
  }
  EXPECT_TRUE(s.gameLog.FindAll("error position").empty());
}

TEST(GameSafety, ExtenderCodeBeyondTheScriptRegionIsLeftToTheGame) {
  // 0x8000 two-byte no-ops of the game fill the region; the extender's code lies past it.
  std::vector<uint8_t> big;
  for (int i = 0; i < 0x8000; ++i) big.insert(big.end(), {0x11, 0x00});
  std::vector<uint8_t> tail = scriptasm::Bytes("push 1\npush 0\npush 'l'\nsetlocal\n.u16 0x0001\n");
  big.insert(big.end(), tail.begin(), tail.end());
  ExtenderSession s("scripthost_big_script");
  RunWithExtender(s, Script("big", big) + Script("good", "push 4\npush 0\npush 'l'\nsetlocal\n.u16 0x0001\n") +
                         "runscript big\nrunscript good\n");
  ExpectBothEndedCleanly(s);
  EXPECT_TRUE(Contains(s.gameLog.log, "error function " + Index(0x3811) + " at 65536"));
  EXPECT_EQ(s.gameLog.Find("locals big "), "s=0,0,0,0 l=0,0,0,0 f=0,0,0,0");
  EXPECT_EQ(s.gameLog.Find("locals good "), "s=0,0,0,0 l=4,0,0,0 f=0,0,0,0");
  EXPECT_TRUE(Contains(s.extenderLog, "ChangeReference: Interrupt failed"));
}

TEST(GameSafety, ACutInstructionAndAShorterScriptNeverReadThePreviousScript) {
  // "long" leaves extender code where the shorter scripts' data ends.
  std::string longer;
  for (int i = 0; i < 8; ++i) longer += "push 0x38113811\n";
  longer += "pop 32\n.u16 0x0001\n";
  // The final push has two of its four operand bytes.
  std::vector<uint8_t> cut = scriptasm::Bytes("push 2\npush 1\npush 'l'\nsetlocal\n.u16 0x3811\n.u16 0x2222\n");
  // A skipped branch that runs to the end of the data: the decoder must stop there.
  std::string open = ".u16 0x0010\n.u8 0\npush 1\npush 2\n";
  ExtenderSession s("scripthost_stale_copy");
  RunWithExtender(s, Script("long", longer) + Script("cut", cut) + Script("open", open) +
                         "runscript long\nrunscript cut\nrunscript long\nrunscript open\n");
  ExpectBothEndedCleanly(s);
  EXPECT_TRUE(Contains(s.gameLog.log, "error function " + Index(0x3811) + " at " + std::to_string(cut.size() - 4)));
  EXPECT_TRUE(Contains(s.gameLog.log, "ran cut error"));
  EXPECT_EQ(s.gameLog.Find("locals cut "), "s=0,0,0,0 l=0,2,0,0 f=0,0,0,0");
  EXPECT_EQ(s.gameLog.FindAll("decode "), std::vector<std::string>{"at=3 op=0x0000 next=15"});
  EXPECT_TRUE(Contains(s.gameLog.log, "ran open end"));
}

TEST(GameSafety, AnUnreadableInterpreterFrameTakesTheErrorPathFromTheBreakpoint) {
  ExtenderSession s("scripthost_bad_frame");
  RunWithExtender(s, Script("plain", "push 3\npush 0\npush 'l'\nsetlocal\n.u16 0x0001\n") +
                         "runscript plain frame=unreadable\nrunscript plain\n");
  ExpectBothEndedCleanly(s);
  EXPECT_TRUE(Contains(s.gameLog.log, "error function " + Index(0x3811) + " at 0"));
  EXPECT_EQ(s.gameLog.FindAll("locals plain "),
            (std::vector<std::string>{"s=0,0,0,0 l=0,0,0,0 f=0,0,0,0", "s=0,0,0,0 l=3,0,0,0 f=0,0,0,0"}));
  EXPECT_NE(s.extenderText.find("OnRunFuncIdxError: ReadMem pscript failed: "), std::string::npos) << s.extenderText;
}

TEST(GameSafety, EndingTheExtenderFromItsConsoleLeavesTheGameRunning) {
  // "spin" never ends while the extender serves it; once it has let go, the game's error
  // path ends it and the game goes on with its scenario.
  const std::string scripts = Script("first", "push 1\npush 0\npush 'l'\nsetlocal\n.u16 0x0001\n") +
                              Script("spin", "push 1\nloop:\npush 2\npop 4\njumpshort loop\n.u16 0x0001\n") +
                              Script("after", "push 5\npush 0\npush 'l'\nsetlocal\n.u16 0x0001\n");
  // Ctrl+Break and closing the console reach the same handler; Wine generates neither
  // (it ends a console's processes outright when its window closes), so Ctrl+C stands for them.
  ExtenderSession s("scripthost_console_stop");
  s.StartGame("window\nwaitdebugger 20000\n" + scripts +
              "runscript first\nrunscript spin\nsleep 500\nrunscript after\nquit 0\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  DWORD extender = s.StartExtenderInItsConsole();
  ASSERT_NE(extender, 0u);
  ASSERT_TRUE(s.WaitForGameLog("ran first", kBoundMs));
  Sleep(200);  // well inside "spin"
  EXPECT_TRUE(scripthost_test::SendConsoleControl(extender, CTRL_C_EVENT));
  s.Finish(kBoundMs);
  ExpectBothEndedCleanly(s);
  EXPECT_TRUE(Contains(s.gameLog.log, "ran spin error"));
  EXPECT_TRUE(Contains(s.gameLog.log, "ran after error"));
  EXPECT_EQ(s.gameLog.Find("locals after "), "s=0,0,0,0 l=0,0,0,0 f=0,0,0,0");
  EXPECT_NE(s.extenderText.find(msg::kDetached), std::string::npos) << s.extenderText;
}

TEST(GameSafety, AGameCrashUnderTheExtenderIsLoggedAndTheExtenderEnds) {
  ExtenderSession s("scripthost_game_crash");
  s.StartGame("window\nwaitdebugger 20000\n" + Script("first", "push 1\npush 0\npush 'l'\nsetlocal\n.u16 0x0001\n") +
              "runscript first\ncrash\nquit 0\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  s.StartExtender();
  s.Finish(kBoundMs);
  EXPECT_TRUE(Contains(s.gameLog.log, "crashing"));
  EXPECT_FALSE(Contains(s.gameLog.log, "exit 0"));
  EXPECT_NE(s.gameExit, 0);
  EXPECT_NE(s.gameExit, -999) << "the game hung instead of ending";
  EXPECT_NE(s.extenderText.find("Access Violation at "), std::string::npos) << s.extenderText;
  EXPECT_EQ(s.extenderExit, 0);
  ASSERT_FALSE(s.extenderLog.empty());
  EXPECT_EQ(s.extenderLog.back(), "Finished Ok");
}

}  // namespace
