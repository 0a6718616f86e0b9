// The shader preview exports as the settings program calls them, from each build of
// d3d8.dll, against the real runtime: every frame is read back from the tool device's back
// buffer as it is presented to the settings program's window.
#include <gtest/gtest.h>
#include <windows.h>

#include <d3dx8.h>

#include <string>

#include "device_watch.h"
#include "test_images.h"
#include "test_support/effect_files.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "test_support/test_window.h"

namespace {

// Holds one loaded build and its four preview exports. The library reference goes in the
// destructor, which does not call end, so a test that leaves a preview open ends it itself while
// the object still lives.
struct Preview {
  HMODULE library = nullptr;
  BYTE(WINAPI* compile)(HWND, DWORD, const char*, const char*, const char*) = nullptr;
  BYTE(WINAPI* chain)(HWND, const char*, const char*) = nullptr;
  void(WINAPI* frame)(DWORD) = nullptr;
  void(WINAPI* end)() = nullptr;

  // A failed load or a missing export leaves null pointers behind, which is why the tests assert
  // complete() before the first call.
  explicit Preview(const std::string& variant) {
    library = LoadLibraryA(dvtest::BuildPath("dist\\" + variant + "\\d3d8.dll").c_str());
    if (!library) return;
    compile = reinterpret_cast<decltype(compile)>(GetProcAddress(library, "VyrShader_CompileShader"));
    chain = reinterpret_cast<decltype(chain)>(GetProcAddress(library, "VyrShader_PreviewShaderChain"));
    frame = reinterpret_cast<decltype(frame)>(GetProcAddress(library, "VyrShader_RenderFrame"));
    end = reinterpret_cast<decltype(end)>(GetProcAddress(library, "VyrShader_EndShader"));
  }
  ~Preview() {
    if (library) FreeLibrary(library);
  }
  bool complete() const { return compile && chain && frame && end; }
};

// The channels are chosen so that the sums and differences in the tests never carry from one into
// the next: kLeft has green 0x20, and adding 0x60 gives 0x80 with red and blue unchanged.
constexpr uint32_t kLeft = 0x402010, kRight = 0x104020, kSecond = 0x204080;
constexpr uint32_t kSplashLeft = 0x336699, kSplashRight = 0x993366;

// Names no texture, so it inverts whatever the preview has bound to stage 0. Point filtering keeps
// the texels exact, which the pixel comparisons need.
const char* kInvert =
    "technique T0 { pass P0 { ZEnable = False; AlphaBlendEnable = False; MinFilter[0] = Point; MagFilter[0] = Point;\n"
    "  PixelShader = asm { ps.1.1\n tex t0\n mov r0, 1-t0 }; } }\n";
// Adds 32 to the green of whatever the preview binds to stage 0.
const char* kAddGreen =
    "technique T0 { pass P0 { ZEnable = False; AlphaBlendEnable = False; MinFilter[0] = Point; MagFilter[0] = Point;\n"
    "  PixelShader = asm { ps.1.1\n def c0, 0, 0.1254902, 0, 0\n tex t0\n add r0, t0, c0 }; } }\n";
// Takes its picture from the parameter named lastframe instead of the texture already on stage 0,
// so the frame shows which image the preview put there.
const char* kShowLastframe =
    "texture lastframe;\n"
    "technique T0 { pass P0 { ZEnable = False; AlphaBlendEnable = False; Texture[0] = <lastframe>;\n"
    "  MinFilter[0] = Point; MagFilter[0] = Point; PixelShader = asm { ps.1.1\n tex t0\n mov r0, t0 }; } }\n";
// Opens two braces and closes one, so the technique never ends.
const char* kBroken = "technique T0 { pass P0 { ZEnable = False } \n";
// Well-formed, but its technique is T1. It separates an effect that fails to compile from one that
// compiles and lacks T0.
const char* kOtherTechnique = "technique T1 { pass P0 { ZEnable = False; } }\n";

// A folder as the settings program's: the effects, as the build loads them, two images, the
// splash image and the shader list folder; the current folder while the case runs.
std::string PreviewFolder(const std::string& name, const std::string& variant) {
  const std::string dir = dvtest::FreshTempDir(name + "_" + variant);
  dvtest::MakeDirs(dir + "\\Data Files\\shaders\\default");
  dvtest::MakeDirs(dir + "\\Data Files\\Splash");
  dvtest::WriteEffect(dir + "\\invert.fx", variant, kInvert);
  dvtest::WriteEffect(dir + "\\add_green.fx", variant, kAddGreen);
  dvtest::WriteEffect(dir + "\\show_lastframe.fx", variant, kShowLastframe);
  dvtest::WriteEffect(dir + "\\other.fx", variant, kOtherTechnique);
  // Text that compiles nowhere, as it stands.
  dvtest::WriteText(dir + "\\broken.fx", kBroken);
  // Stretched over a 512 pixel frame, each of the eight columns covers 64 pixels: x = 100 falls in
  // column 1, on the left half, and x = 400 in column 6, on the right.
  testimages::WriteBmp(dir + "\\first.bmp", 8, 8, testimages::Halves(8, 8, kLeft, kRight));
  testimages::WriteBmp(dir + "\\second.bmp", 4, 4, testimages::Halves(4, 4, kSecond, kSecond));
  // The only image in the Splash folder, with colours that neither BMP has, so a frame showing
  // them proves that the splash was used.
  testimages::WriteTga(dir + "\\Data Files\\Splash\\Splash_Gloomwing.tga", 16, 16,
                       testimages::Halves(16, 16, kSplashLeft, kSplashRight));
  // The tests pass bare names such as invert.fx, which resolve only while this folder is current.
  SetCurrentDirectoryA(dir.c_str());
  return dir;
}

// Takes a string with its length because the list holds names that each end in a zero byte; a
// plain C string would stop at the first one.
void WriteList(const std::string& dir, const std::string& bytes) {
  dvtest::WriteBytes(dir + "\\Data Files\\shaders\\default\\active.sav", dvtest::Bytes(bytes.begin(), bytes.end()));
}

// Whether the read worked is not passed on, so a test that cares if the file exists asks
// FileExists instead.
std::string ReadText(const std::string& path) {
  dvtest::Bytes b;
  dvtest::ReadBytes(path, b);
  return std::string(b.begin(), b.end());
}

// What our D3DX says of a broken effect, on a device of the test's own.
std::string CompilerText(HWND window, const std::string& file) {
  IDirect3D8* d3d = dvtest::SystemDirect3D8();
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = pp.BackBufferHeight = 64;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.Windowed = TRUE;
  pp.hDeviceWindow = window;
  IDirect3DDevice8* device = nullptr;
  std::string text;
  // Without a device the text stays empty, as it does when the compiler has nothing to report. The
  // caller has to check for that before using it as an expected message.
  if (SUCCEEDED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device))) {
    ID3DXEffect* effect = nullptr;
    ID3DXBuffer* errors = nullptr;
    D3DXCreateEffectFromFileA(device, file.c_str(), &effect, &errors);
    if (effect) effect->Release();
    if (errors) {
      text.assign(static_cast<const char*>(errors->GetBufferPointer()));
      errors->Release();
    }
    device->Release();
  }
  d3d->Release();
  return text;
}

