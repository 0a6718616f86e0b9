// The shader chain in-process: the list reader, the variable formulas, and the chain on a
// device made through the proxy.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../graphics/recording_device.h"
#include "test_support/paths.h"
#include "chain_device.h"
#include "graphics/d3d8/device_proxy.h"
#include "graphics/graphics_state.h"
#include "graphics/shader_chain.h"
#include "graphics/shader_chain_messages.h"
#include "graphics/shader_list.h"
#include "graphics/shader_variables.h"

namespace chaintest {
namespace {

struct ListOutcome {
  std::vector<std::string> names;
  bool tooLong = false;
};

// Feeds the reader one byte at a time and stops at the first refusal, so names completed before it
// are kept. Bytes after the last zero never become a name.
ListOutcome ReadList(const std::string& bytes) {
  ShaderListReader reader;
  ListOutcome out;
  for (char c : bytes) {
    ShaderListReader::Result r = reader.Feed(static_cast<uint8_t>(c));
    if (r == ShaderListReader::Result::Name) out.names.push_back(reader.name());
    if (r == ShaderListReader::Result::TooLong) {
      out.tooLong = true;
      break;
    }
  }
  return out;
}

TEST(ShaderList, NamesEndAtZeroBytesAndTheByteAfterA256thCharacterIsRefused) {
  using S = std::string;
  // The byte strings are built with an explicit length because they contain zeros, at which a
  // plain literal would end.
  struct Case {
    std::string bytes;
    std::vector<std::string> names;
    bool tooLong;
  };
  // 255 characters is the longest name that passes. The 256th is still taken without complaint,
  // and the byte after it is refused whatever it is, even the zero that would have ended the name.
  const std::string n255(255, 'n'), n256(256, 'n');
  const Case cases[] = {
      {S("a.fx\0b\\c.fx\0", 12), {"a.fx", "b\\c.fx"}, false},
      {S("a.fx\0unfinished", 15), {"a.fx"}, false},
      {S("\0\0a\0", 4), {"a"}, false},
      {n255 + S(1, '\0') + "b" + S(1, '\0'), {n255, "b"}, false},
      {S("a\0", 2) + n256 + S(1, '\0'), {"a"}, true},
      {n256 + "x", {}, true},
      {n256, {}, false},  // the list ends before the refused byte
  };
  for (const Case& c : cases) {
    ListOutcome out = ReadList(c.bytes);
    EXPECT_EQ(out.names, c.names) << c.bytes.size();
    EXPECT_EQ(out.tooLong, c.tooLong) << c.bytes.size();
  }
}

TEST(ShaderVariables, SinvarAndLinvarAtGivenTicks) {
  struct Case {
    DWORD tick;
    float s, c, t;
  };
  const float r = std::sqrt(0.5f);
  // The angle grows by pi / 4000 per tick and starts again after 60001 ticks, so tick 60000 still
  // gives fifteen pi and 60001 gives 0. For 0xFFFFFFFF the remainder by 60001 is 35714. The line
  // uses the remainder by 1000 instead: 295 for the same tick, hence 0.295.
  const Case cases[] = {
      {0, 0, 1, 0},
      {999, std::sin(999 * 0.0007853982f), std::cos(999 * 0.0007853982f), 0.999f},
      {1000, r, r, 0},       // a quarter of pi
      {1500, std::sin(1500 * 0.0007853982f), std::cos(1500 * 0.0007853982f), 0.5f},
      {2000, 1, 0, 0},       // half of pi
      {60000, 0, -1, 0},     // fifteen pi
      {60001, 0, 1, 0.001f}, // the angle wraps, the line goes on
      {0xFFFFFFFF, std::sin(35714 * 0.0007853982f), std::cos(35714 * 0.0007853982f), 0.295f},
  };
  for (const Case& c : cases) {
    D3DXVECTOR4 sv = SinVarAt(c.tick), lv = LinVarAt(c.tick);
    // The tolerance covers float rounding, which is largest at big angles such as fifteen pi,
    // where the sine is not exactly 0.
    EXPECT_NEAR(sv.x, c.s, 2e-5) << c.tick;
    EXPECT_EQ(sv.x, sv.y);
    EXPECT_EQ(sv.x, sv.z);
    EXPECT_NEAR(sv.w, c.c, 2e-5) << c.tick;
    EXPECT_NEAR(lv.x, c.t, 1e-6) << c.tick;
    EXPECT_EQ(lv.x, lv.y);
    EXPECT_EQ(lv.x, lv.z);
    // w runs against x: when x has risen to 0.999, w is down to 0.001.
    EXPECT_NEAR(lv.w, 1 - c.t, 1e-6) << c.tick;
  }
}

// All parameters start at 9, so one that was not set can be told from one that was set to zero.
const char* kVariablesEffect = R"(
vector sinvar = (9, 9, 9, 9);
vector linvar = (9, 9, 9, 9);
vector eyevec = (9, 9, 9, 9);
vector eyepos = (9, 9, 9, 9);
vector sunvec = (9, 9, 9, 9);
vector suncol = (9, 9, 9, 9);
vector sunamb = (9, 9, 9, 9);
vector HDR = (9, 9, 9, 9);
dword tickcount = 9;
technique T0 { pass P0 { } }
)";

// Needs realDevice, so Create must have run. The result is null when the text does not compile;
// otherwise the caller owns it and must release it.
ID3DXEffect* EffectFromText(const char* text) {
  ID3DXEffect* e = nullptr;
  D3DXCreateEffect(realDevice, text, static_cast<UINT>(std::strlen(text)), &e, nullptr);
  return e;
}

D3DXVECTOR4 Vector(ID3DXEffect* e, const char* name) {
  D3DXVECTOR4 v(0, 0, 0, 0);
  e->GetVector(name, &v);
  return v;
}

// Compares exactly, without a tolerance, because the values should pass through the effect
// unchanged.
void ExpectVector(const D3DXVECTOR4& v, float x, float y, float z, float w, const char* what) {
  EXPECT_EQ(v.x, x) << what;
  EXPECT_EQ(v.y, y) << what;
  EXPECT_EQ(v.z, z) << what;
  EXPECT_EQ(v.w, w) << what;
}

TEST_F(ChainDevice, SharedVariablesReachAnEffectAsTheirSwitchesAllow) {
  // No shader list is written, so no chain is loaded; the device is needed here to make the
  // effects by hand and, further down, to present.
  Create();
  frame.eyeVec = D3DXVECTOR4(1, 2, 3, 1);
  frame.eyePos = D3DXVECTOR4(4, 5, 6, 1);
  frame.sunVec = D3DXVECTOR4(0, -1, 0, 0);
  frame.sunCol = D3DXVECTOR4(0.5f, 0.5f, 0.25f, 1);
  frame.sunAmb = D3DXVECTOR4(0.1f, 0.2f, 0.3f, 1);
  // Works out the shared time values once; SetShaderVariables then hands them to the effect. Tick
  // 1500 is halfway through its second, so x and w of linvar are both 0.5.
  UpdateShaderTimeVariables(1500);

  settings.hdrVariable = 0;
  ID3DXEffect* e = EffectFromText(kVariablesEffect);
  ASSERT_NE(e, nullptr);
  // The 777 goes to tickcount only. sinvar and linvar keep the values of tick 1500 from the call
  // above.
  SetShaderVariables(e, 777);
  D3DXVECTOR4 sv = SinVarAt(1500);
  ExpectVector(Vector(e, "sinvar"), sv.x, sv.x, sv.x, sv.w, "sinvar");
  ExpectVector(Vector(e, "linvar"), 0.5f, 0.5f, 0.5f, 0.5f, "linvar");
  ExpectVector(Vector(e, "eyevec"), 1, 2, 3, 1, "eyevec");
  ExpectVector(Vector(e, "eyepos"), 4, 5, 6, 1, "eyepos");
  ExpectVector(Vector(e, "sunvec"), 0, -1, 0, 0, "sunvec");
  ExpectVector(Vector(e, "suncol"), 0.5f, 0.5f, 0.25f, 1, "suncol");
  ExpectVector(Vector(e, "sunamb"), 0.1f, 0.2f, 0.3f, 1, "sunamb");
  ExpectVector(Vector(e, "HDR"), 9, 9, 9, 9, "HDR untouched while hdrVariable is off");
  DWORD tick = 0;
  e->GetDword("tickcount", &tick);
  EXPECT_EQ(tick, 777u);
  e->Release();

  // Only the HDR value with shaderVariables off; an effect without the parameters is fine.
  settings.shaderVariables = 0;
  settings.hdrVariable = 1;
  e = EffectFromText(kVariablesEffect);
  SetShaderVariables(e, 778);
  ExpectVector(Vector(e, "sinvar"), 9, 9, 9, 9, "sinvar");
  ExpectVector(Vector(e, "eyepos"), 9, 9, 9, 9, "eyepos");
  ExpectVector(Vector(e, "HDR"), 0, 0, 0, 0, "HDR");
  e->Release();
  e = EffectFromText("technique T0 { pass P0 { } }");
  settings.shaderVariables = 1;
  // Nothing is checked afterwards: the call only has to get through an effect that has none of the
  // parameters.
  SetShaderVariables(e, 779);
  e->Release();

  // Present recomputes the time values only while shaderVariables is on.
  shaderVariables.linvar = D3DXVECTOR4(7, 7, 7, 7);
  settings.shaderVariables = 0;
  // The 7 set above lies outside the 0 to 1 that linvar can reach, so it can only survive if
  // Present did not recompute it.
  Frame(0);
  ExpectVector(shaderVariables.linvar, 7, 7, 7, 7, "kept while off");
  settings.shaderVariables = 1;
  DWORD before = GetTickCount();
  Frame(0);
  DWORD after = GetTickCount();
  bool matched = false;
  // Present takes its tick somewhere between the two readings, so each tick in that range is
  // tried. Ending on inequality keeps the loop right when the counter wraps: from 0xFFFFFFFF to 0
  // it visits both ticks, where a less-than test would visit none.
  for (DWORD t = before; t != after + 1; ++t) matched |= shaderVariables.linvar.x == LinVarAt(t).x;
  EXPECT_TRUE(matched) << shaderVariables.linvar.x;
}

// A 2 x 2 24-bit BMP of one colour.
std::string SolidBmp(uint8_t r, uint8_t g, uint8_t b) {
  // The two headers take 14 + 40 = 54 bytes. A row holds 2 * 3 = 6 bytes of colour and is padded
  // to 8, as BMP rows end on a multiple of four, so two rows take 16.
  std::string f(54 + 16, '\0');
  // Copies the number as it lies in memory, which gives the little-endian order of the format on
  // this platform.
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&f[at], &v, 4); };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<uint32_t>(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 2);
  f[26] = 1;
  f[28] = 24;
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 2; ++x) {
      size_t at = 54 + row * 8 + x * 3;
      // BMP stores a pixel as blue, green, red.
      f[at] = static_cast<char>(b);
      f[at + 1] = static_cast<char>(g);
      f[at + 2] = static_cast<char>(r);
    }
  }
  return f;
}

