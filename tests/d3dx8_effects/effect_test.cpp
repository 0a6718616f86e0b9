// Effects on a real Direct3D 8 device: passes drawn and read back, state saved and restored,
// parameters and their errors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "d3dx8.h"
#include "test_device.h"
#include "test_support/files.h"
#include "test_support/paths.h"

namespace {

// Compiles effect text on a test device, runs its passes and judges the outcome by pixels, device
// getters or error strings. A test calls Create to fill an EffectHolder, sets parameters, then
// goes through Begin, Pass, draw and End in that order. The holder owns one effect reference and
// releases it when it goes out of scope, which is before the fixture's dev_ is destroyed.
struct EffectHolder {
  LPD3DXEFFECT effect = nullptr;
  std::string errors;
  ~EffectHolder() {
    if (effect) effect->Release();
  }
  ID3DXEffect* operator->() const { return effect; }
};

void Create(IDirect3DDevice8* device, const std::string& text, EffectHolder& out) {
  LPD3DXBUFFER errors = nullptr;
  D3DXCreateEffect(device, text.data(), UINT(text.size()), &out.effect, &errors);
  if (errors) {
    out.errors = static_cast<const char*>(errors->GetBufferPointer());
    errors->Release();
  }
}

class EffectTest : public ::testing::Test {
 protected:
  // With lighting, depth test and culling off, a drawn pixel depends on the pass and not on
  // normals, depth or winding. A failed ASSERT in SetUp also keeps the test body from running
  // without a device.
  void SetUp() override {
    ASSERT_TRUE(dev_.ok());
    d()->SetRenderState(D3DRS_LIGHTING, FALSE);
    d()->SetRenderState(D3DRS_ZENABLE, FALSE);
    d()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }
  IDirect3DDevice8* d() { return dev_.device(); }
  dvtest::TestDevice dev_;
};

// Stage 0 selects the texture factor for both colour and alpha, so vertex colour plays no part and
// the output is the value of the parameter colour.
const char* kFixedFunction = R"(
DWORD colour = 0xFF00FF00;
technique T0 {
  pass P0 {
    ColorOp[0] = SelectArg1;
    ColorArg1[0] = TFactor;
    AlphaOp[0] = SelectArg1;
    AlphaArg1[0] = TFactor;
    TextureFactor = <colour>;
    AlphaBlendEnable = False;
  }
}
)";

TEST_F(EffectTest, FixedFunctionPassDrawsItsStates) {
  EffectHolder fx;
  Create(d(), kFixedFunction, fx);
  ASSERT_NE(nullptr, fx.effect) << fx.errors;
  UINT passes = 0;
  ASSERT_EQ(D3D_OK, fx->Begin(&passes, 0));
  EXPECT_EQ(1u, passes);
  dev_.Clear(0xFF000000);
  ASSERT_EQ(D3D_OK, fx->Pass(0));
  // The quad is red and the pass asks for green, so a green pixel can only come from the pass's
  // states. Pixel values are compared without alpha: 0xFF00FF00 reads back as 0x00FF00.
  dev_.DrawTransformedQuad(0xFFFF0000);
  EXPECT_EQ(0x00FF00u, dev_.Pixel(16, 16));
  EXPECT_EQ(D3D_OK, fx->End());
}

