// Which file names a script may use and where they lead; the line rule of file reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vm/functions/file_names.h"
#include "vm/functions/script_files.h"

namespace {

TEST(ScriptFileNames, OnlyPlainNamesInsideTheScriptFolder) {
  struct Case {
    std::string name;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"abcde", true},
      {"notes.txt", true},
      {"Save_01.dat", true},
      {".hidden", true},
      {std::string(61, 'a'), true},
      {"|other", true},
      {"abcd", false},                // too short
      {std::string(62, 'a'), false},  // too long
      {"|abcd", false},
      {"", false},
      {"a b c d", false},
      {"..\\..\\boot.ini", false},
      {"sub\\file.txt", false},
      {"sub/file.txt", false},
      {"C:file.txt", false},
      {"\\file.txt", false},
      {"a..txt", false},  // no ".." run, even inside a name
      {".....", false},
      {"name\xe9s.txt", false},
      {"||pipe", false},
      {"NUL.txt", false},  // the system's devices answer under these names in any folder
      {"con.log", false},
      {"COM1.txt", false},
      {"lpt9.dat", false},
      {"CONSOLE.txt", true},
      {"COMA.txt", true},
      {"|NUL.x", true},  // a pipe name is not a path of the folder
  };
  for (const Case& c : cases) EXPECT_EQ(script_files::IsValidName(c.name), c.valid) << c.name;
}

TEST(ScriptFileNames, PathsOfFilesAndPipes) {
  EXPECT_EQ(script_files::PathOf("notes.txt"), "Data Files\\Skrel\\notes.txt");
  EXPECT_EQ(script_files::PathOf("|other"), "\\\\.\\pipe\\Skrelother");
  EXPECT_EQ(script_files::PathOf("bad"), "");
  EXPECT_EQ(script_files::PathOf("..\\..\\x.txt"), "");
  EXPECT_EQ(std::string(script_files::kProxyLinkName), "|Vyrpipe");
}

class Bytes : public BYTESOURCE {
 public:
  explicit Bytes(std::string s) : s_(std::move(s)) {}
  bool Next(char& c) override {
    if (at_ >= s_.size()) return false;
    c = s_[at_++];
    return true;
  }
  size_t at_ = 0;

 private:
  std::string s_;
};

TEST(ReadLine, LinesTextsAndLimits) {
  struct Case {
    std::string bytes;
    int32_t limit;
    int32_t used;
    std::string text;
    size_t consumed;
  };
  const std::vector<Case> cases = {
      {std::string("abc\0def", 7), 100, 4, "abc", 4},  // text mode keeps the zero and stops
      {"abc\ndef", 100, 8, "abc\ndef", 7},            // text mode reads through line ends
      {"abc\r\ndef", -100, 5, "abc", 5},              // line mode: the line end is zeros
      {"abc\ndef", -100, 4, "abc", 4},
      {"abc", -100, 4, "abc", 3},        // no byte came: a zero is stored there
      {"", 100, 1, "", 0},
      {"abcdefgh", 4, 4, "abc", 3},      // the limit holds the zero too
      {"abcdefgh", -4, 4, "abc", 3},
      {"abc", 0, 0, "", 0},
  };
  for (const Case& c : cases) {
    Bytes source(c.bytes);
    char buffer[128];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(ReadLineFrom(source, buffer, c.limit), c.used) << c.bytes;
    if (c.limit != 0) {
      EXPECT_EQ(std::string(buffer), c.text) << c.bytes;
    }
    EXPECT_EQ(source.at_, c.consumed) << c.bytes;
  }
}

}  // namespace