// The returned pointer is borrowed: it is good for comparing while the effect lives and must not
// be released by the caller.
IDirect3DBaseTexture8* Texture(ID3DXEffect* e, const char* name) {
  IDirect3DBaseTexture8* t = nullptr;
  e->GetTexture(name, &t);
  if (t) t->Release();  // the effect keeps its own reference
  return t;
}

TEST_F(ChainDevice, EffectsGetTheFrameTexturesAndTexFilesNumberedFromOneWithoutGaps) {
  const std::string fits(63 - std::strlen(kShaderTextureFolder), 'f');  // the path is 63 characters
  const std::string tooLong = fits + "g";
  // The file with the 64-character path really exists, so its missing texture below can only come
  // from the length of the path. The two long names have no extension; D3DX tells the image type
  // from the content.
  for (const std::string& name : {std::string("red.bmp"), fits, tooLong}) {
    WriteFile(std::string(kShaderTextureFolder) + name, SolidBmp(255, 0, 0));
  }
  WriteFile("gap.fx", R"(
texture thisframe; texture lastframe; texture lastpass; texture lastshader; vector rcpres;
string texname2 = "red.bmp"; texture tex2;
technique T0 { pass P0 { } }
technique T1 { pass P0 { } }
)");
  WriteFile("named.fx", "string texname1 = \"red.bmp\"; texture tex1;\n"
                        "string texname2 = \"" + tooLong + "\"; texture tex2;\n"
                        "string texname3 = \"missing.bmp\"; texture tex3;\n"
                        "string texname4 = \"" + fits + "\"; texture tex4;\n"
                        "string texname6 = \"red.bmp\"; texture tex6;\n"
                        "technique T0 { pass P0 { } }\n");
  WriteList({"gap.fx", "named.fx"});
  settings.hardwareShader = 1;
  Create();
  // Stops the test before it reads effects that were not loaded.
  ASSERT_EQ(shaderChain.count, 2);
  ID3DXEffect* gap = shaderChain.effects[0];
  const DeviceResources& r = deviceResources;
  EXPECT_EQ(Texture(gap, "thisframe"), r.thisframeTexture);
  EXPECT_EQ(Texture(gap, "lastframe"), r.lastframeTexture);
  EXPECT_EQ(Texture(gap, "lastpass"), r.lastpassTexture);
  EXPECT_EQ(Texture(gap, "lastshader"), r.lastshaderTexture);
  EXPECT_NE(r.thisframeTexture, nullptr);
  ExpectVector(Vector(gap, "rcpres"), 1.0f / kWidth, 1.0f / kHeight, 0, 1, "rcpres");
  EXPECT_EQ(Texture(gap, "tex2"), nullptr) << "no texname1: no tex textures at all";
  LPCSTR technique = nullptr;
  gap->GetTechnique(&technique);
  EXPECT_STREQ(technique, kShaderTechnique);

  ID3DXEffect* named = shaderChain.effects[1];
  // A texture that fails to load does not end the numbering, but a number without a name does.
  // Here 2 and 3 fail and 4 is still loaded, while the missing texname5 keeps 6 from being looked
  // at.
  EXPECT_EQ(Texture(named, "tex2"), nullptr) << "64-character path";
  EXPECT_EQ(Texture(named, "tex3"), nullptr) << "missing file";
  EXPECT_EQ(Texture(named, "tex6"), nullptr) << "after the gap at 5";
  EXPECT_NE(Texture(named, "tex1"), nullptr);
  EXPECT_NE(Texture(named, "tex4"), nullptr) << "63-character path, after a failed load";
}

