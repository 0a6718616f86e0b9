// A modder's script assembled by skrelasm's Windows build and run by the extender in the game
// test double: a loop over locals, a built text written to a file, a float result; what the
// script left is read back from the game.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "extender_session.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "test_support/process.h"

using scripthost_test::ExtenderSession;

namespace {

const char* kSource = R"(# Adds 10 + 9 + ... + 1 into long 0, writes "sum=55" to sum.txt, keeps
# its length in long 1 and the square root of 2.25 in float 0.
        pushb 0
        pushb 0
        push 'l'
        setlocal                # sum = 0
        pushb 10                # the counter stays on the stack
loop:   copyfromstack 0
        pushb 0
        push 'l'
        getlocal
        add
        pushb 0
        push 'l'
        setlocal                # sum += counter
        pushb -1
        add                     # counter - 1, and the flags from it
        jumpshortnotzero loop
        pop 4
        pushb 0
        push 'l'
        getlocal
        push format
        stringbuild             # "sum=55"
        copyfromstack 0
        stringlength
        pushb 1
        push 'l'
        setlocal
        push name
        filewritestring
        push 2.25
        sqrt
        pushb 0
        push 'f'
        setlocal
        .u16 0x0001             # the game's own end of the script
format: .text "sum=%d"
name:   .text "sum.txt"
)";

TEST(SkrelasmScript, AnAssembledScriptRunsInTheGame) {
  ExtenderSession s("skrelasm_script");
  const dvtest::GameFolder& game = s.game();
  game.WriteText("sum.skr", kSource);
  std::string exe = dvtest::BuildPath("dist\\tools\\skrelasm.exe");
  dvtest::ProgramRun assembled =
      dvtest::RunProgram("\"" + exe + "\" --hex --listing sum.lst sum.skr sum.hex", game.path(), 30000);
  ASSERT_EQ(assembled.exitCode, 0u);
  std::vector<std::string> hex = dvtest::ReadLines(game.File("sum.hex"));
  ASSERT_EQ(hex.size(), 1u);
  std::vector<std::string> listing = dvtest::ReadLines(game.File("sum.lst"));
  ASSERT_GT(listing.size(), 3u);
  EXPECT_EQ(listing[2].substr(0, 16), "0000  12 38 00  ");

  // A mistake is reported by line and leaves the earlier output alone.
  game.WriteText("bad.skr", "pushb 0\njumpshort nowhere\n");
  dvtest::ProgramRun bad = dvtest::RunProgram("\"" + exe + "\" --hex bad.skr sum.hex", game.path(), 30000);
  EXPECT_EQ(bad.exitCode, 1u);
  EXPECT_EQ(dvtest::ReadLines(game.File("sum.hex")), hex);

  s.StartGame("window\nwaitdebugger 20000\nscript sum " + hex[0] + "\nrunscript sum\nquit 0\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  s.StartExtender();
  s.Finish();
  EXPECT_TRUE(scripthost_test::Contains(s.gameLog.log, "ran sum end"));
  EXPECT_EQ(s.gameLog.Find("locals sum "), "s=0,0,0,0 l=55,6,0,0 f=1.5,0,0,0");
  dvtest::Bytes written;
  ASSERT_TRUE(dvtest::ReadBytes(game.File("Data Files\\Skrel\\sum.txt"), written));
  EXPECT_EQ(std::string(written.begin(), written.end()), std::string("sum=55\0", 7));
}

}  // namespace