// The full builds of both back-ends preview for real.
class ShaderPreview : public ::testing::TestWithParam<const char*> {
 protected:
  // gtest counts the instantiated cases and the plain TEST_F as two suites, so a full run comes
  // through here twice, and window then holds the newer handle.
  static void SetUpTestSuite() {
    ASSERT_TRUE(devicewatch::Install());
    ASSERT_TRUE(devicewatch::Install9());
    window = dvtest::OpenTestWindow("ShaderPreview", 0, 0, 512, 512);
  }
  static HWND window;
};
HWND ShaderPreview::window = nullptr;

TEST_P(ShaderPreview, CompileChecksAnEffectAndReportsIntoTempShader) {
  const std::string variant = GetParam();
  Preview p(variant);
  ASSERT_TRUE(p.complete());
  const std::string dir = PreviewFolder("preview_compile", variant);
  // Text that no export writes, so a file left alone can be told from one that was emptied or
  // rewritten.
  dvtest::WriteText(dir + "\\TempShader", "older text");

  // A second argument of 0 only checks the effect and needs no images; with 1 the call also opens
  // a preview that frame can draw.
  EXPECT_EQ(p.compile(window, 0, nullptr, nullptr, "invert.fx"), 1);
  EXPECT_EQ(devicewatch::OpenDevices(), 0) << "a check alone leaves no device open";
  EXPECT_EQ(ReadText(dir + "\\TempShader"), "older text") << "success writes nothing";

  // The compiler's own text: our D3DX 8's, or (left to the check below) the platform D3DX 9's.
  const std::string compiler = dvtest::IsD3D9Variant(variant) ? "" : CompilerText(window, "broken.fx");
  // An empty message selects the looser check in the loop below. This keeps a Direct3D 8 build
  // from ending up there because CompilerText failed.
  ASSERT_TRUE(dvtest::IsD3D9Variant(variant) || !compiler.empty());
  const struct {
    const char* effect;
    std::string message;
  } failures[] = {
      {"broken.fx", compiler},
      {"nothere.fx", "Error: Could not create effect\n"},
      {"other.fx", "Shader validation error\n"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.effect);
    EXPECT_EQ(p.compile(window, 0, nullptr, nullptr, f.effect), 0);
    // Only broken.fx on the Direct3D 9 build has no exact text to compare with. It still must not
    // get the message that belongs to a missing file.
    if (f.message.empty()) {
      const std::string text = ReadText(dir + "\\TempShader");
      EXPECT_FALSE(text.empty());
      EXPECT_NE(text, "Error: Could not create effect\n");
    } else {
      // An exact match also shows that the message replaces the previous one, with nothing left
      // over from a longer text.
      EXPECT_EQ(ReadText(dir + "\\TempShader"), f.message);
    }
    EXPECT_EQ(devicewatch::OpenDevices(), 0);
  }
  // The message goes only into a file the settings program made.
  DeleteFileA((dir + "\\TempShader").c_str());
  EXPECT_EQ(p.compile(window, 0, nullptr, nullptr, "broken.fx"), 0);
  EXPECT_FALSE(dvtest::FileExists(dir + "\\TempShader"));
  // No device: the device message.
  dvtest::WriteText(dir + "\\TempShader", "");
  devicewatch::RefuseDevices(true);
  EXPECT_EQ(p.compile(window, 0, nullptr, nullptr, "invert.fx"), 0);
  // The refusal is kept by devicewatch and not by the preview, so it is lifted at once, before it
  // can reach later calls and tests.
  devicewatch::RefuseDevices(false);
  EXPECT_EQ(ReadText(dir + "\\TempShader"), "Error: Could not create direct 3d device\n");
}

