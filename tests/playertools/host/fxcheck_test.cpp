// fxcheck: the shipped effects come out clean; broken ones give the effect loader's own
// messages; what the chain would bind, load or quietly miss is reported; shader lists are
// read as the game reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "d3dx8pure/effect_messages.h"
#include "d3dx8pure/effect_parser.h"
#include "d3dx8pure/shader_asm_messages.h"
#include "effect_check.h"
#include "list_check.h"

namespace {

using fxcheck::CheckEffect;
using fxcheck::EffectReport;

// Answers "not there" for any path, so these tests don't depend on which texture files the machine
// has. WhatTheChainBindsAndWhatItMisses passes its own lookup instead, because it needs one file
// to exist.
bool NoTextures(const std::string&) { return false; }

TEST(FxCheck, TheShippedEffectsAreClean) {
  for (const char* name : {"bloom", "greyscale", "invert", "sepia", "sharpen", "vignette"}) {
    std::string path = std::string(DATA_DIR) + "/shaders/default/" + name + ".fx";
    // Binary mode keeps the line ends as they are in the file, so the checker gets the exact
    // bytes.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EffectReport r = CheckEffect(text, path, NoTextures);
    EXPECT_TRUE(r.ok) << r.loaderError;
    // An entry is the technique's name with its pass count, so a second technique or a second pass
    // fails here too.
    EXPECT_EQ(r.techniques, std::vector<std::string>{"T0 (1 pass)"}) << name;
    // Since NoTextures finds nothing, an effect whose texname the chain reads would also be caught
    // here, as a missing file.
    EXPECT_TRUE(r.warnings.empty()) << fxcheck::FormatEffectReport(path, r);
  }
}

TEST(FxCheck, BrokenEffectsGiveTheLoadersMessages) {
  namespace em = d3dx8pure::effect_messages;
  namespace am = d3dx8pure::asm_messages;
  struct Case {
    const char* text;
    int line;
    std::string message;
  };
  const Case kCases[] = {
      {"texture t;\ntechnique T0 { pass { FrobState = 1; } }\n", 2, std::string(em::kUnknownState) + " 'FrobState'"},
      {"vector v = (1, 2;\n", 1, ""},
      {"technique T0 {\n pass P0 {\n  PixelShader = asm { ps.1.1\n mov r0, t9\n };\n }\n}\n", 4, am::kRegisterRange},
      {"technique T0 { pass { Texture[0] = <missing>; } }\n", 1, ""},
      {"string s = \"open\n", 1, em::kUnterminatedString},
  };
  for (const Case& c : kCases) {
    EffectReport r = CheckEffect(c.text, "Data Files\\shaders\\default\\bad.fx", NoTextures);
    // The same text and path go through the loader's parser, so the checker must repeat its error
    // word for word, path included.
    d3dx8pure::EffectParseResult loader = d3dx8pure::ParseEffect(c.text, "Data Files\\shaders\\default\\bad.fx");
    ASSERT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.loaderError, loader.error);
    std::string where = "Data Files\\shaders\\default\\bad.fx(" + std::to_string(c.line) + "): ";
    // rfind from position 0 is a prefix test: the first case must begin with "...bad.fx(2): " and
    // the unknown-state message, and more text may follow.
    EXPECT_EQ(r.loaderError.rfind(where + c.message, 0), 0u) << r.loaderError;
    // For a broken effect the report is the loader's line alone. The name "x" passed here must not
    // appear, as the error already carries its path.
    EXPECT_EQ(fxcheck::FormatEffectReport("x", r), r.loaderError + "\n");
  }
}