TEST_F(EffectTest, FixedFunctionPassSamplesTheTextureParameter) {
  const char* text = R"(
    texture tex1;
    technique T0 { pass {
      Texture[0] = <tex1>;
      ColorOp[0] = SelectArg1; ColorArg1[0] = Texture;
      MinFilter[0] = Point; MagFilter[0] = Point; MipFilter[0] = None;
    } }
  )";
  EffectHolder fx;
  Create(d(), text, fx);
  ASSERT_NE(nullptr, fx.effect) << fx.errors;
  IDirect3DTexture8* texture = nullptr;
  // With a single texel and point filtering, every pixel of the quad gets the same colour whatever
  // its texture coordinates, and the row pitch does not matter when filling it.
  ASSERT_EQ(D3D_OK, d()->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture));
  D3DLOCKED_RECT lr;
  ASSERT_EQ(D3D_OK, texture->LockRect(0, &lr, nullptr, 0));
  *static_cast<DWORD*>(lr.pBits) = 0xFF20C040;
  texture->UnlockRect(0);
  ASSERT_EQ(D3D_OK, fx->SetTexture("tex1", texture));
  UINT passes = 0;
  fx->Begin(&passes, 0);
  dev_.Clear(0xFF000000);
  fx->Pass(0);
  dev_.DrawTransformedQuad(0xFFFFFFFF);
  EXPECT_EQ(0x20C040u, dev_.Pixel(16, 16));
  fx->End();
  IDirect3DBaseTexture8* bound = nullptr;
  d()->GetTexture(0, &bound);
  EXPECT_EQ(nullptr, bound);  // End unbound it again
  // GetTexture adds a reference, which has to be given back if the check above failed.
  if (bound) bound->Release();
  texture->Release();
}

// The pixel shader returns c0 and ignores the vertex colour, so the colour on screen is tint and
// the position is worldviewproj. v0 has three floats in the stream; Direct3D fills its w with 1,
// which is what lets the matrix's translation take effect.
const char* kShaders = R"(
matrix worldviewproj;
vector tint = (1, 0, 0, 1);
technique T0 {
  pass P0 {
    VertexShader = decl {
      stream 0;
      float v0[3];
      d3dcolor v5[1];
      float v7[2];
    }
    asm {
      vs.1.1
      m4x4 oPos, v0, c0   ; c0..c3 hold the columns
      mov oD0, v5
    };
    VertexShaderConstant4[0] = <worldviewproj>;
    PixelShader = asm {
      ps.1.4
      mov r0, c0
    };
    PixelShaderConstant[0] = <tint>;
  }
}
)";

TEST_F(EffectTest, ShaderPassUsesBoundConstantsWithMatricesTransposed) {
  EffectHolder fx;
  Create(d(), kShaders, fx);
  ASSERT_NE(nullptr, fx.effect) << fx.errors;
  // Half width, moved right by half the screen: the quad covers the right half only.
  D3DMATRIX m = {};
  // Clip x from -1 to 1 becomes 0.5 * x + 0.5, that is 0 to 1. D3DMATRIX stores rows, while m4x4
  // needs columns in its registers. Without the transposition _41 would go into w instead of x,
  // and the quad would no longer lie in the right half.
  m._11 = 0.5f, m._22 = 1, m._33 = 1, m._44 = 1, m._41 = 0.5f;
  ASSERT_EQ(D3D_OK, fx->SetMatrix("worldviewproj", &m));
  D3DXVECTOR4 blue(0, 0, 1, 1);
  // The text's own value for tint is red, so a blue pixel shows that this call replaced it.
  ASSERT_EQ(D3D_OK, fx->SetVector("tint", &blue));
  EXPECT_EQ(S_OK, fx->Validate());
  UINT passes = 0;
  fx->Begin(&passes, 0);
  dev_.Clear(0xFF000000);
  fx->Pass(0);
  dev_.DrawClipQuad(0xFFFFFFFF);
  EXPECT_EQ(0x0000FFu, dev_.Pixel(24, 16));
  EXPECT_EQ(0x000000u, dev_.Pixel(8, 16));
  fx->End();
}

// P0 names no blend state and draws with what the device has, which is opaque by default. P1 then
// adds source and destination at full weight, so the final pixel shows both parameters at once.
const char* kTwoPass = R"(
dword first = 0xFFFF0000;
dword second = 0xFF0000FF;
technique T0 {
  pass P0 {
    ColorOp[0] = SelectArg1;
    ColorArg1[0] = TFactor;
    TextureFactor = <first>;
  }
  pass P1 {
    ColorOp[0] = SelectArg1;
    ColorArg1[0] = TFactor;
    TextureFactor = <second>;
    AlphaBlendEnable = True;
    SrcBlend = One;
    DestBlend = One;
  }
}
)";