TEST_F(ChainDevice, AMissingListClearsHardwareShaderAndAnEmptyOneLoadsNothing) {
  // SetUp switched hardwareShader on and wrote no list, so it is Create that turns the setting
  // off. It has to be switched on again before the second half of the test.
  Create();
  EXPECT_EQ(settings.hardwareShader, 0);
  EXPECT_EQ(shaderChain.count, 0);

  WriteList({});
  settings.hardwareShader = 1;
  Create();
  EXPECT_EQ(settings.hardwareShader, 1);
  EXPECT_EQ(shaderChain.count, 0);
  // Every frame still refreshes thisframe inside a scene of its own; lastframe, which no
  // effect reads, is left as it is.
  const uint32_t lastframeBefore = Pixel(deviceResources.lastframe);
  RecordingDevice recorder(realDevice);
  IDirect3DDevice8* real = realDevice;
  DeviceProxy* wrapper = static_cast<DeviceProxy*>(device);
  // Both the global pointer and the proxy's own go to the recorder, so calls made through either
  // are seen in one sequence.
  realDevice = wrapper->real = &recorder;
  Frame(D3DCOLOR_XRGB(10, 20, 30));
  // The recorder is a local object, so both pointers must be back on the real device before it
  // goes out of scope and before TearDown releases the device.
  realDevice = wrapper->real = real;
  std::vector<std::string> scenes;
  for (const std::string& call : recorder.calls) {
    if (call == "BeginScene" || call == "EndScene" || call == "Present") scenes.push_back(call);
  }
  // The first pair is the scene that Frame draws; the second is opened by the proxy within its
  // Present, before the real one.
  EXPECT_EQ(scenes, (std::vector<std::string>{"BeginScene", "EndScene", "BeginScene", "EndScene", "Present"}));
  EXPECT_EQ(Pixel(deviceResources.thisframe), 0x0a141eu);
  Frame(D3DCOLOR_XRGB(40, 50, 60));
  EXPECT_EQ(Pixel(deviceResources.thisframe), 0x28323cu);
  EXPECT_EQ(Pixel(deviceResources.lastframe), lastframeBefore);
}