TEST(FxCheck, WhatTheChainBindsAndWhatItMisses) {
  // The numbers on the right are the line numbers that the warnings below quote, so a line added
  // or moved here changes the expected texts.
  const char* text =
      "texture thisframe;\n"                 // 1
      "texture lastshader;\n"                // 2
      "float rcpres;\n"                      // 3  wrong type: never set
      "vector sinvar;\n"                     // 4
      "dword tickcount;\n"                   // 5
      "vector HDR;\n"                        // 6
      "string texname1 = \"noise.dds\";\n"   // 7
      "texture tex1;\n"                      // 8
      "string texname2 = \"gone.dds\";\n"    // 9
      "texture tex2;\n"                      // 10
      "string texname4 = \"far.dds\";\n"     // 11 after a gap
      "texture mask;\n"                      // 12 sampled, never bound
      "technique T0 { pass P0 { Texture[0] = <thisframe>; Texture[1] = <mask>; Texture[2] = <tex1>; } }\n"
      "technique Other { pass { } pass { } }\n";
  // The lookup gets the full path, directory included. Only noise.dds exists, so tex1 loads and
  // tex2 doesn't.
  std::set<std::string> present = {"Data Files\\Textures\\noise.dds"};
  EffectReport r = CheckEffect(text, "fx.fx", [&](const std::string& p) { return present.count(p) > 0; });
  ASSERT_TRUE(r.ok) << r.loaderError;
  EXPECT_EQ(r.techniques, (std::vector<std::string>{"T0 (1 pass)", "Other (2 passes)"}));
  // Compared in order and in full, so mask must be absent although T0 samples it.
  EXPECT_EQ(r.binds, (std::vector<std::string>{"thisframe", "lastshader"}));
  // rcpres is missing from this list because it is a float; sinvar and tickcount have the types
  // the chain sets.
  EXPECT_EQ(r.frameBinds, (std::vector<std::string>{"sinvar", "tickcount"}));
  EXPECT_EQ(r.hdrBinds, (std::vector<std::string>{"HDR"}));
  EXPECT_EQ(r.textures, (std::vector<std::string>{"tex1 from Data Files\\Textures\\noise.dds"}));
  std::string report = fxcheck::FormatEffectReport("fx.fx", r);
  EXPECT_NE(report.find("fx.fx(3): warning: rcpres is a FLOAT; the chain sets it as a VECTOR, so it keeps its initial value"),
            std::string::npos) << report;
  EXPECT_NE(report.find("fx.fx(9): warning: Data Files\\Textures\\gone.dds is not there: tex2 stays unset"),
            std::string::npos) << report;
  // texname1 and texname2 are read, texname3 doesn't exist, and so the search ends before
  // texname4.
  EXPECT_NE(report.find("fx.fx(11): warning: texname4 is never read: the chain stops at texname3"), std::string::npos)
      << report;
  EXPECT_NE(report.find("fx.fx(12): warning: texture mask is used by T0 but the chain binds nothing to it"),
            std::string::npos) << report;
  // One warning for each of the four problems. The count also shows that far.dds isn't reported as
  // missing on top of being unread, and that the extra technique Other is no cause for a warning.
  EXPECT_EQ(r.warnings.size(), 4u) << report;

  // Without T0 the chain falls back; a texname whose path is too long is refused.
  EffectReport other = CheckEffect(
      "string texname1 = \"" + std::string(60, 'a') + ".dds\";\ntexture tex1;\ntechnique T1 { pass { } }\n", "o.fx",
      NoTextures);
  std::string otherReport = fxcheck::FormatEffectReport("o.fx", other);
  EXPECT_NE(otherReport.find("o.fx: warning: no technique T0: the chain selects T0 and falls back on the effect's first "
                             "valid technique"),
            std::string::npos) << otherReport;
  // Sixty letters and ".dds" make 64 characters, one over the limit even before a directory is put
  // in front.
  EXPECT_NE(otherReport.find("is longer than 63 characters: tex1 is not loaded"), std::string::npos) << otherReport;
}

TEST(FxCheck, ShaderListsAsTheGameReadsThem) {
  auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  // The length 15 is given because the string would otherwise end at its first NUL: 4 + 2 + 4 + 1
  // + 4 characters. If the literal changes, the count must change with it.
  fxcheck::ListReport r = fxcheck::CheckShaderList(bytes(std::string("a.fx\0\0b.fx\0tail", 15)));
  // The two NULs in a row enclose an empty name, which is skipped and does not end the list.
  EXPECT_EQ(r.effects, (std::vector<std::string>{"a.fx", "b.fx"}));
  // No NUL closes the last name, so it is reported apart and isn't counted as an effect.
  EXPECT_EQ(r.unfinished, "tail");
  EXPECT_TRUE(r.fatal.empty());
  fxcheck::ListReport tooLong = fxcheck::CheckShaderList(bytes(std::string("a.fx\0", 5) + std::string(256, 'x')));
  EXPECT_EQ(tooLong.fatal, "");  // 256 characters and no more: the game reads on
  tooLong = fxcheck::CheckShaderList(bytes(std::string("a.fx\0", 5) + std::string(257, 'x')));
  EXPECT_EQ(tooLong.fatal, "Shader name is greater than 256 characters long");
  EXPECT_TRUE(fxcheck::CheckShaderList({}).effects.empty());
}

}  // namespace
