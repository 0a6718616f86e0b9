// The effect compiler against the platform's D3DX 9 under a real Direct3D 9 device: what it
// writes loads, and draws with the states, shaders, constants and textures the text gave.
#include <gtest/gtest.h>
#include <windows.h>

#include <d3d9.h>
#include <d3dx9.h>

#include <string>
#include <vector>

#include "d3dx9_assembler.h"
#include "fx2_check.h"
#include "fx2_compile.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "test_support/test_window.h"

namespace {

// Compiles effect text, loads the bytes through D3DX and checks parameter values, device states
// and pixels read back from the back buffer. The fixture opens one window and one device for the
// whole suite, and the tests share them, so device state left behind by one test is visible to the
// next. A drawing test goes from Compile to Load, sets its parameters and technique, then calls
// Draw and Pixel. Other tests compare the compiler's error texts and run the command-line tool,
// loading the file it writes.
constexpr int kSize = 64;

// A textured quad through a vertex and a pixel shader: the matrix, a tint and a literal
// constant reach the shaders; the texture and its sampling come from the pass.
const char* kShaded = R"(
matrix wvp;
vector tint = (1, 0.5, 0, 1);
texture tex;
dword fog = 0xff102030;
float start = 10.5;
string label = "shaded quad";

technique T0
{
  pass P0
  {
    ZEnable = False;
    CullMode = None;
    FogEnable = False;
    FogColor = <fog>;
    FogStart = <start>;
    FogEnd = 100.25;
    Texture[0] = <tex>;
    MinFilter[0] = Point;
    MagFilter[0] = Point;
    AddressU[0] = Clamp;
    VertexShader = asm
    {
      vs_1_1
      dcl_position v0
      dcl_texcoord v1
      m4x4 oPos, v0, c0
      mov oT0, v1
    };
    VertexShaderConstant4[0] = <wvp>;
    PixelShader = asm
    {
      ps_1_1
      tex t0
      mul r0, t0, c0
      add r0, r0, c1
    };
    PixelShaderConstant[0] = <tint>;
    PixelShaderConstant[1] = (0, 0, 0.25, 0);
  }
}

technique FixedFunction
{
  pass P0
  {
    Lighting = False;
    ZEnable = False;
    ColorOp[0] = SelectArg1;
    ColorArg1[0] = TFactor;
    TextureFactor = 0xff00ff00;
    VertexShader = XYZ | Tex1;
    PixelShader = NULL;
  }
}
)";

// Must match D3DFVF_XYZ | D3DFVF_TEX1: three position floats, then two texture coordinates, with
// no padding. Its size, 20 bytes, is the stride given to DrawPrimitiveUP.
struct QuadVertex {
  float x, y, z, u, v;
};

