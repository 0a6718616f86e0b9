// Assembler behaviour the platform comparison cannot show: the version limits and their
// messages, and the encodings Direct3D 8 alone has.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "d3dx8pure/shader_asm.h"
#include "d3dx8pure/shader_asm_messages.h"

namespace {

using d3dx8pure::AssembleShader;
namespace msg = d3dx8pure::asm_messages;

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

// Each source must assemble, and its tokens are compared without the leading version token and the
// trailing end token, so a row lists instruction and parameter tokens only.
TEST(ShaderAsmHost, EncodesInstructionsRegistersAndModifiers) {
  // A worked destination token: 0x831F0000 for mul_x8_sat has bit 31 set, shift 3 in bits 24-27
  // (times 2 to the power 3), saturate in bit 20 and the full write mask 0xF in bits 16-19. For
  // _d8 the shift is -3, which four bits hold as 0xD, and .rg leaves mask 3, giving 0x8D030000.
  struct Case {
    const char* source;
    std::vector<uint32_t> body;  // tokens between version and end
  } cases[] = {
      // Destination modifiers: shift in bits 24-27, saturate bit 20.
      {"ps.1.4\nmul_x8_sat r0, r1, r2", {5, 0x831F0000, 0x80E40001, 0x80E40002}},
      {"ps.1.4\nmov_d8 r0.rg, r1", {1, 0x8D030000, 0x80E40001}},
      // Source modifiers: 1-x, -_bx2, _x2, _dz.
      {"ps.1.4\nmad r0, 1-r1, -r2_bx2, r3_x2",
       {4, 0x800F0000, 0x86E40001, 0x85E40002, 0x87E40003}},
      {"ps.1.4\nphase\ntexld r0, r1_dz.xyz", {0xFFFD, 66, 0x800F0000, 0x89A40001}},
      // Co-issue bit on the second instruction only.
      {"ps.1.1\nmov r0.rgb, v0\n+mov r0.a, v1.a",
       {1, 0x80070000, 0x90E40000, 0x40000001, 0x80080000, 0x90FF0001}},
      // Relative addressing: bit 13, offset in the register number, no extra token.
      {"vs.1.1\nmov a0.x, v0.x\nmov oPos, c[a0.x + 7]",
       {1, 0xB0010000, 0x90000000, 1, 0xC00F0000, 0xA0E42007}},
      // Several instructions on one line, both comment styles.
      {"vs.1.1 mov r0, v0 mov oD1, r0 // done\n; nothing", {1, 0x800F0000, 0x90E40000, 1,
                                                           0xD00F0001, 0x80E40000}},
      {"vs_1_1\nmov oT7.xy, -v15.w", {1, 0xE0030007, 0x91FF000F}},
      // Not known to the platform assembler, so checked here.
      {"ps.1.0\ntex t0\ntexm3x3pad t1, t0\ntexm3x3pad t2, t0\ntexm3x3diff t3, t0",
       {66, 0xB00F0000, 73, 0xB00F0001, 0xB0E40000, 73, 0xB00F0002, 0xB0E40000, 75, 0xB00F0003,
        0xB0E40000}},
  };
  for (const Case& c : cases) {
    d3dx8pure::AsmOutput out = AssembleShader(c.source);
    // A failed assembly has to leave the test here: the next line steps one past begin and one
    // back from end, which needs at least two tokens.
    ASSERT_TRUE(out.ok) << c.source << ": " << out.error.message;
    std::vector<uint32_t> body(out.tokens.begin() + 1, out.tokens.end() - 1);
    EXPECT_EQ(c.body, body) << c.source;
    EXPECT_EQ(0x0000FFFFu, out.tokens.back());
  }
}

// A def in a vertex shader leaves the token stream and arrives in declConstants, in the form a
// Direct3D 8 vertex declaration uses for constants.
TEST(ShaderAsmHost, VertexDefBecomesDeclarationConstants) {
  // The four literals are spelled differently on purpose: an exponent, a negative integer, a
  // fraction with no leading digit and an f suffix, and a bare zero.
  d3dx8pure::AsmOutput out = AssembleShader("vs.1.1\ndef c5, 1.5e1, -2, .5f, 0\nmov oPos, c5");
  ASSERT_TRUE(out.ok) << out.error.message;
  ASSERT_EQ(5u, out.declConstants.size());
  // The header packs 4 into the top three bits, a count of one constant from bit 25 and register 5
  // into the low bits, 0x82000005 in all. The four float values follow it, hence five entries.
  EXPECT_EQ((4u << 29) | (1u << 25) | 5u, out.declConstants[0]);
  float f[4];
  std::memcpy(f, &out.declConstants[1], 16);
  EXPECT_EQ(15.0f, f[0]);
  EXPECT_EQ(-2.0f, f[1]);
  EXPECT_EQ(0.5f, f[2]);
  // Version, mov, oPos, c5 and end are all that remains; the def itself adds no token here.
  EXPECT_EQ(std::vector<uint32_t>({0xFFFE0101, 1, 0xC00F0000, 0xA0E40005, 0xFFFF}), out.tokens);
}

TEST(ShaderAsmHost, VersionLimitsAreCheckedWithTheirLine) {
  struct Case {
    std::string source;
    int line;
    std::string message;
  } cases[] = {
      {"", 1, msg::kExpectedVersion},
      {"\n\nps.2.0", 3, msg::kExpectedVersion},
      {"vs.1.1\n" + Repeat("m4x4 r0, v0, c0\n", 32) + "mov r0, v0\n", 34, msg::kTooManySlots},
      {"ps.1.1\n" + Repeat("mov r0, v0\n", 9), 10, msg::kTooManyArithmetic},
      {"ps.1.1\n" + Repeat("mov r0.rgb, v0\n+mov r0.a, v0\n", 8), 18, ""},  // pairs count once
      {"ps.1.1\ntex t0\ntex t1\ntex t2\ntex t3\ntex t4", 6, msg::kTooManyTexture},
      {"ps.1.1\ntex t4", 2, msg::kRegisterRange},
      {"ps.1.4\n" + Repeat("texld r0, t0\n", 7), 8, msg::kTooManyTexture},
      {"ps.1.4\nmov r0, v0\ntexld r1, t0", 3, msg::kTextureAfterArithmetic},
      {"ps.1.4\nmov r0, v0\nphase\ntexld r1, t0", 0, ""},  // a phase starts a new block
      {"ps.1.4\ntexld r0, r1", 2, msg::kBadSource},        // temporaries only after phase
      {"ps.1.1\n" + Repeat("mov r0, v0\n", 8) + "nop\n", 0, ""},  // nop takes no slot
      {"ps.1.1\nmov r0, v0\nnop\n+mov r0.a, v0", 4, msg::kBadCoissue},
      {"ps.1.4\nmov r0, t0", 2, msg::kBadSource},  // only bem reads coordinates itself
      {"ps.1.4\nbem r0.rg, t0, t1", 0, ""},
      {"ps.1.3\nphase", 2, std::string(msg::kNotInVersion) + " 'phase'"},
      {"ps.1.1\nmov r2, v0", 2, msg::kRegisterRange},
      {"ps.1.4\nmov r5, c7", 0, ""},
      {"ps.1.4\nmov r0, c8", 2, msg::kRegisterRange},
      {"ps.1.1\nmov r0.xy, v0", 2, msg::kBadWriteMask},
      {"vs.1.1\nmov r0.yx, v0", 2, msg::kBadWriteMask},
      {"ps.1.1\nmov r0, v0.xy", 2, msg::kBadSwizzle},
      {"vs.1.1\nmov r0, v0_bx2", 2, std::string(msg::kBadModifier)},
      {"ps.1.1\nmov_x8 r0, v0", 2, std::string(msg::kBadModifier) + " '_x8'"},
      {"ps.1.1\nmov r0, v0_x2", 2, std::string(msg::kBadModifier) + " '_x2'"},
      {"ps.1.1\nmov r0, v0\n+mov r0, v1", 3, msg::kBadCoissue},
      {"vs.1.1\nmov r0, v0\n+mov r1, v1", 3, msg::kBadCoissue},
      {"vs.1.1\nmov a0.y, v0", 2, msg::kBadDestination},
      {"vs.1.1\nadd a0.x, v0, v1", 2, msg::kBadDestination},
      {"vs.1.1\nmov r0, c[a0.y]", 2, msg::kBadRelative},
      {"vs.1.1\nmov r0, c96", 2, msg::kRegisterRange},
      {"vs.1.1\nmov r0, oPos", 2, msg::kBadSource},
      {"vs.1.1\ntex t0", 2, std::string(msg::kNotInVersion) + " 'tex'"},
      {"vs.1.1\nmov r0 v0", 2, msg::kExpectedComma},
      {"vs.1.1\ndef c0, 1, 2, 3", 2, msg::kExpectedComma},
      {"vs.1.1\nmov r0, v0\n$", 3, msg::kUnexpected},
  };
  for (const Case& c : cases) {
    d3dx8pure::AsmOutput out = AssembleShader(c.source);
    // Sources at or just under a limit end here, so a limit set one too low shows up as well as
    // one set too high.
    if (c.message.empty()) {
      EXPECT_TRUE(out.ok) << c.source << ": " << out.error.message;
      continue;
    }
    EXPECT_FALSE(out.ok) << c.source;
    EXPECT_EQ(c.line, out.error.line) << c.source;
    EXPECT_EQ(c.message, out.error.message) << c.source;
  }
}

TEST(ShaderAsmHost, EmbeddedShadersCountLinesFromTheirOwnStart) {
  // The second argument is the line number of the text's first line. The text starts with a
  // newline, so that empty line is 40, ps.1.1 is 41 and the bad register is on 42.
  d3dx8pure::AsmOutput out = AssembleShader("\n  ps.1.1\n  mov r0, q1\n", 40);
  EXPECT_FALSE(out.ok);
  EXPECT_EQ("line 42: unknown register 'q1'", d3dx8pure::FormatAsmError(out.error));
}

}  // namespace
