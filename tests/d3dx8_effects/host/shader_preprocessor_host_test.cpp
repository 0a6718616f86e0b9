// The preprocessor before the assembler: what shader files of the time use (shared
// register names, headers, conditionals), where its errors point, and its limits.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "d3dx8pure/shader_asm.h"
#include "d3dx8pure/shader_asm_messages.h"
#include "d3dx8pure/shader_preprocessor.h"

namespace {

using d3dx8pure::PreprocessShader;
namespace msg = d3dx8pure::asm_messages;

// Files by name, for #include.
d3dx8pure::IncludeReader Files(std::map<std::string, std::string> files) {
  // The map is captured by copy because the reader is used after Files has returned. A name that
  // is not in the map gives false, which the preprocessor reports as an include that was not
  // found. The resolved name is what later appears as the file in error positions.
  return [files](const std::string& name, const std::string&, std::string& resolved, std::string& text) {
    auto f = files.find(name);
    if (f == files.end()) return false;
    resolved = name;
    text = f->second;
    return true;
  };
}

// Runs both stages and returns the tokens. The checks are EXPECT, so a failure is recorded and the
// caller still gets whatever was produced. The assembler counts lines in the preprocessed text,
// and Where turns such a line back into a position in the source.
std::vector<uint32_t> Tokens(const std::string& source, const d3dx8pure::IncludeReader& files = nullptr) {
  d3dx8pure::PreprocessedShader pre = PreprocessShader(source, files);
  EXPECT_TRUE(pre.ok) << pre.error;
  d3dx8pure::AsmOutput out = d3dx8pure::AssembleShader(pre.text);
  EXPECT_TRUE(out.ok) << pre.Where(out.error.line) << ": " << out.error.message;
  return out.tokens;
}

// Expansion is judged by the tokens rather than the text, so spacing and the number of lines may
// differ from the plain shader as long as the assembler reads the same program.
TEST(ShaderPreprocessor, GivesTheAssemblerWhatTheMacrosSpellOut) {
  const std::string plain =
      "vs.1.1\nm4x4 oPos, v0, c4\ndp3 r0, v3, c[a0.x + 9]\nmov oD0, r0.xyzw\nmov oT0, v7\n";
  struct Case {
    const char* name;
    std::string source;
  };
  // In the function macro case LIGHT(ADD(2, 3), 4) spells out c[a0.x + 2 + 3 + 4], which must
  // encode like the plain c[a0.x + 9]. In the conditional case the skipped branches hold an
  // #error, a second version line and nops, so taking a wrong branch changes the result.
  const Case cases[] = {
      {"object macros and a comment that names one",
       "#define WORLDVIEWPROJ 4\n#define NORMAL v3 ; the normal\nvs.1.1\n"
       "m4x4 oPos, v0, c[WORLDVIEWPROJ]\ndp3 r0, NORMAL, c[a0.x + 9] ; NORMAL is not expanded here\n"
       "mov oD0, r0.xyzw\nmov oT0, v7\n"},
      {"function macros, nested calls and continued lines",
       "#define LIGHT(base, n) c[a0.x + base + n]\n#define ADD(a, b) a + b\n#define TRANSFORM(dst) \\\n"
       "  m4x4 dst, v0, c4\nvs.1.1\nTRANSFORM(oPos)\ndp3 r0, v3, LIGHT(ADD(2, 3), 4)\nmov oD0, r0.xyzw\n"
       "mov oT0, v7\n"},
      {"conditionals", "#define LEVEL 2\n#if LEVEL >= 2 && defined(LEVEL)\nvs.1.1\n#elif LEVEL\nps.1.1\n#else\n"
                       "#error unreachable\n#endif\n#ifndef MISSING\nm4x4 oPos, v0, c4\n#endif\n#ifdef MISSING\n"
                       "nop\n#if 1\nnop\n#endif\n#else\ndp3 r0, v3, c[a0.x + 9]\n#endif\n"
                       "mov oD0, r0.xyzw\n#undef LEVEL\n#if !defined LEVEL\nmov oT0, v7\n#endif\n"},
      {"an include and its own include", "#include \"consts.h\"\nvs.1.1\nm4x4 oPos, v0, c[CV_WVP]\n"
                                         "dp3 r0, v3, c[a0.x + CV_LIGHT]\nmov oD0, r0.xyzw\nmov oT0, v7\n"},
  };
  // One header is named in quotes and the other in angle brackets; both are looked up through this
  // same reader.
  auto files = Files({{"consts.h", "#define CV_WVP 4\n#include <more.h>\n"}, {"more.h", "#define CV_LIGHT 9\n"}});
  const std::vector<uint32_t> want = Tokens(plain);
  for (const Case& c : cases) {
    EXPECT_EQ(Tokens(c.source, files), want) << c.name;
  }
}

TEST(ShaderPreprocessor, ErrorsNameTheFileAndLine) {
  // The error in bad.h sits on its third line, after two empty ones. The file loop.h includes
  // itself, so only the depth limit ends it.
  auto files = Files({{"bad.h", "\n\nmov r0, q1\n"}, {"loop.h", "#include \"loop.h\"\n"}});
  // The assembler's errors point into the file they came from.
  d3dx8pure::PreprocessedShader pre = PreprocessShader("vs.1.1\n#define X 1\n\nmov r0, r9x\n", files);
  ASSERT_TRUE(pre.ok);
  d3dx8pure::AsmOutput out = d3dx8pure::AssembleShader(pre.text);
  ASSERT_FALSE(out.ok);
  EXPECT_EQ(pre.Where(out.error.line), "line 4");
  pre = PreprocessShader("ps.1.1\n/* two\nlines */ #include \"bad.h\"\n", files);
  ASSERT_TRUE(pre.ok) << pre.error;
  out = d3dx8pure::AssembleShader(pre.text);
  ASSERT_FALSE(out.ok);
  EXPECT_EQ(pre.Where(out.error.line), "bad.h line 3");

  struct Case {
    std::string source;
    std::string file;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"vs.1.1\n#foo\n", "", 2, std::string(msg::kUnknownDirective) + " '#foo'"},
      {"#if 1\nvs.1.1\n", "", 2, msg::kUnterminatedConditional},
      {"#endif\n", "", 1, msg::kUnbalancedConditional},
      {"#if 1\n#else\n#else\n#endif\n", "", 3, msg::kUnbalancedConditional},
      {"#if (1\n#endif\n", "", 1, msg::kBadCondition},
      {"#if 1 / 0\n#endif\n", "", 1, msg::kBadCondition},
      {"#define\n", "", 1, msg::kBadDefine},
      {"#define F(a, b) a\nF(1)\n", "", 2, msg::kBadMacroCall},
      {"#include nothing\n", "", 1, msg::kBadInclude},
      {"\n#include \"none.h\"\n", "", 2, std::string(msg::kIncludeNotFound) + " 'none.h'"},
      {"#include \"loop.h\"\n", "loop.h", 1, msg::kIncludeTooDeep},
      {"#error stop here\n", "", 1, std::string(msg::kErrorDirective) + " stop here"},
      {"#define A xxxxxxxxxx xxxxxxxxxx xxxxxxxxxx xxxxxxxxxx xxxxxxxxxx\n#define B A A A A A A A A A A\n"
       "#define C B B B B B B B B B B\n#define D C C C C C C C C C C\n#define E D D D D D D D D D D\n"
       "#define F E E E E E E E E E E\n#define G F F F F F F F F F F\n#define H G G\nvs.1.1\nH\n",
       "", 10, msg::kTooLarge},
  };
  for (const Case& c : cases) {
    pre = PreprocessShader(c.source, files);
    EXPECT_FALSE(pre.ok) << c.source;
    EXPECT_EQ(pre.error, c.message) << c.source;
    // An empty file name stands for the source text itself; the include chain that goes too deep
    // is reported inside loop.h.
    EXPECT_EQ(pre.errorAt.file, c.file) << c.source;
    EXPECT_EQ(pre.errorAt.line, c.line) << c.source;
  }
}

}  // namespace
