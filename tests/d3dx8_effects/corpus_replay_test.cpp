// Replays the fuzzing corpus through the Windows build of the assembler and effect compiler:
// every input gives a stream or a message, none crashes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "d3dx8pure/effect_parser.h"
#include "d3dx8pure/shader_asm.h"
#include "test_support/files.h"

namespace {

// Collects the plain files of one corpus folder and feeds each one's bytes to the assembler or the
// effect parser, checking the form of the result and not its content. A missing folder gives an
// empty list, which the tests reject, so a run over nothing cannot pass.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> out;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(dir + "\\" + fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return out;
}

std::string Text(const std::string& path) {
  dvtest::Bytes b;
  EXPECT_TRUE(dvtest::ReadBytes(path, b)) << path;
  return std::string(b.begin(), b.end());
}

TEST(CorpusReplay, AssemblerCorpus) {
  std::vector<std::string> files = FilesIn(std::string(DV_CORPUS_DIR) + "\\asm");
  ASSERT_FALSE(files.empty());
  for (const std::string& f : files) {
    d3dx8pure::AsmOutput out = d3dx8pure::AssembleShader(Text(f));
    if (out.ok) {
      // ASSERT leaves the test before back() on the next line could read an empty vector.
      ASSERT_GE(out.tokens.size(), 2u) << f;
      EXPECT_EQ(0x0000FFFFu, out.tokens.back()) << f;
    } else {
      EXPECT_GE(out.error.line, 1) << f;
    }
  }
}

TEST(CorpusReplay, EffectCorpus) {
  std::vector<std::string> files = FilesIn(std::string(DV_CORPUS_DIR) + "\\effect");
  ASSERT_FALSE(files.empty());
  for (const std::string& f : files) {
    d3dx8pure::EffectParseResult r = d3dx8pure::ParseEffect(Text(f), "c.fx");
    if (!r.ok) {
      // rfind from position 0 can match only at the start, so this is a prefix test on the file
      // name given to ParseEffect.
      EXPECT_EQ(0u, r.error.rfind("c.fx(", 0)) << f << ": " << r.error;
    }
  }
}

}  // namespace
