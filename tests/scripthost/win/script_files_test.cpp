// The scripts' files and pipes on Windows: the folder they live in, the handle cache, the
// write-then-cut rule, and a script's own pipes served by this test.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "test_support/files.h"
#include "test_support/paths.h"
#include "win/script_file_system.h"

namespace {

// Runs each test in a fresh folder, as the extender runs in the game's folder.
class ScriptFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char here[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, here);
    previous_ = here;
    folder_ = dvtest::FreshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    SetCurrentDirectoryA(folder_.c_str());
  }
  void TearDown() override { SetCurrentDirectoryA(previous_.c_str()); }
  std::string Contents(const std::string& relative) {
    dvtest::Bytes bytes;
    if (!dvtest::ReadBytes(folder_ + "\\" + relative, bytes)) return "<missing>";
    return std::string(bytes.begin(), bytes.end());
  }
  std::string folder_, previous_;
};

TEST_F(ScriptFilesTest, FilesLiveInTheScriptFolderAndEndAfterTheLastWrite) {
  WINFILESYS files;
  EXPECT_EQ(files.Write("notes.txt", "0123456789", 10), 10u);
  EXPECT_EQ(Contents("Data Files\\Skrel\\notes.txt"), "0123456789");
  ASSERT_TRUE(files.Seek("notes.txt", 0));
  EXPECT_EQ(files.Write("notes.txt", "abc", 4), 4u);
  EXPECT_EQ(Contents("Data Files\\Skrel\\notes.txt"), std::string("abc\0", 4));
  // The cached handle keeps its file pointer between calls.
  EXPECT_EQ(files.Write("notes.txt", "de", 2), 2u);
  ASSERT_TRUE(files.Seek("notes.txt", 0));
  char line[16];
  EXPECT_EQ(files.ReadLine("notes.txt", line, sizeof(line)), 4);
  EXPECT_STREQ(line, "abc");
  EXPECT_EQ(files.Read("notes.txt", line, sizeof(line)), 2u);
  EXPECT_EQ(std::string(line, 2), "de");

  // An existing file is opened as it is.
  dvtest::WriteText(folder_ + "\\Data Files\\Skrel\\given.txt", "kept\r\nline two\r\n");
  EXPECT_EQ(files.ReadLine("given.txt", line, -static_cast<int32_t>(sizeof(line))), 6);
  EXPECT_STREQ(line, "kept");
}

TEST_F(ScriptFilesTest, InvalidNamesOpenNothingAnywhere) {
  WINFILESYS files;
  char buffer[8];
  for (const char* name : {"..\\..\\escape.txt", "C:\\escape.txt", "\\escape.txt", "a..b.txt", "NUL.txt", "abc"}) {
    EXPECT_EQ(files.Write(name, "x", 1), 0u) << name;
    EXPECT_EQ(files.Read(name, buffer, 1), 0u) << name;
    EXPECT_EQ(files.ReadLine(name, buffer, 8), -1) << name;
    EXPECT_FALSE(files.Seek(name, 0)) << name;
  }
  EXPECT_FALSE(dvtest::FileExists(folder_ + "\\escape.txt"));
  EXPECT_FALSE(dvtest::FileExists(folder_ + "\\Data Files\\Skrel"));  // nothing valid was opened
}

TEST_F(ScriptFilesTest, AScriptsPipeIsOpenedWhenItsServerIsThere) {
  WINFILESYS files;
  EXPECT_EQ(files.Write("|tester", "early", 5), 0u);  // no server yet: retried at the next use
  HANDLE server = CreateNamedPipeA("\\\\.\\pipe\\Skreltester", PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE,
                                   1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  EXPECT_EQ(files.Write("|tester", "ping", 5), 5u);
  char got[8] = {};
  DWORD n = 0;
  ASSERT_TRUE(ReadFile(server, got, 5, &n, nullptr));
  EXPECT_EQ(std::string(got, n), std::string("ping\0", 5));
  ASSERT_TRUE(WriteFile(server, "pong\0tail", 9, &n, nullptr));
  char line[16];
  EXPECT_EQ(files.ReadLine("|tester", line, sizeof(line)), 5);
  EXPECT_STREQ(line, "pong");
  EXPECT_FALSE(files.Seek("|tester", 0));
  CloseHandle(server);
}

}  // namespace