TEST_F(ChainDevice, LastframeAndLastpassAreKeptExactlyWhileAnEffectReadsThem) {
  // Three one-pass effects that invert the frame; two of them also bind one of the textures of
  // the past to a stage their shader does not sample.
  const char* effect = R"(
texture lastframe; texture lastpass;
technique T0 { pass P0 { ZEnable = False; %s PixelShader = asm { ps.1.1 tex t0 mov r0, 1-t0 }; } }
)";
  struct Case {
    const char* name;
    const char* binding;
    bool keepsLastframe, keepsLastpass;
  };
  const Case cases[] = {
      {"reads neither", "", false, false},
      {"reads lastframe", "Texture[1] = <lastframe>;", true, false},
      {"reads lastpass", "Texture[1] = <lastpass>;", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char text[512];
    // The effect text is the format string here: it may hold only the one %s, and the finished
    // text must fit in 512 bytes or its end is cut off.
    std::snprintf(text, sizeof(text), effect, c.binding);
    WriteFile("past.fx", text);
    WriteList({"past.fx"});
    settings.hardwareShader = 1;
    Create();
    ASSERT_EQ(shaderChain.count, 1);
    // Read after Create in each round, because a new device brings new textures whose content has
    // to be compared with itself.
    const uint32_t lastframeBefore = Pixel(deviceResources.lastframe);
    const uint32_t lastpassBefore = Pixel(deviceResources.lastpass);
    Frame(D3DCOLOR_XRGB(0, 0x40, 0));
    EXPECT_EQ(Pixel(deviceResources.backBuffer), 0xffbfffu) << "the effect ran";
    // The two keep different stages: lastframe gets the frame as the game drew it, 0x004000, and
    // lastpass the inverted result, 0xffbfff. A texture that is not bound must still hold what it
    // held before the frame.
    EXPECT_EQ(Pixel(deviceResources.lastframe), c.keepsLastframe ? 0x004000u : lastframeBefore);
    EXPECT_EQ(Pixel(deviceResources.lastpass), c.keepsLastpass ? 0xffbfffu : lastpassBefore);
  }
}