TEST_F(EffectTest, TwoPassTechniqueBlendsTheSecondPassOverTheFirst) {
  EffectHolder fx;
  Create(d(), kTwoPass, fx);
  ASSERT_NE(nullptr, fx.effect) << fx.errors;
  UINT passes = 0;
  fx->Begin(&passes, 0);
  ASSERT_EQ(2u, passes);
  dev_.Clear(0xFF000000);
  for (UINT i = 0; i < passes; ++i) {
    fx->Pass(i);
    dev_.DrawTransformedQuad(0xFFFFFFFF);
  }
  // 0xFF0000 from the first pass plus 0x0000FF from the second; a lost first pass would leave
  // 0x0000FF.
  EXPECT_EQ(0xFF00FFu, dev_.Pixel(16, 16));
  // Valid indices are 0 and 1, so the pass count itself is refused, even between Begin and End.
  EXPECT_EQ(D3DERR_INVALIDCALL, fx->Pass(2));
  fx->End();
}

TEST_F(EffectTest, ParameterSetBetweenPassesTakesEffectAtTheNextPass) {
  EffectHolder fx;
  Create(d(), kTwoPass, fx);
  ASSERT_NE(nullptr, fx.effect) << fx.errors;
  UINT passes = 0;
  fx->Begin(&passes, 0);
  dev_.Clear(0xFF000000);
  fx->Pass(0);
  ASSERT_EQ(D3D_OK, fx->SetDword("first", 0xFF00FF00));  // too late for pass 0
  dev_.DrawTransformedQuad(0xFFFFFFFF);
  EXPECT_EQ(0xFF0000u, dev_.Pixel(16, 16));
  // This value is set before its pass, so it counts: 0xFF0000 plus 0x000010 gives 0xFF0010. Had
  // parameters been read once at Begin, the old blue would give 0xFF00FF.
  ASSERT_EQ(D3D_OK, fx->SetDword("second", 0xFF000010));
  fx->Pass(1);
  dev_.DrawTransformedQuad(0xFFFFFFFF);
  EXPECT_EQ(0xFF0010u, dev_.Pixel(16, 16));
  fx->End();
  // And the next Begin/Pass reads the value set during the last one.
  fx->Begin(&passes, 0);
  dev_.Clear(0xFF000000);
  fx->Pass(0);
  dev_.DrawTransformedQuad(0xFFFFFFFF);
  EXPECT_EQ(0x00FF00u, dev_.Pixel(16, 16));
  fx->End();
}

// Takes in render, stage, transform, light, material, shader and constant states, because the
// device has separate calls for each of these groups. The eight values of VertexShaderConstant[10]
// fill two registers, c10 and c11.
const char* kManyStates = R"(
texture tex0;
matrix view = (1,0,0,0, 0,1,0,0, 0,0,1,0, 5,6,7,1);
vector diffuse = (0.25, 0.5, 0.75, 1);
technique T0 {
  pass P0 {
    Texture[0] = <tex0>;
    ColorOp[1] = Modulate2x;
    MinFilter[0] = Point;
    AddressU[0] = Clamp;
    FogEnable = True;
    FogStart = 2.5;
    SrcBlend = InvSrcAlpha;
    View = <view>;
    LightEnable[2] = True;
    LightDiffuse[2] = <diffuse>;
    LightRange[2] = 40.0;
    MaterialPower = 9;
    MaterialDiffuse = <diffuse>;
    VertexShader = XYZ | Diffuse | Tex1;
    VertexShaderConstant[10] = (1, 2, 3, 4, 5, 6, 7, 8);
    PixelShader = asm { ps.1.1  mov r0, v0 };
    PixelShaderConstant1[3] = <diffuse>;
  }
}
)";

