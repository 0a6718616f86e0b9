// The script extender against the game test double under Wine: attach, hook arming,
// extender instructions inside game scripts, decoder skips, script switches and the
// interpreter's own error path.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "extender_session.h"
#include "script_assembler.h"
#include "scripthost_messages.h"

using scripthost_test::Contains;
using scripthost_test::ExtenderSession;

namespace {

// The double's own opcodes, written with the assembler's raw directives.
const char* kEnd = ".u16 0x0001\n";
std::string If(int longIndex) { return ".u16 0x0010\n.u8 " + std::to_string(longIndex) + "\n"; }
const char* kEndIf = ".u16 0x0011\n";
std::string SetLong(int index, int value) {
  return ".u16 0x0012\n.u8 " + std::to_string(index) + "\n.u32 " + std::to_string(value) + "\n";
}

std::string Script(const std::string& name, const std::string& source) {
  return "script " + name + " " + scriptasm::Hex(scriptasm::Bytes(source)) + "\n";
}

// A session whose scenario waits for the extender, runs the commands and quits.
void RunWithExtender(ExtenderSession& s, const std::string& commands, const std::string& program = "scripthost.exe") {
  s.StartGame("window\nwaitdebugger 20000\n" + commands + "quit 0\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  s.StartExtender(program);
  s.Finish();
}

TEST(ExtenderEndToEnd, WithoutTheGameItLogsTheFailureAndExitsWithMinusOne) {
  ExtenderSession s("scripthost_no_game");
  ASSERT_FALSE(FindWindowA("Duskvale", "Duskvale")) << "another game window is open";
  s.StartExtender();
  s.Finish();
  EXPECT_EQ(s.extenderExit, -1);
  ASSERT_FALSE(s.extenderLog.empty());
  EXPECT_EQ(s.extenderLog[0], msg::kBannerFirstLine);
  EXPECT_EQ(s.extenderText, std::string(msg::kBanner) + "\n" + msg::kFailedToFindGame + "Exited with error code: -1\n");
}

TEST(ExtenderEndToEnd, AttachedItRunsExtenderInstructionsInsideGameScripts) {
  ExtenderSession s("scripthost_calc");
  RunWithExtender(s,
                  Script("calc", std::string("push 6\npush 7\nmul\n.u16 0x1002\npush 1\npush 'l'\nsetlocal\n") +
                                     "push 1.5\npush 2.0\nfmul\npush 0\npush 'f'\nsetlocal\n"
                                     "push 0x12345\npush 3\npush 's'\nsetlocal\n" + kEnd) +
                      "runscript calc\n",
                  "Skrel (Vyr).dll");
  EXPECT_EQ(s.gameExit, 0);
  EXPECT_EQ(s.extenderExit, 0);
  EXPECT_TRUE(Contains(s.gameLog.log, "debugger attached"));
  EXPECT_TRUE(Contains(s.gameLog.log, "builtin 2"));
  EXPECT_TRUE(Contains(s.gameLog.log, "ran calc end"));
  EXPECT_EQ(s.gameLog.Find("locals calc "), "s=0,0,0,9029 l=0,42,0,0 f=3,0,0,0");
  ASSERT_GE(s.extenderLog.size(), 7u);
  EXPECT_EQ(s.extenderLog[0], msg::kBannerFirstLine);
  EXPECT_NE(s.extenderText.find(msg::kFoundGame), std::string::npos);
  EXPECT_EQ(s.extenderText.find("Other Breakpoint"), std::string::npos) << s.extenderText;
  EXPECT_EQ(s.extenderText.find("setbreakpoint(RUNSCRIPT) failed"), std::string::npos) << s.extenderText;
  EXPECT_EQ(s.extenderLog.back(), "Finished Ok");
}

TEST(ExtenderEndToEnd, ASkippedBranchOfExtenderInstructionsIsSteppedOverInOneHit) {
  // The branch holds bytes that a two-byte walk would take for the end of the block.
  std::string source = SetLong(0, 0) + If(0) +
                       "push 0x0011\npush 5\npush 2\npush 'l'\nsetlocal\n" + kEndIf +
                       "push 9\npush 3\npush 'l'\nsetlocal\n" + kEnd;
  std::vector<uint8_t> bytes = scriptasm::Bytes(source);
  const unsigned branchAt = 7 + 3, endIfAt = branchAt + 6 * 4 + 2;
  ExtenderSession s("scripthost_skip");
  RunWithExtender(s, Script("skip", source) + "runscript skip\n");
  EXPECT_TRUE(Contains(s.gameLog.log, "ran skip end"));
  EXPECT_EQ(s.gameLog.Find("locals skip "), "s=0,0,0,0 l=0,0,0,9 f=0,0,0,0");
  auto decodes = s.gameLog.FindAll("decode ");
  ASSERT_EQ(decodes.size(), 1u);
  EXPECT_EQ(decodes[0], "at=" + std::to_string(branchAt) + " op=0x0011 next=" + std::to_string(endIfAt));
  ASSERT_EQ(bytes[endIfAt], 0x11);
}

TEST(ExtenderEndToEnd, GameOpcodesInASkippedBranchPassTheDecoderUnchanged) {
  // Game opcodes and extender instructions mixed, each game opcode one decoder hit.
  std::string source = If(0) + SetLong(3, 5) + "push 1\npush 2\nadd\n.u16 0x1001\n" + kEndIf +
                       "push 6\npush 2\npush 'l'\nsetlocal\n" + kEnd;
  ExtenderSession s("scripthost_skip_mixed");
  RunWithExtender(s, Script("mixed", source) + "runscript mixed\nrunscript mixed\n");
  EXPECT_EQ(s.gameLog.FindAll("builtin ").size(), 0u);
  EXPECT_EQ(s.gameLog.Find("locals mixed "), "s=0,0,0,0 l=0,0,6,0 f=0,0,0,0");
  const std::vector<std::string> expected = {
      "at=3 op=0x0012 next=3",     // a game opcode: the decoder goes on with it
      "at=10 op=0x1001 next=24",   // three extender instructions in one hit, then the
      "at=26 op=0x0011 next=26",   // game opcode found after them goes on in the decoder
  };
  auto decodes = s.gameLog.FindAll("decode ");
  ASSERT_EQ(decodes.size(), 6u);  // both runs skip the same way: the hooks were armed again
  EXPECT_EQ(std::vector<std::string>(decodes.begin(), decodes.begin() + 3), expected);
  EXPECT_EQ(std::vector<std::string>(decodes.begin() + 3, decodes.end()), expected);
}

TEST(ExtenderEndToEnd, AlternatingScriptsReloadTheScriptRegionAndEmptyTheStack) {
  // From its second run on, "keep" stores what the previous run left on the stack in l0.
  std::string keep = If(1) + "push 0\npush 'l'\nsetlocal\n" + kEndIf +
                     "push 77\npush 1\npush 1\npush 'l'\nsetlocal\n" + kEnd;
  std::string other = std::string("push 5\npush 2\npush 'l'\nsetlocal\n") + kEnd;
  ExtenderSession s("scripthost_alternate");
  RunWithExtender(s, Script("alone", keep) + Script("first", keep) + Script("other", other) +
                         "runscript alone 2\nrunscript first\nrunscript other\nrunscript first\n");
  auto locals = s.gameLog.FindAll("locals ");
  ASSERT_EQ(locals.size(), 5u);
  EXPECT_EQ(locals[1], "alone s=0,0,0,0 l=77,1,0,0 f=0,0,0,0");  // same script: the stack persisted
  EXPECT_EQ(locals[3], "other s=0,0,0,0 l=0,0,5,0 f=0,0,0,0");   // its own code, not the first's
  EXPECT_EQ(locals[4], "first s=0,0,0,0 l=0,1,0,0 f=0,0,0,0");   // the switch emptied the stack
}

TEST(ExtenderEndToEnd, TheReferenceFormsReachTheCurrentReferencesScript) {
  ExtenderSession s("scripthost_reference");
  RunWithExtender(s, Script("target", kEnd) +
                         Script("user", std::string("push 8\npush 0\npush 'l'\nsetreflocal\n") +
                                            "push 0\npush 'l'\ngetreflocal\npush 1\npush 'l'\nsetlocal\n" + kEnd) +
                         "reference target\nrunscript user\nrunscript target\n");
  EXPECT_EQ(s.gameLog.Find("locals user "), "s=0,0,0,0 l=0,8,0,0 f=0,0,0,0");
  EXPECT_EQ(s.gameLog.Find("locals target "), "s=0,0,0,0 l=8,0,0,0 f=0,0,0,0");
}

TEST(ExtenderEndToEnd, AnUnknownExtenderOpcodeTakesTheInterpretersErrorPath) {
  ExtenderSession s("scripthost_unknown");
  RunWithExtender(s, Script("bad", std::string("push 1\n.u16 0x3C0A\npush 2\n") + kEnd) +
                         Script("good", std::string("push 4\npush 0\npush 'l'\nsetlocal\n") + kEnd) +
                         "runscript bad\nrunscript good\n");
  EXPECT_TRUE(Contains(s.gameLog.log, "error function " + std::to_string(0x3C0A - 0x1000) + " at 6"));
  EXPECT_TRUE(Contains(s.gameLog.log, "ran bad error"));
  EXPECT_EQ(s.gameLog.Find("locals good "), "s=0,0,0,0 l=4,0,0,0 f=0,0,0,0");
  EXPECT_EQ(s.extenderLog.back(), "Finished Ok");
}

TEST(ExtenderEndToEnd, ASecondInstanceCannotOpenTheLogAndSaysSoOnTheConsole) {
  ExtenderSession s("scripthost_second");
  s.StartGame("window\nwaitdebugger 20000\nsleep 4000\nquit 0\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  s.StartExtender();
  ASSERT_TRUE(s.WaitForGameLog("debugger attached"));
  scripthost_test::Started second = s.StartExtender("scripthost.exe", true);
  std::string console;
  for (char c : scripthost_test::ReadAll(second.output)) {
    if (c != '\r') console += c;  // the console is in text mode
  }
  int code = scripthost_test::WaitExit(second.process, 20000);
  CloseHandle(second.output);
  CloseHandle(second.process);
  s.Finish();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(console.rfind(std::string("LOG: cannot open log file ") + msg::kLogFileName + ": ", 0), 0u) << console;
  EXPECT_NE(console.find(msg::kLogInvalidHandle), std::string::npos) << console;
  EXPECT_EQ(s.extenderLog.back(), "Finished Ok");  // the first instance's log is whole
}

}  // namespace