TEST_F(ChainDevice, TheChainPutsBackCullModeVertexShaderAndStageTexturesAndCopiesEachPass) {
  // The second pass binds lastpass (its shader does not sample it), so lastpass is kept.
  WriteFile("invert.fx", R"(
texture lastpass;
technique T0 { pass P0 { ZEnable = False; PixelShader = asm { ps.1.1 tex t0 mov r0, 1-t0 }; }
               pass P1 { ZEnable = False; Texture[1] = <lastpass>;
                         PixelShader = asm { ps.1.1 tex t0 mov r0, 1-t0 }; } }
)");
  WriteList({"invert.fx"});
  Create();
  ASSERT_EQ(shaderChain.count, 1);
  IDirect3DTexture8* own = nullptr;
  // The texture starts with one reference, ours. It goes on stages 0 and 3 while the effect binds
  // stage 1, so a stage that was in use and one that was empty both have to be restored.
  ASSERT_EQ(realDevice->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &own), D3D_OK);
  device->SetTexture(0, own);
  device->SetTexture(3, own);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  // Were the second pass to read the first one's output, two inversions would bring back 0x004000.
  Frame(D3DCOLOR_XRGB(0, 0x40, 0));
  // Both passes read the frame as the game drew it: the second one's result is the first's.
  EXPECT_EQ(Pixel(deviceResources.backBuffer), 0xffbfffu);
  EXPECT_EQ(Pixel(deviceResources.lastpass), 0xffbfffu);
  DWORD cull = 0, shader = 0;
  // Asks the real device, so the test sees the state in force rather than what the proxy may
  // remember.
  realDevice->GetRenderState(D3DRS_CULLMODE, &cull);
  realDevice->GetVertexShader(&shader);
  EXPECT_EQ(cull, static_cast<DWORD>(D3DCULL_NONE));
  EXPECT_EQ(shader, static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_DIFFUSE));
  for (DWORD stage = 0; stage < 6; ++stage) {
    IDirect3DBaseTexture8* bound = nullptr;
    realDevice->GetTexture(stage, &bound);
    EXPECT_EQ(bound, (stage == 0 || stage == 3) ? own : nullptr) << stage;
    // GetTexture adds a reference, which would spoil the count checked at the end if it were kept.
    if (bound) bound->Release();
  }
  // A bound texture is held by the device, so both stages are emptied before the last Release can
  // reach 0.
  device->SetTexture(0, nullptr);
  device->SetTexture(3, nullptr);
  // Only our reference is left: the chain gave back the ones GetTexture took.
  EXPECT_EQ(own->Release(), 0u);
}