// Everything kManyStates touches, read from the device.
struct Snapshot {
  // fogStart holds the bits of a float, as GetRenderState returns a DWORD for each state. vs is
  // either an FVF code or a shader handle.
  DWORD colorOp1, minFilter0, addressU0, fogEnable, fogStart, srcBlend, vs, ps;
  // Not an owning pointer: Take gives its reference back at once, so use it for comparison only.
  IDirect3DBaseTexture8* texture;
  D3DMATRIX view;
  D3DLIGHT8 light;
  BOOL lightOn;
  D3DMATERIAL8 material;
  float vsc[8], psc[4];

  // The struct is zeroed first because operator== compares raw bytes. Padding, or a field whose
  // getter failed, would otherwise keep stack leftovers and make equal states look different.
  void Take(IDirect3DDevice8* d) {
    std::memset(this, 0, sizeof *this);
    d->GetTextureStageState(1, D3DTSS_COLOROP, &colorOp1);
    d->GetTextureStageState(0, D3DTSS_MINFILTER, &minFilter0);
    d->GetTextureStageState(0, D3DTSS_ADDRESSU, &addressU0);
    d->GetRenderState(D3DRS_FOGENABLE, &fogEnable);
    d->GetRenderState(D3DRS_FOGSTART, &fogStart);
    d->GetRenderState(D3DRS_SRCBLEND, &srcBlend);
    d->GetVertexShader(&vs);
    d->GetPixelShader(&ps);
    d->GetTexture(0, &texture);
    if (texture) texture->Release();  // compared by identity only
    d->GetTransform(D3DTS_VIEW, &view);
    d->GetLight(2, &light);
    d->GetLightEnable(2, &lightOn);
    d->GetMaterial(&material);
    // The count is in registers of four floats, so 2 fills the eight floats of vsc and the 1 below
    // fills the four of psc.
    d->GetVertexShaderConstant(10, vsc, 2);
    d->GetPixelShaderConstant(3, psc, 1);
  }
  // Floats must match bit for bit here, and both sides must have been filled by Take. A new member
  // needs no change in this operator, but it does need a getter call in Take.
  bool operator==(const Snapshot& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// Compares three snapshots: before must equal after, and the checks on during show that the pass
// did change the device, without which the equality would prove nothing. A second run without
// saving must leave the device as it was in during.
TEST_F(EffectTest, EndRestoresEveryStateThePassChanged) {
  EffectHolder fx;
  Create(d(), kManyStates, fx);
  ASSERT_NE(nullptr, fx.effect) << fx.errors;
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(D3D_OK, d()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture));
  ASSERT_EQ(D3D_OK, fx->SetTexture("tex0", texture));
  // Known starting values, including a light that exists and a bound constant.
  D3DLIGHT8 light = {};
  // The pass assigns only the diffuse colour and range of light 2, so its other members have to
  // come from the light already on the device. Type is the one checked below.
  light.Type = D3DLIGHT_POINT;
  light.Diffuse = {1, 0, 0, 1};
  light.Range = 10;
  d()->SetLight(2, &light);
  // Starts disabled, so that the pass's LightEnable[2] = True is a real change for End to undo.
  d()->LightEnable(2, FALSE);
  float c[8] = {9, 9, 9, 9, 8, 8, 8, 8};
  d()->SetVertexShaderConstant(10, c, 2);
  // Differs from the FVF set by the pass, so a vertex shader that was not restored would show up
  // in the comparison.
  d()->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  Snapshot before, during, after;
  before.Take(d());

  UINT passes = 0;
  fx->Begin(&passes, 0);
  fx->Pass(0);
  during.Take(d());
  EXPECT_EQ(texture, during.texture);
  EXPECT_EQ(DWORD(D3DTOP_MODULATE2X), during.colorOp1);
  EXPECT_EQ(DWORD(D3DTEXF_POINT), during.minFilter0);
  EXPECT_EQ(DWORD(D3DTADDRESS_CLAMP), during.addressU0);
  float fogStart;
  // Copies the bits, because a cast would convert the number: 2.5f is stored as 0x40200000, which
  // would turn into 1075838976.0.
  std::memcpy(&fogStart, &during.fogStart, 4);
  EXPECT_EQ(2.5f, fogStart);
  EXPECT_EQ(DWORD(D3DBLEND_INVSRCALPHA), during.srcBlend);
  EXPECT_EQ(5.0f, during.view._41);
  EXPECT_EQ(0.5f, during.light.Diffuse.g);
  EXPECT_EQ(40.0f, during.light.Range);
  EXPECT_EQ(D3DLIGHT_POINT, during.light.Type);  // members not assigned are kept
  EXPECT_TRUE(during.lightOn);
  EXPECT_EQ(9.0f, during.material.Power);
  EXPECT_EQ(DWORD(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1), during.vs);
  // The handle's number is not known in advance, but zero would mean that no pixel shader is set.
  EXPECT_NE(0u, during.ps);
  // Index 4 is the first float of c11, so this also shows that the second register was written.
  EXPECT_EQ(5.0f, during.vsc[4]);
  EXPECT_EQ(0.75f, during.psc[2]);
  fx->End();
  after.Take(d());
  EXPECT_TRUE(before == after);

  // Without saving, the pass's states stay.
  fx->Begin(&passes, D3DXFX_DONOTSAVESTATE);
  fx->Pass(0);
  fx->End();
  after.Take(d());
  // The comparison takes in ps too, so both runs must set the same pixel shader handle.
  EXPECT_TRUE(during == after);
  // End left the texture and shader bound this time, so they are unbound by hand before the test
  // and the holder release theirs.
  d()->SetTexture(0, nullptr);
  d()->SetPixelShader(0);
  texture->Release();
}

TEST_F(EffectTest, ParametersReadWriteByTypeAndHoldTextureReferences) {
  const char* text = R"(
    DWORD d = 7; Float f = 1.5f; VECTOR v = (1, 2, 3); matrix m = (1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16);
    texture tex1; string texname1 = "water.dds"; string other;
    dword requireslights = 1;
    technique T0 { pass { LightEnable[0] = <requireslights>; Texture[0] = <tex1>; } }
    technique T1 { pass { FogEnable = <d>; } }
  )";
  EffectHolder fx;
  Create(d(), text, fx);
  ASSERT_NE(nullptr, fx.effect) << fx.errors;
  D3DXEFFECT_DESC desc;
  ASSERT_EQ(D3D_OK, fx->GetDesc(&desc));
  // d, f, v, m, tex1, texname1, other and requireslights: parameters that no technique uses are
  // counted as well.
  EXPECT_EQ(8u, desc.Parameters);
  EXPECT_EQ(2u, desc.Techniques);
  D3DXPARAMETER_DESC pd;
  ASSERT_EQ(D3D_OK, fx->GetParameterDesc("texname1", &pd));
  EXPECT_STREQ("texname1", pd.Name);
  EXPECT_EQ(D3DXPT_STRING, pd.Type);
  EXPECT_EQ(D3DERR_INVALIDCALL, fx->GetParameterDesc("texname2", &pd));

