// The launcher as the settings program uses it: the block's program runs in its folder with its
// own command line; once it has ended (seen at the 5000 ms looks) "Dadeda.exe" starts with
// "w w" in the launcher's folder; the exit code says whether that start worked.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <map>

#include "command_block.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "test_support/process.h"

namespace {

struct Split {
  bool ok;
  std::string folder, program, commandLine;
  bool hasCommandLine;
};

Split SplitOf(std::string line) {
  CommandBlock b;
  bool ok = SplitCommandBlock(line.data(), b);
  return {ok, b.folder ? b.folder : "", b.program ? b.program : "", b.commandLine ? b.commandLine : "",
          b.commandLine != nullptr};
}

TEST(CommandBlock, SplitsTheFieldsAfterTheLaunchersName) {
  struct Case {
    const char* line;
    bool ok;
    const char* folder;
    const char* program;
    const char* commandLine;  // null: no third field
  } cases[] = {
      {"guilauncher.exe C:\\g\x01" "C:\\g\\p.exe\x01p -x", true, "C:\\g", "C:\\g\\p.exe", "p -x"},
      // The third field runs to the end, further separators included.
      {"l d\x01p\x01" "a\x01" "b", true, "d", "p", "a\x01" "b"},
      // Without a second separator the program has no command line of its own.
      {"l d\x01p.exe", true, "d", "p.exe", nullptr},
      // A quoted launcher path with blanks is skipped whole.
      {"\"C:\\Program Files\\x\\guilauncher.exe\" d e\x01p q\x01r s", true, "d e", "p q", "r s"},
      // No block: no blank outside quotes, or no separator after it.
      {"guilauncher.exe", false, "", "", nullptr},
      {"\"C:\\a b\\guilauncher.exe\"", false, "", "", nullptr},
      {"guilauncher.exe just words", false, "", "", nullptr},
  };
  for (const auto& c : cases) {
    Split s = SplitOf(c.line);
    EXPECT_EQ(s.ok, c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(s.folder, c.folder) << c.line;
    EXPECT_EQ(s.program, c.program) << c.line;
    EXPECT_EQ(s.hasCommandLine, c.commandLine != nullptr) << c.line;
    if (c.commandLine) {
      EXPECT_EQ(s.commandLine, c.commandLine) << c.line;
    }
  }
}

// The recorder's log as key -> rest of line.
std::map<std::string, std::string> Record(const std::string& path) {
  std::map<std::string, std::string> r;
  for (const auto& line : dvtest::ReadLines(path)) {
    auto space = line.find(' ');
    if (space != std::string::npos) r[line.substr(0, space)] = line.substr(space + 1);
  }
  return r;
}
unsigned long Tick(const std::map<std::string, std::string>& r, const char* key) {
  auto it = r.find(key);
  return it == r.end() ? 0 : std::strtoul(it->second.c_str(), nullptr, 10);
}

unsigned long long Created(const std::map<std::string, std::string>& r) {
  auto it = r.find("created");
  return it == r.end() ? 0 : std::strtoull(it->second.c_str(), nullptr, 10);
}

struct LauncherFolder {
  std::string dir, programDir;
  explicit LauncherFolder(const std::string& name, bool withSettingsProgram = true) {
    dir = dvtest::FreshTempDir(name);
    programDir = dir + "\\program folder";
    dvtest::MakeDirs(programDir);
    EXPECT_TRUE(dvtest::CopyTo(dvtest::BuildPath("dist\\guilauncher\\guilauncher.exe"), dir + "\\guilauncher.exe"));
    std::string recorder = dvtest::BuildPath("tests\\guilauncher\\launch_recorder.exe");
    EXPECT_TRUE(dvtest::CopyTo(recorder, programDir + "\\game.exe"));
    if (withSettingsProgram) {
      EXPECT_TRUE(dvtest::CopyTo(recorder, dir + "\\Dadeda.exe"));
    }
  }
  dvtest::ProgramRun Launch(const std::string& block) const {
    return dvtest::RunProgram("\"" + dir + "\\guilauncher.exe\" " + block, dir, 60000);
  }
};

TEST(GuiLauncher, RunsTheProgramToItsEndThenStartsTheSettingsProgram) {
  LauncherFolder f("guilauncher_run");
  auto run = f.Launch(f.programDir + "\x01" + f.programDir + "\\game.exe\x01game sleep=1000 a\x01" "b");
  ASSERT_TRUE(run.started);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 1u);
  // The settings program may still be writing its log as the launcher ends.
  for (int i = 0; i < 50 && !dvtest::FileExists(f.dir + "\\Dadeda.log"); ++i) Sleep(100);
  Sleep(200);
  auto game = Record(f.programDir + "\\game.log");
  auto settings = Record(f.dir + "\\Dadeda.log");
  EXPECT_EQ(game["cmdline"], "game sleep=1000 a\x01" "b");
  EXPECT_EQ(game["cwd"], f.programDir);
  EXPECT_EQ(settings["cmdline"], "w w");
  EXPECT_EQ(settings["cwd"], f.dir);
  // The program ended after a second; the launcher noticed at its first look, 5000 ms after
  // it started the program, and only then started the settings program. The span is taken
  // between the making of the two processes: a program's own first line comes later than
  // that by however long its start took, and the two starts differ.
  EXPECT_GE(Tick(settings, "start"), Tick(game, "end"));
  EXPECT_GE(Created(settings) - Created(game), 5000u);
}

TEST(GuiLauncher, WithoutARunnableProgramTheSettingsProgramStartsAtOnce) {
  LauncherFolder f("guilauncher_none");
  const std::string blocks[] = {
      f.programDir + "\x01" + f.programDir + "\\missing.exe\x01missing",  // names no program
      f.programDir + "\x01" + f.programDir + "\\game.exe",                  // no command line of its own
      "",                                                                     // no block at all
  };
  for (const auto& block : blocks) {
    DeleteFileA((f.dir + "\\Dadeda.log").c_str());
    auto run = f.Launch(block);
    EXPECT_EQ(run.exitCode, 1u) << block;
    for (int i = 0; i < 50 && !dvtest::FileExists(f.dir + "\\Dadeda.log"); ++i) Sleep(100);
    Sleep(200);
    EXPECT_EQ(Record(f.dir + "\\Dadeda.log")["cmdline"], "w w") << block;
  }
  // The program without a command line of its own got none (the system passes it nothing).
  auto game = Record(f.programDir + "\\game.log");
  EXPECT_EQ(game["cwd"], f.programDir);
}

TEST(GuiLauncher, ExitCodeZeroWhenTheSettingsProgramCannotStart) {
  LauncherFolder f("guilauncher_nosettings", false);
  auto run = f.Launch(f.programDir + "\x01" + f.programDir + "\\missing.exe");
  EXPECT_EQ(run.exitCode, 0u);
}

}  // namespace
