// The effect compiler's writer and checker (pure; a stub assembler stands in for the platform's).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fx2_check.h"
#include "fx2_compile.h"
#include "stub_assembler.h"

namespace {

// Checks the compiled effect format byte by byte, without a device. kEffect mixes parameters,
// states, shaders and literal constants so that one compile reaches many parts of the writer.
// Tests compile it through the stub assembler, find places in the output with Word and FindShader,
// and either compare the words there or spoil them with SetWord and expect CheckEffect to object.
// CheckEffect returns an empty string for acceptable data and a reason otherwise.
const char* kEffect = R"(
matrix wvp = (1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1);
vector tint = (1, 0.5, 0, 1);
texture tex;
dword fog = 0xff102030;
float start = 10.5;
string label = "label";
technique T0 {
  pass P0 {
    FogColor = <fog>; FogStart = <start>; FogEnd = 2.5; Texture[0] = <tex>; MinFilter[0] = Point;
    View = <wvp>; LightDiffuse[1] = (1, 0, 0, 1); LightEnable[1] = True; MaterialPower = 3;
    VertexShader = asm { vs_1_1 };
    VertexShaderConstant4[0] = <wvp>;
    PixelShader = asm { ps_1_1 };
    PixelShaderConstant[0] = <tint>;
    PixelShaderConstant[1] = (0, 0, 0.25, 0);
  }
  pass { VertexShader = XYZ | Diffuse; PixelShader = NULL; Texture[0] = NULL; }
}
technique T1 { pass P0 { ZEnable = False; } }
)";

std::vector<uint8_t> Compile(const char* text) {
  fx2::CompileResult r = fx2::CompileEffect(text, "t.fx", StubAssemble);
  EXPECT_TRUE(r.ok) << r.error;
  return r.bytes;
}