  DWORD dw = 0;
  float f = 0;
  D3DXVECTOR4 v;
  D3DMATRIX m;
  LPCSTR s = nullptr;
  EXPECT_EQ(D3D_OK, fx->GetDword("d", &dw));
  EXPECT_EQ(7u, dw);
  EXPECT_EQ(D3D_OK, fx->GetFloat("f", &f));
  EXPECT_EQ(1.5f, f);
  EXPECT_EQ(D3D_OK, fx->GetVector("v", &v));
  EXPECT_EQ(3.0f, v.z);
  // The text gives v three values, and the missing fourth reads as 0, not 1.
  EXPECT_EQ(0.0f, v.w);
  EXPECT_EQ(D3D_OK, fx->GetMatrix("m", &m));
  // Values fill the matrix row by row, four to a row, so the thirteenth is the first of row four.
  EXPECT_EQ(13.0f, m._41);
  EXPECT_EQ(D3D_OK, fx->GetString("texname1", &s));
  EXPECT_STREQ("water.dds", s);
  EXPECT_EQ(D3D_OK, fx->SetString("other", "x"));
  EXPECT_EQ(D3D_OK, fx->GetString("other", &s));
  EXPECT_STREQ("x", s);
  // Wrong type or name fails and changes nothing.
  EXPECT_EQ(D3DERR_INVALIDCALL, fx->SetFloat("d", 2.0f));
  EXPECT_EQ(D3DERR_INVALIDCALL, fx->SetDword("missing", 1));
  EXPECT_EQ(D3DERR_INVALIDCALL, fx->GetString("d", &s));
  EXPECT_EQ(D3D_OK, fx->GetDword("d", &dw));
  EXPECT_EQ(7u, dw);

  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(D3D_OK, d()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture));
  ASSERT_EQ(D3D_OK, fx->SetTexture("tex1", texture));
  // AddRef returns the new count, so 3 - 1 is the count before the call. The Release that follows
  // takes back this extra reference.
  EXPECT_EQ(2u, texture->AddRef() - 1);  // ours and the effect's
  texture->Release();
  IDirect3DBaseTexture8* got = nullptr;
  EXPECT_EQ(D3D_OK, fx->GetTexture("tex1", &got));
  EXPECT_EQ(texture, got);
  // GetTexture handed out a reference of its own; keeping it would spoil the count checked below.
  got->Release();
  EXPECT_EQ(D3D_OK, fx->SetTexture("tex1", nullptr));
  // Setting null made the effect drop its reference, which leaves the test's own. Of the two
  // releases below, the first undoes this AddRef and the second frees the texture.
  EXPECT_EQ(1u, texture->AddRef() - 1);
  texture->Release();
  texture->Release();

  // No technique set: the first valid one; IsParameterUsed follows the technique in use.
  LPCSTR name = nullptr;
  EXPECT_EQ(D3D_OK, fx->GetTechnique(&name));
  EXPECT_STREQ("T0", name);
  // S_OK and S_FALSE are both success codes, so SUCCEEDED could not tell used from unused; compare
  // the exact value.
  EXPECT_EQ(S_OK, fx->IsParameterUsed("requireslights"));
  EXPECT_EQ(S_FALSE, fx->IsParameterUsed("d"));
  EXPECT_EQ(D3D_OK, fx->SetTechnique("T1"));
  EXPECT_EQ(S_OK, fx->IsParameterUsed("d"));
  EXPECT_EQ(S_FALSE, fx->IsParameterUsed("requireslights"));
  // Technique names are case-sensitive, unlike the type keywords, which the text above writes as
  // DWORD, Float and VECTOR.
  EXPECT_EQ(D3DERR_INVALIDCALL, fx->SetTechnique("t1"));
  D3DXTECHNIQUE_DESC td;
  EXPECT_EQ(D3D_OK, fx->FindNextValidTechnique("T0", &td));
  EXPECT_STREQ("T1", td.Name);
  // T1 is the last technique, and the search does not wrap round to T0.
  EXPECT_EQ(E_FAIL, fx->FindNextValidTechnique("T1", &td));
  IDirect3DDevice8* device = nullptr;
  EXPECT_EQ(D3D_OK, fx->GetDevice(&device));
  EXPECT_EQ(d(), device);
  device->Release();
}