TEST_F(ChainDevice, TheSoftwareShaderSeesOnlyThirtyTwoBitFrames) {
  // The plug-in has to be in the folder before Create, as softwareShaderLoaded is already expected
  // right after it.
  dvtest::CopyTo(dvtest::BuildPath("tests\\shader_chain\\SoftwareShader.dll"), folder + "\\SoftwareShader.dll");
  settings.softwareShader = 1;
  // With the effects off, the inverted colour can only be the plug-in's work: 0x102030 becomes
  // 0xefdfcf.
  settings.hardwareShader = 0;
  Create();
  ASSERT_TRUE(deviceResources.softwareShaderLoaded);
  Frame(D3DCOLOR_XRGB(0x10, 0x20, 0x30));
  EXPECT_EQ(Pixel(deviceResources.backBuffer), 0xefdfcfu);

  // The plug-in writes rows of 32-bit pixels; a 16-bit frame is left alone.
  settings.backBufferFormat = D3DFMT_R5G6B5;
  Create();
  // The format is a request that the system may not grant, so the test is skipped when the back
  // buffer came out different.
  if (deviceResources.backBufferDesc.Format != D3DFMT_R5G6B5) GTEST_SKIP() << "no 16-bit windowed back buffer here";
  ASSERT_TRUE(deviceResources.softwareShaderLoaded);
  Frame(D3DCOLOR_XRGB(0xFF, 0, 0));
  D3DLOCKED_RECT lr{};
  ASSERT_EQ(deviceResources.backBuffer->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Reads the back buffer directly, since Pixel copies to a 32-bit surface. Full red in 5-6-5 is
  // 0xF800; an inverted frame would hold 0x07FF.
  uint16_t pixel = reinterpret_cast<const uint16_t*>(lr.pBits)[0];
  deviceResources.backBuffer->UnlockRect();
  EXPECT_EQ(pixel, 0xF800);
}

// The largest difference in a single channel, without the top byte: 0x2d2d2d against 0x2e2b2d
// gives 2.
int Diff(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    worst = std::max(worst, d < 0 ? -d : d);
  }
  return worst;
}