TEST_P(ShaderPreview, CompiledEffectDrawsOverTheImages) {
  const std::string variant = GetParam();
  Preview p(variant);
  ASSERT_TRUE(p.complete());
  const std::string dir = PreviewFolder("preview_compiled", variant);
  ASSERT_EQ(p.compile(window, 1, "first.bmp", "second.bmp", "invert.fx"), 1);
  EXPECT_EQ(devicewatch::OpenDevices(), 1) << "a preview keeps its device";
  // Frame 0 draws the first image alone and frame 1 runs the effect over it, so the pair shows
  // what the effect changed.
  p.frame(0);
  EXPECT_EQ(devicewatch::LastFrameWidth(), 512u);
  EXPECT_EQ(devicewatch::Pixel(100, 256), kLeft);
  EXPECT_EQ(devicewatch::Pixel(400, 256), kRight);
  p.frame(1);
  // For the left half this is 0xFFFFFF - 0x402010 = 0xBFDFEF, each channel inverted on its own.
  EXPECT_EQ(devicewatch::Pixel(100, 256), 0xFFFFFF - kLeft);
  EXPECT_EQ(devicewatch::Pixel(400, 256), 0xFFFFFF - kRight);
  EXPECT_EQ(devicewatch::Pixel(0, 0), 0xFFFFFF - kLeft) << "the quad covers the whole frame";
  EXPECT_EQ(devicewatch::Pixel(511, 511), 0xFFFFFF - kRight);

  // The second image is lastframe; without names both are the splash image at full size.
  ASSERT_EQ(p.compile(window, 1, "first.bmp", "second.bmp", "show_lastframe.fx"), 1);
  EXPECT_EQ(devicewatch::OpenDevices(), 1) << "the old preview went first";
  p.frame(1);
  // The first image would give kLeft here, so kSecond can only have come through lastframe.
  EXPECT_EQ(devicewatch::Pixel(100, 256), kSecond);
  ASSERT_EQ(p.compile(window, 1, nullptr, nullptr, "show_lastframe.fx"), 1);
  p.frame(0);
  EXPECT_EQ(devicewatch::Pixel(64, 256), kSplashLeft);
  EXPECT_EQ(devicewatch::Pixel(448, 256), kSplashRight);
  p.frame(1);
  EXPECT_EQ(devicewatch::Pixel(64, 256), kSplashLeft);

  p.end();
  EXPECT_EQ(devicewatch::OpenDevices(), 0);
  // Counted after end, so any later present shows up as a difference. The failed preview below is
  // held to the same number.
  const int presents = devicewatch::Presents();
  p.frame(0);
  p.frame(1);
  EXPECT_EQ(devicewatch::Presents(), presents) << "no frame after the preview ended";

  // A preview whose image is missing keeps its device until it is ended, and draws nothing.
  dvtest::WriteText(dir + "\\TempShader", "");
  EXPECT_EQ(p.compile(window, 1, "nothere.bmp", nullptr, "invert.fx"), 0);
  EXPECT_EQ(ReadText(dir + "\\TempShader"), "Error: Could not load texture\n");
  EXPECT_EQ(devicewatch::OpenDevices(), 1);
  p.frame(1);
  EXPECT_EQ(devicewatch::Presents(), presents);
  p.end();
  EXPECT_EQ(devicewatch::OpenDevices(), 0);
}