TEST_F(EffectTest, BrokenEffectsReportFileLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"dword a = 1\ntechnique T0 { pass { } }", "memory(2): expected ';'"},
      {"flot a;", "memory(1): expected a parameter type or 'technique'"},
      {"technique T0 {\n pass {\n  ColourOp[0] = Modulate;\n }\n}",
       "memory(3): unknown state 'ColourOp'"},
      {"technique T0 { pass {\n ColorOp[0] = Modulat;\n } }",
       "memory(2): unknown value 'Modulat' for ColorOp"},
      {"technique T0 { pass { ColorOp = Modulate; } }", "memory(1): expected a state index"},
      {"technique T0 { pass { ColorOp[8] = Modulate; } }", "memory(1): state index out of range"},
      {"technique T0 { pass { Texture[0] = <tex>; } }", "memory(1): unknown parameter 'tex'"},
      {"dword tex;\ntechnique T0 { pass { Texture[0] = <tex>; } }",
       "memory(2): parameter type does not fit the state 'tex'"},
      {"technique T0 { pass {\n PixelShader = asm {\n  ps.1.1\n  mov r0, q0\n };\n} }",
       "memory(4): unknown register 'q0'"},
      {"technique T0 { pass { PixelShader = asm { vs.1.1 mov oPos, v0 }; } }",
       "memory(1): shader of the wrong kind"},
      {"technique T0 { pass { VertexShader = asm { vs.1.1 mov oPos, v0 }; } }",
       "memory(1): expected decl { } asm { vs.1.x }, an FVF or NULL"},
      {"technique T0 { pass { PixelShader = asm { ps.1.1 mov r0, v0 ", "memory(1): unterminated block"},
      {"string s = \"open\n;", "memory(1): unterminated string"},
      {"dword a; dword a;", "memory(1): name already defined 'a'"},
      {"technique T0 { pass { VertexShaderConstant4[94] = (1, 2, 3, 4); } }",
       "memory(1): state index out of range"},
      {"vector v = (1, 2, 3, 4, 5);", "memory(1): too many values"},
      {"/* open", "memory(1): unterminated comment"},
  };
  dvtest::TestDevice& dev = dev_;
  for (const Case& c : cases) {
    // A new holder for each case keeps one case's effect or message from being seen in the next.
    EffectHolder fx;
    Create(dev.device(), c.text, fx);
    EXPECT_EQ(nullptr, fx.effect) << c.text;
    EXPECT_EQ(c.error, fx.errors) << c.text;
  }
}