class EffectTest : public ::testing::Test {
 protected:
  // A failed ASSERT here only returns from this function, leaving the later pointers null, so the
  // teardown tests each one before releasing it.
  static void SetUpTestSuite() {
    window = dvtest::OpenTestWindow("fxcompile", 0, 0, kSize + 16, kSize + 40);
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS pp{};
    // The back buffer size is set explicitly, so it does not depend on how much client area the
    // window borders leave. Pixel copies exactly kSize by kSize.
    pp.BackBufferWidth = kSize;
    pp.BackBufferHeight = kSize;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    // Discard loses the back buffer's content at Present. Draw never presents, which is why Pixel
    // can still read the finished frame.
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = window;
    pp.Windowed = TRUE;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device), D3D_OK);
  }
  static void TearDownTestSuite() {
    if (device) device->Release();
    if (d3d) d3d->Release();
    DestroyWindow(window);
  }

  // Uses EXPECT because ASSERT cannot return from a function with a result. After a failed compile
  // the test goes on with whatever bytes came back, and stops at its own null check on the effect.
  static std::vector<uint8_t> Compile(const std::string& text) {
    fx2::CompileResult r = fx2::CompileEffect(text, "test.fx", fx2::AssembleWithD3DX9);
    EXPECT_TRUE(r.ok) << r.error;
    return r.bytes;
  }
  // The caller owns the returned effect and must release it. It is null when D3DX rejects the
  // bytes, so callers assert on it before use.
  static ID3DXEffect* Load(const std::vector<uint8_t>& bytes) {
    ID3DXEffect* effect = nullptr;
    EXPECT_EQ(D3DXCreateEffect(device, bytes.data(), UINT(bytes.size()), nullptr, nullptr, 0, nullptr, &effect, nullptr),
              D3D_OK);
    return effect;
  }
  // A 2 x 2 texture: red, green / blue, white.
  static IDirect3DTexture9* Texture() {
    IDirect3DTexture9* t = nullptr;
    device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr);
    D3DLOCKED_RECT lr{};
    t->LockRect(0, &lr, nullptr, 0);
    DWORD* row0 = static_cast<DWORD*>(lr.pBits);
    // Rows are lr.Pitch bytes apart, which may be more than the 8 bytes that two texels take, so
    // the second row is found through the pitch.
    DWORD* row1 = reinterpret_cast<DWORD*>(static_cast<BYTE*>(lr.pBits) + lr.Pitch);
    row0[0] = 0xFFFF0000;
    row0[1] = 0xFF00FF00;
    row1[0] = 0xFF0000FF;
    row1[1] = 0xFFFFFFFF;
    t->UnlockRect(0);
    return t;
  }
  // Draws the unit quad (-1..1) with every pass of the current technique.
  static void Draw(ID3DXEffect* effect, bool commitInPass = false, const D3DXVECTOR4* newTint = nullptr) {
    // Strip order is top left, top right, bottom left, bottom right. That makes the first triangle
    // clockwise, which the default cull mode keeps; the FixedFunction technique sets no CullMode
    // and relies on it.
    const QuadVertex quad[4] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
    // Clears colour only, to black: the device was created without a depth buffer, and a clear
    // that also asked for depth would fail.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    device->BeginScene();
    device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
    UINT passes = 0;
    effect->Begin(&passes, 0);
    for (UINT p = 0; p < passes; ++p) {
      effect->BeginPass(p);
      // A parameter set between BeginPass and EndPass stays in the effect until CommitChanges
      // sends it to the device, so the commit has to come before the draw. newTint must not be
      // null when commitInPass is true.
      if (commitInPass) {
        effect->SetVector("tint", newTint);
        effect->CommitChanges();
      }
      device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(QuadVertex));
      effect->EndPass();
    }
    effect->End();
    device->EndScene();
  }
  // GetRenderTargetData needs a system memory surface of the same size and format as the render
  // target, hence kSize and X8R8G8B8 again. The mask drops the unused top byte, leaving 0xRRGGBB.
  // Each call copies the whole target.
  static DWORD Pixel(int x, int y) {
    IDirect3DSurface9 *back = nullptr, *copy = nullptr;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    device->CreateOffscreenPlainSurface(kSize, kSize, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr);
    device->GetRenderTargetData(back, copy);
    D3DLOCKED_RECT lr{};
    copy->LockRect(&lr, nullptr, D3DLOCK_READONLY);
    DWORD p = reinterpret_cast<DWORD*>(static_cast<BYTE*>(lr.pBits) + y * lr.Pitch)[x] & 0xFFFFFF;
    copy->UnlockRect();
    copy->Release();
    back->Release();
    return p;
  }
  // Channels within one step of rounding.
  static bool Near(DWORD a, DWORD b) {
    // Compares blue, green and red and ignores the top byte. A difference of 2 still passes: 0x7E
    // matches 0x80, 0x7D does not.
    for (int s = 0; s < 24; s += 8) {
      int d = int((a >> s) & 0xFF) - int((b >> s) & 0xFF);
      if (d < -2 || d > 2) return false;
    }
    return true;
  }

  static HWND window;
  static IDirect3D9* d3d;
  static IDirect3DDevice9* device;
};
HWND EffectTest::window;
IDirect3D9* EffectTest::d3d;
IDirect3DDevice9* EffectTest::device;