TEST_P(ShaderPreview, ChainRunsEachEffectOnThePreviousOne) {
  const std::string variant = GetParam();
  Preview p(variant);
  ASSERT_TRUE(p.complete());
  const std::string dir = PreviewFolder("preview_chain", variant);
  // The second and third effect read the one before them through lastshader on stage 0.
  WriteList(dir, std::string("add_green.fx\0add_green.fx\0add_green.fx\0", 39));
  // The chain answers 0 for success and a code for a failure, where compile answers 1 for success.
  // The list above is three names of 12 characters, each with its zero: 3 * 13 = 39 bytes.
  ASSERT_EQ(p.chain(window, "first.bmp", "second.bmp"), 0);
  p.frame(1);
  // Each pass adds 32, or 0x20, to green: 0x402010 becomes 0x408010 after three. If the passes all
  // read the first image, the result would be 0x404010.
  EXPECT_EQ(devicewatch::Pixel(100, 256), kLeft + 0x6000);
  EXPECT_EQ(devicewatch::Pixel(400, 256), kRight + 0x6000);
  p.frame(0);
  EXPECT_EQ(devicewatch::Pixel(100, 256), kLeft) << "without shaders the image alone";
  p.frame(1);
  EXPECT_EQ(devicewatch::Pixel(100, 256), kLeft + 0x6000) << "every frame starts from the image again";

  // An empty list is an empty chain: the image comes through unchanged; no names, the splash.
  WriteList(dir, "");
  ASSERT_EQ(p.chain(window, nullptr, nullptr), 0);
  // The chain before this one was not ended, so a count of one shows that starting a new chain
  // released the old device.
  EXPECT_EQ(devicewatch::OpenDevices(), 1);
  p.frame(1);
  EXPECT_EQ(devicewatch::Pixel(64, 256), kSplashLeft);
  EXPECT_EQ(devicewatch::Pixel(448, 256), kSplashRight);
  p.end();
  EXPECT_EQ(devicewatch::OpenDevices(), 0);
}