TEST_F(EffectTest, FromFileNamesTheFileInErrors) {
  std::string dir = dvtest::FreshTempDir("effect_from_file");
  std::string good = dir + "\\good.fx", bad = dir + "\\bad.fx";
  ASSERT_TRUE(dvtest::WriteText(good, kFixedFunction));
  ASSERT_TRUE(dvtest::WriteText(bad, "technique T0 {\n pass {\n  ZEnable = ;\n }\n}\n"));
  LPD3DXEFFECT effect = nullptr;
  LPD3DXBUFFER errors = nullptr;
  ASSERT_EQ(D3D_OK, D3DXCreateEffectFromFileA(d(), good.c_str(), &effect, &errors));
  ASSERT_NE(nullptr, effect);
  EXPECT_EQ(D3D_OK, effect->SetTechnique("T0"));
  effect->Release();
  // The pointer still holds the released effect's address. Clearing it makes the null check below
  // valid whether or not the failing call writes to it.
  effect = nullptr;
  EXPECT_TRUE(FAILED(D3DXCreateEffectFromFileA(d(), bad.c_str(), &effect, &errors)));
  EXPECT_EQ(nullptr, effect);
  // ASSERT and not EXPECT, because the next line reads through the pointer.
  ASSERT_NE(nullptr, errors);
  EXPECT_EQ(bad + "(3): expected a value", static_cast<const char*>(errors->GetBufferPointer()));
  errors->Release();
  // A missing file must fail as well, here with a caller that asks for no error buffer.
  EXPECT_TRUE(FAILED(D3DXCreateEffectFromFileA(d(), (dir + "\\none.fx").c_str(), &effect, nullptr)));
}

}  // namespace