// Compiles the file a second time only to get text for a failure message. D3DX may return no error
// buffer, in which case the text is just the result code.
std::string CompileErrors(const char* file) {
  ID3DXEffect* e = nullptr;
  ID3DXBuffer* errors = nullptr;
  HRESULT hr = D3DXCreateEffectFromFileA(realDevice, file, &e, &errors);
  std::string text = "hr " + std::to_string(hr);
  if (errors) text += " " + std::string(static_cast<const char*>(errors->GetBufferPointer()));
  if (errors) errors->Release();
  if (e) e->Release();
  return text;
}

TEST_F(ChainDevice, ShippedEffectsCompileAndChangeTheFrameAsTheirNamesSay) {
  struct Case {
    const char* file;
    // Equal colours give a flat frame. Different ones put an edge at half the width, 320 / 2 =
    // 160, so columns 159 and 160 lie on either side of it and column 100 is far from it.
    D3DCOLOR frame, rightHalf;
    UINT x, y;
    uint32_t expected;
    // Allowed difference per channel. For example, sharpening a step of 128 moves each side by
    // 0.15 * 128 = 19.2, so 64 drops to about 45 (0x2d) and 192 rises to about 211 (0xd3).
    int tolerance;
  };
  // Greyscale of (32, 64, 128) is 61.7; sepia tints that by (1, 0.82, 0.6).
  const Case cases[] = {
      {"invert.fx", 0x204080, 0x204080, 160, 120, 0xdfbf7f, 0},
      {"greyscale.fx", 0x204080, 0x204080, 160, 120, 0x3e3e3e, 1},
      {"sepia.fx", 0x204080, 0x204080, 160, 120, 0x3e3325, 1},
      // Either side of an edge moves away from the other by 0.15 of the step.
      {"sharpen.fx", 0x404040, 0xc0c0c0, 159, 120, 0x2d2d2d, 1},
      {"sharpen.fx", 0x404040, 0xc0c0c0, 160, 120, 0xd3d3d3, 1},
      {"sharpen.fx", 0x404040, 0xc0c0c0, 100, 120, 0x404040, 1},
      {"vignette.fx", 0x204080, 0x204080, 160, 120, 0x204080, 1},
      {"vignette.fx", 0x204080, 0x204080, 0, 0, 0x0d1933, 2},  // corners keep 0.4 of their light
      {"bloom.fx", 0x204080, 0x204080, 160, 120, 0x204080, 1},  // nothing above the threshold
      {"bloom.fx", 0xc0e0ff, 0xc0e0ff, 160, 120, 0xffffff, 1},  // bright light spills over
  };
  const std::string shipped = DV_SHIPPED_SHADERS_W;
  for (const Case& c : cases) {
    dvtest::CopyTo(shipped + "\\" + c.file, folder + "\\" + c.file);
    WriteList({c.file});
    settings.hardwareShader = 1;
    Create();
    // The compile errors are worked out only when the assertion fails, as the message is not
    // evaluated otherwise.
    ASSERT_EQ(shaderChain.count, 1) << c.file << ": " << CompileErrors(c.file);
    EXPECT_EQ(shaderChain.effects[0]->Validate(), D3D_OK) << c.file;
    Frame(c.frame, c.rightHalf);
    Frame(c.frame, c.rightHalf);  // lastframe holds the frame, too
    uint32_t got = Pixel(deviceResources.backBuffer, c.x, c.y);
    EXPECT_LE(Diff(got, c.expected), c.tolerance) << c.file << " at " << c.x << "," << c.y << std::hex << ": " << got;
  }
}

}  // namespace
}  // namespace chaintest