TEST_F(EffectTest, ParametersKeepTheirInitialValuesAndNames) {
  ID3DXEffect* effect = Load(Compile(kShaded));
  ASSERT_NE(effect, nullptr);
  D3DXEFFECT_DESC desc{};
  effect->GetDesc(&desc);
  // The six are wvp, tint, tex, fog, start and label; a parameter added to kShaded changes this
  // count.
  EXPECT_EQ(desc.Parameters, 6u);
  EXPECT_EQ(desc.Techniques, 2u);
  D3DXVECTOR4 tint;
  ASSERT_EQ(effect->GetVector("tint", &tint), D3D_OK);
  EXPECT_EQ(tint, D3DXVECTOR4(1, 0.5f, 0, 1));
  INT fog = 0;
  ASSERT_EQ(effect->GetInt("fog", &fog), D3D_OK);
  // GetInt returns a signed value and 0xff102030 has its top bit set, so it is cast back to DWORD
  // before comparing.
  EXPECT_EQ(static_cast<DWORD>(fog), 0xff102030u);
  FLOAT start = 0;
  ASSERT_EQ(effect->GetFloat("start", &start), D3D_OK);
  EXPECT_EQ(start, 10.5f);
  LPCSTR label = nullptr;
  ASSERT_EQ(effect->GetString("label", &label), D3D_OK);
  EXPECT_STREQ(label, "shaded quad");
  EXPECT_NE(effect->GetTechniqueByName("FixedFunction"), nullptr);
  effect->Release();
}

TEST_F(EffectTest, APassDrawsWithItsShadersConstantsTextureAndStates) {
  ID3DXEffect* effect = Load(Compile(kShaded));
  ASSERT_NE(effect, nullptr);
  IDirect3DTexture9* texture = Texture();
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  effect->SetMatrix("wvp", &identity);
  effect->SetTexture("tex", texture);
  effect->SetTechnique("T0");
  Draw(effect);
  // Texel times (1, 0.5, 0) plus (0, 0, 0.25): red, green / blue, white in the four quarters.
  EXPECT_TRUE(Near(Pixel(8, 8), 0xFF0040)) << std::hex << Pixel(8, 8);
  // The green texel times 0.5 is 127.5, about 0x80, and the added 0.25 is 63.75, about 0x40. Such
  // fractions may round either way, so the shader's pixels go through Near.
  EXPECT_TRUE(Near(Pixel(56, 8), 0x008040)) << std::hex << Pixel(56, 8);
  EXPECT_TRUE(Near(Pixel(8, 56), 0x000040)) << std::hex << Pixel(8, 56);
  EXPECT_TRUE(Near(Pixel(56, 56), 0xFF8040)) << std::hex << Pixel(56, 56);
  // The pass's states, while it runs (End puts the device's own back).
  UINT passes = 0;
  // Begin with flags 0 saves the device state that End later restores, so the states must be read
  // between BeginPass and EndPass.
  effect->Begin(&passes, 0);
  effect->BeginPass(0);
  DWORD fogColour = 0, fogStart = 0, fogEnd = 0, minFilter = 0;
  device->GetRenderState(D3DRS_FOGCOLOR, &fogColour);
  device->GetRenderState(D3DRS_FOGSTART, &fogStart);
  device->GetRenderState(D3DRS_FOGEND, &fogEnd);
  device->GetSamplerState(0, D3DSAMP_MINFILTER, &minFilter);
  effect->EndPass();
  effect->End();
  EXPECT_EQ(fogColour, 0xff102030u);
  float startValue, endValue;
  // Fog start and end are floats whose bits travel in a DWORD, so they are copied bit for bit; a
  // cast would convert the integer instead.
  memcpy(&startValue, &fogStart, 4);
  memcpy(&endValue, &fogEnd, 4);
  EXPECT_EQ(startValue, 10.5f);
  EXPECT_EQ(endValue, 100.25f);
  EXPECT_EQ(minFilter, static_cast<DWORD>(D3DTEXF_POINT));
  device->GetRenderState(D3DRS_FOGCOLOR, &fogColour);
  EXPECT_EQ(fogColour, 0u) << "End restores the device's state";

  // The matrix reaches the shader as SetMatrix gives it (row vectors, translation in the
  // fourth row): half size, moved right by half the screen.
  D3DXMATRIX scale, move, m;
  D3DXMatrixScaling(&scale, 0.5f, 0.5f, 1);
  D3DXMatrixTranslation(&move, 0.5f, 0, 0);
  // Scale first, then move: x from -1..1 becomes 0..1 and y becomes -0.5..0.5, so the quad covers
  // pixels 32..63 across and 16..47 down. Its centre is at (48, 32), which puts (40, 20) in the
  // red quarter and (56, 44) in the white one.
  m = scale * move;
  effect->SetMatrix("wvp", &m);
  Draw(effect);
  EXPECT_EQ(Pixel(8, 32), 0u) << "the left half is empty now";
  EXPECT_TRUE(Near(Pixel(40, 20), 0xFF0040)) << std::hex << Pixel(40, 20);
  EXPECT_TRUE(Near(Pixel(56, 44), 0xFF8040)) << std::hex << Pixel(56, 44);

  // A parameter changed inside the pass takes effect with CommitChanges.
  effect->SetMatrix("wvp", &identity);
  D3DXVECTOR4 white(1, 1, 1, 1);
  Draw(effect, true, &white);
  // With the white tint the green texel keeps its full 0xFF; the old tint would still give 0x80
  // here.
  EXPECT_TRUE(Near(Pixel(56, 8), 0x00FF40)) << std::hex << Pixel(56, 8);

  effect->SetTechnique("FixedFunction");
  Draw(effect);
  // This technique selects the texture factor, 0xff00ff00, so the pixel is plain green and can be
  // compared exactly.
  EXPECT_EQ(Pixel(32, 32), 0x00FF00u);
  effect->Release();
  texture->Release();
}

