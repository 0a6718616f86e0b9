// What the effect compiler makes of the language: values, enum names, declarations and the
// parameters each technique uses.
#include <gtest/gtest.h>

#include <cstring>

#include "d3dx8pure/effect_parser.h"

namespace {

using namespace d3dx8pure;

// Gives small effect texts to ParseEffect and checks the returned description field by field, with
// no Direct3D device involved. Parameters, states and shaders are looked up by index in the order
// of the text, so inserting a line into a text shifts the numbers in the checks below it. Parse is
// for texts that must compile; the error test calls ParseEffect itself.
EffectDescription Parse(const char* text) {
  EffectParseResult r = ParseEffect(text, "t.fx");
  EXPECT_TRUE(r.ok) << r.error;
  return r.effect;
}

TEST(EffectParserHost, ParametersTakeTheirInitialValues) {
  EffectDescription fx = Parse(R"(
    DWORD a = 0x10; dword b = -1; dword c = True; FLOAT f = -2.5f; float g = 3;
    Vector v = (-2, .5, 2e1); MATRIX m = ((1, 0, 0, 0), (0, 2, 0, 0), (0, 0, 3, 0), (4, 5, 6, 1));
    Texture t; STRING s = "a b.dds"; // comment
    /* block
       comment */ string e;
  )");
  ASSERT_EQ(10u, fx.parameters.size());
  EXPECT_EQ(0x10u, fx.parameters[0].dword);
  // -1 is stored as its 32-bit two's complement pattern.
  EXPECT_EQ(0xFFFFFFFFu, fx.parameters[1].dword);
  EXPECT_EQ(1u, fx.parameters[2].dword);
  EXPECT_EQ(-2.5f, fx.parameters[3].floats[0]);
  EXPECT_EQ(3.0f, fx.parameters[4].floats[0]);
  EXPECT_EQ(-2.0f, fx.parameters[5].floats[0]);
  EXPECT_EQ(20.0f, fx.parameters[5].floats[2]);
  EXPECT_EQ(0.0f, fx.parameters[5].floats[3]);
  EXPECT_EQ(ParamType::Matrix, fx.parameters[6].type);
  // Matrix values lie row by row, so row 1, column 1 is at 1 * 4 + 1 = 5, and row 3, column 1 at
  // 13, counting from 0. The inner parentheses add no values.
  EXPECT_EQ(2.0f, fx.parameters[6].floats[5]);
  EXPECT_EQ(5.0f, fx.parameters[6].floats[13]);
  EXPECT_EQ(ParamType::Texture, fx.parameters[7].type);
  EXPECT_EQ("a b.dds", fx.parameters[8].text);
  EXPECT_EQ(9, fx.FindParameter("e"));
  // Parameter names are case-sensitive, though type keywords are not.
  EXPECT_EQ(-1, fx.FindParameter("E"));
}

TEST(EffectParserHost, StateValuesResolveNamesFlagsAndColours) {
  EffectDescription fx = Parse(R"(
    texture tex0; vector col; dword flag; matrix wvp;
    technique T0 {
      pass P0 {
        colorop[0] = MODULATE2X;
        ColorArg1[1] = Texture | Complement;
        TexCoordIndex[2] = CameraSpaceNormal | 1;
        ZEnable = UseW;
        FogStart = 0.25;
        TextureFactor = (1, 0, 0.5);
        Ambient = 0x80808080;
        BorderColor[3] = <col>;
        Texture[7] = <tex0>;
        World[1] = <wvp>;
        LightEnable[0] = <flag>;
        VertexShader = XYZ | Normal | Tex2;
        VertexShaderConstant[4] = <wvp>;
        VertexShaderConstant1[8] = (1, 2);
        PixelShaderConstant[0] = (1, 2, 3, 4, 5);
      }
      pass { ZEnable = False; VertexBlend = 2Weights; }
    }
  )");
  ASSERT_EQ(1u, fx.techniques.size());
  const EffectTechnique& t = fx.techniques[0];
  ASSERT_EQ(2u, t.passes.size());
  EXPECT_EQ("P0", t.passes[0].name);
  const std::vector<StateAssignment>& s = t.passes[0].states;
  ASSERT_EQ(15u, s.size());
  EXPECT_EQ(StateKind::Stage, s[0].state->kind);
  EXPECT_EQ(1u, s[0].state->id);
  EXPECT_EQ(5u, s[0].dword);
  // Names joined by | are combined as Direct3D flags: Texture is 2 and Complement 0x10.
  EXPECT_EQ(0x12u, s[1].dword);
  EXPECT_EQ(1u, s[1].index);
  EXPECT_EQ(0x10001u, s[2].dword);
  EXPECT_EQ(2u, s[3].dword);
  float f;
  std::memcpy(&f, &s[4].dword, 4);
  EXPECT_EQ(0.25f, f);
  // The missing alpha counts as 1, which gives 0xFF, and 0.5 * 255 = 127.5 is rounded up to 0x80.
  EXPECT_EQ(0xFFFF0080u, s[5].dword);
  EXPECT_EQ(0x80808080u, s[6].dword);
  EXPECT_EQ(1, s[7].param);
  EXPECT_EQ(7u, s[8].index);
  // World matrices start at transform 256, so World[1] is 257.
  EXPECT_EQ(257u, s[9].state->id + s[9].index);
  // XYZ is 0x002, Normal 0x010 and Tex2 0x200.
  EXPECT_EQ(0x212u, s[11].dword);
  // A matrix parameter takes four registers. The counts below are rounded up to whole registers:
  // two values need one, five need two.
  EXPECT_EQ(4u, ConstantRegisterCount(s[12], fx));
  EXPECT_EQ(1u, ConstantRegisterCount(s[13], fx));
  EXPECT_EQ(std::vector<float>({1, 2, 0, 0}), s[13].floats);
  EXPECT_EQ(2u, ConstantRegisterCount(s[14], fx));
  EXPECT_EQ(std::vector<bool>({true, true, true, true}), t.usesParameter);
  EXPECT_EQ(2u, t.passes[1].states[1].dword);
}

// The comment in the vertex shader's asm block contains a closing brace, which must not end the
// block: mov oPos, v0 still belongs to it.
TEST(EffectParserHost, ShadersCarryDeclarationFunctionAndConstants) {
  EffectDescription fx = Parse(R"(
    technique T0 { pass {
      VertexShader = decl { stream 1; float v0[3]; d3dcolor v5; skip 2; ubyte v2[4]; short v8[2]; fvf Tex1; }
                     asm { vs.1.1 def c3, 1, 2, 3, 4  ; c3 from the declaration }
                       mov oPos, v0 }
      PixelShader = NULL;
    } }
    technique T1 { pass { PixelShader = asm { ps.1.4 texld r0, t0 }; VertexShader = 0x142; } }
  )");
  // Only asm blocks make a shader entry; PixelShader = NULL and the FVF number 0x142 add none.
  ASSERT_EQ(2u, fx.shaders.size());
  const EffectShader& vs = fx.shaders[0];
  EXPECT_FALSE(vs.pixel);
  // Each element token has its data type from bit 16 up and its register in the low bits: float
  // v0[3] is type 2, register 0, so 0x40020000. skip 2 becomes 0x50020000, and fvf Tex1 becomes
  // two floats in v7. The last token announces one constant register at c3, which comes from the
  // def in the asm block.
  std::vector<uint32_t> decl = {0x20000001, 0x40020000, 0x40040005, 0x50020000, 0x40050002,
                                0x40060008, 0x40010007, 0x82000003};
  // The four floats of c3 follow their token as raw bits, and then comes the end token.
  decl.resize(decl.size() + 4);
  float c[4] = {1, 2, 3, 4};
  std::memcpy(&decl[decl.size() - 4], c, 16);
  decl.push_back(0xFFFFFFFF);
  EXPECT_EQ(decl, vs.declaration);
  EXPECT_EQ(0xFFFE0101u, vs.function[0]);
  // -1 means no shader, as opposed to an index into fx.shaders.
  EXPECT_EQ(-1, fx.techniques[0].passes[0].states[1].shader);
  const EffectShader& ps = fx.shaders[1];
  EXPECT_TRUE(ps.pixel);
  EXPECT_EQ(4, ps.minor);
  EXPECT_EQ(0x142u, fx.techniques[1].passes[0].states[1].dword);
}