TEST_P(ShaderPreview, ChainFailuresReleaseTheDevice) {
  const std::string variant = GetParam();
  Preview p(variant);
  ASSERT_TRUE(p.complete());
  const struct {
    const char* name;
    const char* list;  // null: no list file
    // Given apart from the text because the names contain zeros: "invert.fx" and "broken.fx" with
    // their zeros make 10 + 10 = 20 bytes. The case with 9 bytes leaves out the closing zero on
    // purpose.
    size_t listSize;
    const char* image1;
    // False makes devicewatch refuse the device. That case has an empty list, which is a valid
    // chain, so the refusal alone causes the failure.
    bool device;
    BYTE code;
  } cases[] = {
      {"no device", "", 0, "first.bmp", false, 1},
      {"an effect that does not compile", "invert.fx\0broken.fx\0", 20, "first.bmp", true, 3},
      {"an effect file that is missing", "nothere.fx\0", 11, "first.bmp", true, 3},
      {"no list file", nullptr, 0, "first.bmp", true, 4},
      {"an effect without T0", "invert.fx\0other.fx\0", 19, "first.bmp", true, 5},
      {"bytes but no complete name", "invert.fx", 9, "first.bmp", true, 5},
      {"an image that is missing", "invert.fx\0", 10, "nothere.bmp", true, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one folder name, so the case without a list relies on getting the folder
    // back without the active.sav of the case before.
    const std::string dir = PreviewFolder("preview_chain_failure", variant);
    if (c.list) WriteList(dir, std::string(c.list, c.listSize));
    const int presents = devicewatch::Presents();
    devicewatch::RefuseDevices(!c.device);
    EXPECT_EQ(p.chain(window, c.image1, "second.bmp"), c.code);
    devicewatch::RefuseDevices(false);
    // A failed chain gives its device back by itself, unlike a failed compile with a preview,
    // which holds on to it until end.
    EXPECT_EQ(devicewatch::OpenDevices(), 0);
    p.frame(1);
    EXPECT_EQ(devicewatch::Presents(), presents);
  }
  // A name too long for the list names no effect that could be made.
  const std::string dir = PreviewFolder("preview_chain_long_name", variant);
  WriteList(dir, std::string(300, 'a') + std::string(1, '\0'));
  // The same code as for an effect file that is missing.
  EXPECT_EQ(p.chain(window, "first.bmp", "second.bmp"), 3);
  EXPECT_EQ(devicewatch::OpenDevices(), 0);
}

// A plain TEST_F that names its builds itself, because GetParam works only in the instantiated
// cases.
TEST_F(ShaderPreview, TheReducedBuildsKeepTheNamesAndDoNothing) {
  for (const char* variant : {"dx8-reduced", "dx9-reduced"}) {
    SCOPED_TRACE(variant);
    Preview p(variant);
    ASSERT_TRUE(p.complete());
    const std::string dir = PreviewFolder("preview_stub", variant);
    WriteList(dir, "");
    dvtest::WriteText(dir + "\\TempShader", "older text");
    const int presents = devicewatch::Presents();
    EXPECT_EQ(p.compile(window, 1, "first.bmp", "second.bmp", "broken.fx"), 0);
    // Here 0 is the chain's success value, while for compile it means failure. The counts and the
    // untouched TempShader below show that neither call did any work.
    EXPECT_EQ(p.chain(window, "first.bmp", "second.bmp"), 0);
    p.frame(1);
    p.end();
    EXPECT_EQ(devicewatch::Presents(), presents);
    EXPECT_EQ(devicewatch::OpenDevices(), 0);
    EXPECT_EQ(ReadText(dir + "\\TempShader"), "older text");
  }
}

// The reduced builds stay out of this list: their exports answer 0 and draw nothing, which the
// parameterised cases would report as failures.
INSTANTIATE_TEST_SUITE_P(FullBuilds, ShaderPreview, ::testing::Values("dx8-full", "dx9-full"));

}  // namespace