TEST_F(EffectTest, TextWithoutACompiledFormIsRefusedWithItsReason) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"technique T { pass P { LinePattern = 1; } }", "test.fx: line 1: LinePattern has no Direct3D 9 form"},
      {"vector v;\ntechnique T { pass P {\nVertexShaderConstant[0] = <v>; } }",
       "test.fx: line 3: VertexShaderConstant needs a vertex shader assembled in the same pass"},
      // Direct3D 8 effects pack a vector into a colour state; the compiled form cannot.
      {"vector v;\ntechnique T { pass P { FogColor = <v>; } }",
       "test.fx: line 2: the parameter 'v' does not fit FogColor"},
      {"float f;\ntechnique T { pass P { FogColor = <f>; } }", "test.fx(2): parameter type does not fit the state 'f'"},
  };
  // The whole message is compared, so rewording an error or changing its line format means
  // changing the table too.
  for (const auto& c : cases) {
    fx2::CompileResult r = fx2::CompileEffect(c.text, "test.fx", fx2::AssembleWithD3DX9);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error, c.error);
  }
  // The assembler's own complaint, at the block's line.
  fx2::CompileResult r =
      fx2::CompileEffect("technique T {\npass P {\nPixelShader = asm { ps_1_1\nbogus r0 }; } }", "test.fx",
                         fx2::AssembleWithD3DX9);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.compare(0, 11, "test.fx(3):"), 0) << r.error;
}

// Needs fxcompile.exe to be built under dist\tools already; the test runs it as a separate process
// and does not build it.
TEST_F(EffectTest, TheToolWritesAFileTheRuntimeLoads) {
  std::string dir = dvtest::FreshTempDir("fxcompile_tool");
  dvtest::WriteText(dir + "\\shaded.fx", kShaded);
  // Each path is quoted so that a space in a folder name does not split it into two arguments.
  std::string cmd = "\"" + dvtest::BuildPath("dist\\tools\\fxcompile.exe") + "\" \"" + dir + "\\shaded.fx\" \"" + dir +
                    "\\shaded.fxo\"";
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  // CreateProcessA takes a writable command line ending in a null, so the string is copied into a
  // buffer of its own.
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back('\0');
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  WaitForSingleObject(pi.hProcess, 30000);
  // Starts as a failure in case the exit code cannot be read. If the wait runs out after 30
  // seconds, the code is STILL_ACTIVE, which is not 0 either, so the assertion below fails.
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  ASSERT_EQ(code, 0u);
  ID3DXEffect* effect = nullptr;
  ASSERT_EQ(D3DXCreateEffectFromFileA(device, (dir + "\\shaded.fxo").c_str(), nullptr, nullptr, 0, nullptr, &effect,
                                      nullptr),
            D3D_OK);
  EXPECT_NE(effect->GetTechniqueByName("T0"), nullptr);
  effect->Release();
}

}  // namespace