TEST(EffectParserHost, ErrorsGiveFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"technique T0 {\n pass {\n  VertexShader = decl { float v16[3]; } asm { vs.1.1 };\n } }",
       "t.fx(3): expected a stream declaration entry"},
      {"technique T0 { pass { VertexShader = decl { float v0[5]; } asm { vs.1.1 }; } }",
       "t.fx(1): expected a stream declaration entry"},
      {"technique T0 { pass { ZEnable = True } }", "t.fx(1): expected ';'"},
      {"technique T0 { pass { ZEnable = 99999999999; } }", "t.fx(1): expected a number"},
      {"technique T0 { pass { Texture[-1] = NULL; } }", "t.fx(1): expected a state index"},
      {"technique T0 { pass { View = (1, 2, 3); } }", "t.fx(1): expected a number"},
      {"technique T0 { pass { } }\ntechnique T0 { pass { } }", "t.fx(2): name already defined 'T0'"},
      {"technique T0 { pass\n { PixelShader = asm {\n ps.1.1\n\n tex t0\n mov r0, t0\n tex t1 } } }",
       "t.fx(7): texture instruction after an arithmetic instruction"},
      {"texture t = 1;", "t.fx(1): expected a value for the parameter type"},
      {"technique T0 { pass { FogStart = (1, 2); } }", "t.fx(1): expected a number"},
      {"matrix m = (((((((1)))))));", "t.fx(1): expected a number"},
      {"technique", "t.fx(1): expected a name"},
      {"technique T0 { pass { ZEnable = @; } }", "t.fx(1): unexpected character"},
  };
  for (const Case& c : cases) {
    EffectParseResult r = ParseEffect(c.text, "t.fx");
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(c.error, r.error) << c.text;
  }
  // An empty file name is reported as "memory".
  EXPECT_EQ("memory(1): expected a name", ParseEffect("dword ;", "").error);
}

}  // namespace