// The offset is in bytes and is not checked against the size, so callers must keep at + 4 within
// the data. Copying avoids alignment and aliasing trouble.
uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
void SetWord(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// The index of the first shader version token in the output (the first shader's code).
size_t FindShader(const std::vector<uint8_t>& b, uint32_t version) {
  // Starts after the two header words and moves a word at a time. Since no match can lie below
  // byte 8, the 0 returned at the end can only mean not found.
  for (size_t at = 8; at + 4 <= b.size(); at += 4)
    if (Word(b, at) == version) return at;
  return 0;
}

TEST(Fx2Writer, ItsOutputPassesTheReadersWalkAndEveryTruncationFails) {
  std::vector<uint8_t> bytes = Compile(kEffect);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(Word(bytes, 0), 0xFEFF0901u);
  EXPECT_EQ(fx2::CheckEffect(bytes.data(), bytes.size()), "");
  // Covers the empty input as well, and stops one byte short of the full size, which must pass.
  for (size_t n = 0; n < bytes.size(); ++n) EXPECT_NE(fx2::CheckEffect(bytes.data(), n), "") << n;
  // Counts of the body: six parameters, two techniques, objects 0 .. 6 (texture, string, the
  // texture reference, two shaders, and the reserved 0).
  size_t body = 8 + Word(bytes, 4);
  // The second header word counts from byte 8, so the body starts at 8 plus its value. Parameter
  // count, technique count and object count are at 0, 4 and 12 from there.
  EXPECT_EQ(Word(bytes, body), 6u);
  EXPECT_EQ(Word(bytes, body + 4), 2u);
  EXPECT_EQ(Word(bytes, body + 12), 6u);
}

TEST(Fx2Writer, ShaderConstantsBecomeTheShadersConstantTableAndDefs) {
  std::vector<uint8_t> bytes = Compile(kEffect);
  // These are the tokens StubAssemble makes: vs_1_1 gives 0xFFFE << 16 | 1 << 8 | 1, which is
  // 0xFFFE0101.
  size_t vs = FindShader(bytes, 0xFFFE0101), ps = FindShader(bytes, 0xFFFF0101);
  ASSERT_NE(vs, 0u);
  ASSERT_NE(ps, 0u);
  // Right after the version: the CTAB comment.
  uint32_t comment = Word(bytes, vs + 4);
  EXPECT_EQ(comment & 0xFFFF, 0xFFFEu);
  EXPECT_EQ(Word(bytes, vs + 8), 0x42415443u);
  // Skips the version, the comment token and the CTAB tag, 12 bytes in all. Offsets stored inside
  // the table count from this point.
  const uint8_t* ctab = bytes.data() + vs + 12;
  uint32_t count, infos;
  std::memcpy(&count, ctab + 12, 4);
  std::memcpy(&infos, ctab + 16, 4);
  ASSERT_EQ(count, 1u);
  uint32_t nameAt, typeAt;
  // In a constant's entry the name offset is at 0, the register set at 4, the first register at 6,
  // the register count at 8 and the type offset at 12.
  std::memcpy(&nameAt, ctab + infos, 4);
  std::memcpy(&typeAt, ctab + infos + 12, 4);
  EXPECT_STREQ(reinterpret_cast<const char*>(ctab + nameAt), "wvp");
  uint16_t set, index, registers, klass;
  std::memcpy(&set, ctab + infos + 4, 2);
  std::memcpy(&index, ctab + infos + 6, 2);
  std::memcpy(&registers, ctab + infos + 8, 2);
  std::memcpy(&klass, ctab + typeAt, 2);
  EXPECT_EQ(set, 2);        // float registers
  EXPECT_EQ(index, 0);
  EXPECT_EQ(registers, 4);
  EXPECT_EQ(klass, 3);      // columns: register i holds column i

  // The pixel shader: its table, then c1 as a def, then the end.
  uint32_t psComment = Word(bytes, ps + 4);
  // The comment token's upper half is the length in words that follow it. With a length of 20, the
  // next instruction is 21 words after the token.
  size_t afterComment = ps + 4 + 4 * (1 + (psComment >> 16));
  EXPECT_EQ(Word(bytes, afterComment), 0x51u);
  EXPECT_EQ(Word(bytes, afterComment + 4), 0xA00F0001u);
  float z;
  // The def is an opcode, a destination and four floats, so z is at 8 + 2 * 4 = 16 and the end
  // token at 24.
  std::memcpy(&z, bytes.data() + afterComment + 16, 4);
  EXPECT_EQ(z, 0.25f);
  EXPECT_EQ(Word(bytes, afterComment + 24), 0x0000FFFFu);
}

TEST(Fx2Check, FaultsTheReaderWouldTripOverAreFound) {
  const std::vector<uint8_t> good = Compile(kEffect);
  const size_t body = 8 + Word(good, 4);
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to this plain function pointer; the body offset
    // has to be passed in.
    void (*spoil)(std::vector<uint8_t>&, size_t body);
  };
  const Case cases[] = {
      {"tag", [](std::vector<uint8_t>& b, size_t) { SetWord(b, 0, 0xFEFF0A01); }},
      {"body offset", [](std::vector<uint8_t>& b, size_t) { SetWord(b, 4, 0x7FFFFFF0); }},
      {"no objects", [](std::vector<uint8_t>& b, size_t at) { SetWord(b, at + 12, 0); }},
      {"objects short", [](std::vector<uint8_t>& b, size_t at) { SetWord(b, at + 12, 2); }},
      {"parameter count", [](std::vector<uint8_t>& b, size_t at) { SetWord(b, at, 0x10000000); }},
      {"typedef offset", [](std::vector<uint8_t>& b, size_t at) { SetWord(b, at + 16, 0xFFFFFFF0); }},
      {"value offset", [](std::vector<uint8_t>& b, size_t at) { SetWord(b, at + 20, uint32_t(b.size())); }},
  };
  for (const Case& c : cases) {
    // Starts each case from a fresh copy, so that one fault cannot hide behind another.
    std::vector<uint8_t> bad = good;
    c.spoil(bad, body);
    EXPECT_NE(fx2::CheckEffect(bad.data(), bad.size()), "") << c.what;
  }
  // A state operation past the reader's table, and a name whose size runs out of the data.
  std::vector<uint8_t> bad = Compile("technique T { pass P { ZEnable = False; } }");
  // This effect has no parameters, so the technique follows the four counts directly: 16 + 12 + 12
  // is 40 bytes from the body to the first state.
  size_t at = 8 + Word(bad, 4) + 16 + 12 + 12;  // counts, technique, pass: the first state
  ASSERT_EQ(Word(bad, at), 0u);                  // ZEnable is operation 0
  SetWord(bad, at, 0xB3);
  EXPECT_EQ(fx2::CheckEffect(bad.data(), bad.size()), "unknown state operation");
  // Puts the valid operation back, otherwise the check would stop there and never show the name
  // fault.
  SetWord(bad, at, 0);
  uint32_t nameAt = Word(bad, 8 + Word(bad, 4) + 16);
  // The name offset also counts from byte 8 and leads to a size word in front of the characters;
  // that size is what gets spoiled.
  SetWord(bad, 8 + nameAt, 0x7FFFFFFF);
  EXPECT_EQ(fx2::CheckEffect(bad.data(), bad.size()), "name beyond the data");
}

TEST(Fx2Check, AShadersConstantTableMustStayInsideItsComment) {
  std::vector<uint8_t> bytes = Compile(kEffect);
  size_t vs = FindShader(bytes, 0xFFFE0101);
  ASSERT_NE(vs, 0u);
  const size_t ctab = vs + 12;
  uint32_t infos = Word(bytes, ctab + 16);
  // A comment's 16-bit length allows at most 65535 * 4 = 262140 bytes, so this offset lies outside
  // any table.
  SetWord(bytes, ctab + infos, 0x00FFFFFF);  // the constant's name offset
  EXPECT_EQ(fx2::CheckEffect(bytes.data(), bytes.size()), "constant name");
}

TEST(Fx2Check, TheNamedSeedsOfTheFuzzCorpusStillHoldTheirParts) {
  auto read = [](const char* name) {
    // Binary mode keeps line endings and compiled bytes as stored. A file that cannot be opened
    // gives an empty vector, which the assertions below catch.
    std::ifstream in(std::string(FX2_CORPUS_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::vector<uint8_t> compiled = read("seed_compiled.fxo"), text = read("seed_effect_text.fx");
  ASSERT_FALSE(compiled.empty());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(fx2::CheckEffect(compiled.data(), compiled.size()), "");
  std::string source(text.begin(), text.end());
  // Demands identical bytes, so a deliberate change to the writer's output also needs a new
  // compiled seed.
  EXPECT_EQ(Compile(source.c_str()), compiled);
}

}  // namespace
