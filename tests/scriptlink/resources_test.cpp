// The script tables in-process against a real device: loading only from their folders, the
// table limits, the resource commands' edge cases, the canvas, markers and the teardown.
#include <cstring>
#include <string>

#include "command_text.h"
#include "graphics/marker_texture.h"
#include "graphics/script_overrides.h"
#include "graphics/script_resources.h"
#include "graphics/shader_chain.h"
#include "graphics_fixture.h"
#include "scriptlink/script_link.h"
#include "test_assets.h"
#include "test_support/files.h"
#include "test_support/paths.h"

namespace graphicstest {
namespace {

const char* openedName;
// Takes the place of the game's file-open routine and opens nothing. Only the pointer is kept, so
// a test may look at it only while the name it passed, or the one put in its place, still exists.
void* __cdecl RecordOpen(const char* name, const char*) {
  openedName = name;
  return nullptr;
}

// Works in a fresh folder of its own with the game's data folders, so relative resource
// paths resolve there.
class ResourceTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof(previous), previous);
    // The current directory belongs to the whole process, so it is saved here and put back in
    // TearDown; otherwise later tests would run in this folder.
    previous_ = previous;
    folder_ = dvtest::FreshTempDir("script_resources");
    for (const char* d : {"Data Files\\Textures", "Data Files\\shaders", "Data Files\\Vyr meshes"}) {
      dvtest::MakeDirs(folder_ + "\\" + d);
    }
    SetCurrentDirectoryA(folder_.c_str());
    // Effects do not load without this, so it is on by default and the effect test turns it off
    // for one check.
    settings.useVideoMemory = 1;
    Texture("red.bmp", linktest::SolidBmp(8, 8, 0xFF0000));
  }
  // The overlay sprite is not one of the script tables, so it is released on its own. Both go
  // before the base class tears down its part, and the pointer is cleared so that nothing uses the
  // released sprite.
  void TearDown() override {
    ReleaseScriptResources();
    if (deviceResources.overlaySprite) deviceResources.overlaySprite->Release();
    deviceResources.overlaySprite = nullptr;
    SetCurrentDirectoryA(previous_.c_str());
    GraphicsTest::TearDown();
  }
  void Texture(const std::string& name, const linktest::FileBytes& bytes) {
    dvtest::WriteBytes(folder_ + "\\Data Files\\Textures\\" + name, bytes);
  }
  void Effect(const std::string& name, const std::string& text) {
    dvtest::WriteText(folder_ + "\\Data Files\\shaders\\" + name, text);
  }
  void Mesh(const std::string& name, const std::string& text) {
    dvtest::WriteText(folder_ + "\\Data Files\\Vyr meshes\\" + name, text);
  }
  // Plays the text as one read from the pipe: the encoded bytes go into the link's buffer and run
  // before this returns, so a test can check the tables right away. The length is not checked
  // here, so the text must fit the buffer.
  void Send(const std::string& text) {
    linktest::Bytes bytes = linktest::Encode(text);
    std::memcpy(scriptLink.commandBuffer, bytes.data(), bytes.size());
    RunScriptCommands(bytes.size());
  }
  // Release returns the count that remains, so a paired AddRef and Release reads the number of
  // references without changing it.
  static ULONG References(IUnknown* object) {
    object->AddRef();
    return object->Release();
  }
  ScriptResources& r = scriptResources;
  std::string folder_, previous_;
};

TEST_F(ResourceTest, TexturesLoadOnlyFromTheirFolderAndTheTableHoldsThirtyTwo) {
  dvtest::WriteBytes(folder_ + "\\Data Files\\secret.bmp", linktest::SolidBmp(4, 4, 0x00FF00));
  // A valid bitmap under this name proves that the name itself is refused by the texture loader
  // and not a missing file.
  Texture("#intro", linktest::SolidBmp(4, 4, 0x00FF00));
  const int red = FindOrLoadTexture("red.bmp", kLoad);
  ASSERT_GE(red, 0);
  EXPECT_EQ(FindOrLoadTexture("red.bmp", kLookup), red);
  EXPECT_EQ(FindOrLoadTexture("missing.bmp", kLoad), -1);
  // Each of these leads to an existing file, by a parent folder, a rooted path, a full path, a
  // reserved first character or a detour through a subfolder.
  for (const std::string& name : {std::string("..\\secret.bmp"), std::string("\\Data Files\\secret.bmp"),
                                  folder_ + "\\Data Files\\secret.bmp", std::string("#intro"),
                                  std::string("sub\\..\\..\\secret.bmp")}) {
    EXPECT_EQ(FindOrLoadTexture(name.c_str(), kLoad), -1) << name;
  }
  // red.bmp already holds one slot, so starting at 1 fills the table exactly. It also shows that
  // the refused names above used up no slot.
  for (int i = 1; i < kTextureSlots; ++i) {
    const std::string name = "t" + std::to_string(i) + ".bmp";
    Texture(name, linktest::SolidBmp(4, 4, 0x0000FF));
    ASSERT_GE(FindOrLoadTexture(name.c_str(), kLoad), 0) << i;
  }
  Texture("one-more.bmp", linktest::SolidBmp(4, 4, 0x0000FF));
  EXPECT_EQ(FindOrLoadTexture("one-more.bmp", kLoad), -1);
  FreeTexture(red);
  EXPECT_EQ(FindOrLoadTexture("red.bmp", kLookup), -1);
  // The only free slot is the one red.bmp had, so the new texture must get that same index.
  EXPECT_EQ(FindOrLoadTexture("one-more.bmp", kLoad), red);
}

TEST_F(ResourceTest, EffectsNeedVideoMemoryAndKnowWhetherTheyWantLights) {
  Effect("plain.fx", linktest::SolidColourEffect(1, 0, 0));
  // This effect differs from the plain one in declaring `requireslights`, which is what the loader
  // has to notice.
  Effect("lit.fx",
         "float requireslights;\ntechnique T0 {\n  pass P0 {\n    PixelShaderConstant1[0] = <requireslights>;\n"
         "    PixelShader = asm {\n      ps.1.1\n      mov r0, c0\n    };\n  }\n}\n");
  settings.useVideoMemory = 0;
  EXPECT_EQ(FindOrLoadEffect("plain.fx", kLoad), -1);
  settings.useVideoMemory = 1;
  const int plain = FindOrLoadEffect("plain.fx", kLoad), lit = FindOrLoadEffect("lit.fx", kLoad);
  ASSERT_GE(plain, 0);
  ASSERT_GE(lit, 0);
  EXPECT_FALSE(r.effects[plain].requiresLights);
  EXPECT_TRUE(r.effects[lit].requiresLights);
  // The path leads back into the right folder to a file that exists, and is refused all the same
  // because it climbs out first.
  EXPECT_EQ(FindOrLoadEffect("..\\shaders\\plain.fx", kLoad), -1);
  // Fullscreen passes are counted while they are on, and a freed one stops counting.
  Send("SE s:plain.fx SE s:plain.fx SE s:lit.fx");
  // Enabling plain.fx twice counts once, so the total is 2 and not 3.
  EXPECT_EQ(scriptShadersActive, 2);
  Send("SD s:lit.fx SD s:lit.fx");
  // Likewise the second SD must not lower the count again, or plain.fx would no longer be counted.
  EXPECT_EQ(scriptShadersActive, 1);
  EXPECT_TRUE(ScriptEffectSlot(plain).fullscreen);
  Send("Sf s:plain.fx");
  EXPECT_EQ(scriptShadersActive, 0);
  EXPECT_EQ(ScriptEffectSlot(plain).effect, nullptr);
  // A script can override what was found at load time: Sn clears the flag and Sg sets it.
  Send("Sn s:lit.fx");
  EXPECT_FALSE(r.effects[lit].requiresLights);
  Send("Sg s:lit.fx");
  EXPECT_TRUE(r.effects[lit].requiresLights);
}

TEST_F(ResourceTest, EffectVariablesReachTheNamedEffectOrTheChainsFirst) {
  Effect("tint.fx", linktest::TintEffect());
  // No chain effect loaded: an empty name finds no target and loads nothing.
  Send("SV s: s:tint f:1 f:0 f:0 f:1");
  for (const EffectSlot& e : r.effects) EXPECT_EQ(e.effect, nullptr);
  // The effect was not loaded before, so this shows that setting a variable on a named effect
  // loads it.
  Send("SV s:tint.fx s:tint f:0 f:1 f:0 f:1");
  const int slot = FindOrLoadEffect("tint.fx", kLookup);
  ASSERT_GE(slot, 0);
  D3DXVECTOR4 v;
  ASSERT_EQ(r.effects[slot].effect->GetVector("tint", &v), D3D_OK);
  EXPECT_EQ(v.y, 1.0f);
  // With an empty name the chain's first effect gets it.
  ID3DXEffect* chain = nullptr;
  ASSERT_EQ(D3DXCreateEffectFromFileA(RealDevice(), (folder_ + "\\Data Files\\shaders\\tint.fx").c_str(), &chain,
                                      nullptr),
            D3D_OK);
  shaderChain.effects[0] = chain;
  shaderChain.count = 1;
  // SF sends one float where SV sends four. The SV after it in the same read must still be taken
  // apart correctly, and its 0.5 replaces the 0.25.
  Send("SF s: s:tint f:0.25 SV s: s:tint f:0.5 f:0 f:0 f:1");
  ASSERT_EQ(chain->GetVector("tint", &v), D3D_OK);
  EXPECT_EQ(v.x, 0.5f);
  // The chain is emptied before the release so that it does not keep a pointer to an effect that
  // is gone.
  shaderChain = ShaderChain{};
  chain->Release();
}

TEST_F(ResourceTest, MeshesWithTooManyMaterialsAreRefusedAndNamesAreShort) {
  Mesh("nine.x", linktest::SquareMeshX(9, ""));
  Mesh("square.x", linktest::SquareMeshX(1, "red.bmp"));
  Mesh("bare.x", linktest::SquareMeshX(0, ""));
  // The count and the slots are both checked, because a refusal after loading has begun must not
  // leave a slot half taken.
  EXPECT_EQ(FindOrLoadMesh("nine", "nine.x"), -1);
  EXPECT_EQ(r.meshCount, 0);
  for (const MeshSlot& m : r.meshes) EXPECT_FALSE(m.used);
  // A name of 33 characters is refused and one of 32 accepted below, which pins the limit from
  // both sides.
  EXPECT_EQ(FindOrLoadMesh(std::string(33, 'n').c_str(), "square.x"), -1);
  EXPECT_EQ(FindOrLoadMesh("away", "..\\Textures\\red.bmp"), -1);
  const int square = FindOrLoadMesh(std::string(32, 's').c_str(), "square.x");
  ASSERT_GE(square, 0);
  // A mesh without materials is still a valid mesh and takes a slot.
  EXPECT_EQ(FindOrLoadMesh("bare", "bare.x") >= 0, true);
  EXPECT_EQ(r.meshCount, 2);
  const MeshSlot& m = r.meshes[square];
  EXPECT_EQ(m.materialCount, 1u);
  // The mesh's material uses the entry in the texture table, so the same file is not loaded a
  // second time.
  EXPECT_EQ(m.textures[0], r.textures[FindOrLoadTexture("red.bmp", kLookup)].texture);
  // A mesh nobody has placed stands at the origin.
  EXPECT_EQ(m.worldMatrix._11, 1.0f);
  EXPECT_EQ(m.worldMatrix._41, 0.0f);
  FreeMesh(square);
  EXPECT_EQ(r.meshCount, 1);
}

TEST_F(ResourceTest, MeshCommandsMoveAndAnimateAndIgnoreBadIndexes) {
  Mesh("square.x", linktest::SquareMeshX(1, "red.bmp"));
  // mp places the mesh at x = 1 and mM moves it by 1 more, giving 2. The scale of 2 appears in _11
  // but must not stretch the position, so _41 is 2 and not 4.
  Send("ml s:box s:square.x mp s:box f:1 f:0 f:0 mM s:box f:1 f:0 f:0 ms s:box f:2 f:2 f:2");
  // With no file name this only looks the mesh up and cannot load one.
  const int slot = FindOrLoadMesh("box", nullptr);
  ASSERT_GE(slot, 0);
  MeshSlot& m = r.meshes[slot];
  EXPECT_EQ(m.position.x, 2.0f);
  EXPECT_EQ(m.worldMatrix._41, 2.0f);
  EXPECT_EQ(m.worldMatrix._11, 2.0f);
  IDirect3DTexture8* before = m.textures[0];
  // A material index of 8, a texture that cannot be loaded and a mesh that does not exist must
  // each leave the slot as it was.
  Send("mt s:box s:red.bmp w:8 mt s:box s:missing.bmp w:1 mp s:nobody f:5 f:5 f:5");
  EXPECT_EQ(m.textures[0], before);
  EXPECT_EQ(m.textures[1], nullptr);
  // An empty texture name is not an error: it takes the texture off the material.
  Send("mt s:box s: w:0");
  EXPECT_EQ(m.textures[0], nullptr);
  Send("me s:box mv s:box f:1 f:0 f:0 ma s:box f:0 f:0 f:3.1415927");
  // Half a second at 1 unit a second moves x from 2 to 2.5, and at pi radians a second turns the
  // mesh by a quarter. _11 is then the scale 2 times cos(90°), which is 0.
  AnimateMeshes(0.5f);
  EXPECT_FLOAT_EQ(m.position.x, 2.5f);
  EXPECT_FLOAT_EQ(m.worldMatrix._41, 2.5f);
  EXPECT_NEAR(m.worldMatrix._11, 0.0f, 1e-5);  // turned a quarter round about z
  Send("mV s:box mA s:box");
  EXPECT_EQ(m.animation, 0u);
  // Time passes again after both animations are stopped, so a flag that had only seemed cleared
  // would move the mesh past 2.5.
  AnimateMeshes(1.0f);
  EXPECT_FLOAT_EQ(m.position.x, 2.5f);
  Send("mD s:box");
  // Outside subset mode the mesh is drawn from its own buffer in one go; the square's 2 triangles
  // and 4 vertices show that the buffer covers all of it.
  EXPECT_FALSE(m.subsetMode);
  EXPECT_NE(m.vertexBuffer, nullptr);
  EXPECT_EQ(m.triangleCount, 2u);
  EXPECT_EQ(m.vertexCount, 4u);
  Send("mw");
  EXPECT_EQ(r.meshCount, 0);
}

TEST_F(ResourceTest, HudCommandsCountVisibleElements) {
  Effect("plain.fx", linktest::SolidColourEffect(1, 0, 0));
  // The second He must not count the element twice, and Hs on an unknown name must not create an
  // element.
  Send("Hl s:a s:red.bmp He s:a He s:a Hp s:a f:10 f:20 Hs s:missing f:9 f:9");
  const int a = FindOrCreateHud("a", nullptr);
  ASSERT_GE(a, 0);
  EXPECT_EQ(r.hudActive, 1);
  EXPECT_EQ(r.huds[a].position.y, 20.0f);
  EXPECT_EQ(r.huds[a].scale.x, 1.0f);
  EXPECT_EQ(FindOrCreateHud("missing", nullptr), -1);
  Send("HE s:a s:plain.fx");
  EXPECT_NE(r.huds[a].effect, nullptr);
  // An effect that cannot be loaded leaves the present one in place, whereas the empty name below
  // removes it.
  Send("HE s:a s:missing.fx");
  EXPECT_NE(r.huds[a].effect, nullptr);
  Send("HE s:a s:");
  EXPECT_EQ(r.huds[a].effect, nullptr);
  Send("HF s:a");
  // The 8-pixel texture is stretched over a width of 320, a scale of 40, and the element goes back
  // to the origin.
  EXPECT_EQ(r.huds[a].scale.x, 320.0f / 8);
  EXPECT_EQ(r.huds[a].position.y, 0.0f);
  // Hiding twice must lower the count only once, or it would fall below zero.
  Send("Hd s:a Hd s:a");
  EXPECT_EQ(r.hudActive, 0);
  // The element is freed while visible, so freeing has to take it out of the count itself.
  Send("He s:a Hf s:a");
  EXPECT_EQ(r.hudActive, 0) << "a freed element is no longer drawn";
  EXPECT_EQ(FindOrCreateHud("a", nullptr), -1);
}

TEST_F(ResourceTest, CanvasRedrawsOnlyThirtyTwoBitTexturesAndGivesTheTargetBack) {
  // The canvas draws with this sprite, which the fixture does not create.
  ASSERT_EQ(D3DXCreateSprite(RealDevice(), &deviceResources.overlaySprite), D3D_OK);
  Texture("deep.bmp", linktest::Solid16BitBmp(8, 8, 0x001F));
  Texture("blue.bmp", linktest::SolidBmp(16, 16, 0x0000FF));
  recorder.calls.clear();
  // The refused tb must also disarm the tt and te after it; the empty record shows that none of
  // them touched the render target.
  Send("tb s:deep.bmp tt s:red.bmp te");
  EXPECT_TRUE(recorder.Calls("SetRenderTarget").empty());
  const int blue = FindOrLoadTexture("blue.bmp", kLoad);
  ASSERT_GE(blue, 0);
  // The 8 x 8 red texture drawn into the top-left quarter; the rest stays blue.
  Send("tb s:blue.bmp ts f:1 f:1 tt s:red.bmp te");
  IDirect3DTexture8* t = r.textures[blue].texture;
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(t->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  const DWORD* row0 = static_cast<const DWORD*>(locked.pBits);
  // Pitch is in bytes, so the row is found through a byte pointer. Pixel 12, 12 lies outside the 8
  // x 8 sprite, pixel 2, 0 inside it.
  const DWORD* row12 = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(locked.pBits) + 12 * locked.Pitch);
  EXPECT_EQ(row0[2] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(row12[12] & 0xFFFFFF, 0x0000FFu);
  t->UnlockRect(0);
  IDirect3DSurface8* target = nullptr;
  RealDevice()->GetRenderTarget(&target);
  EXPECT_EQ(target, deviceResources.backBuffer);
  // GetRenderTarget adds a reference, which has to be given back each time.
  if (target) target->Release();
  // A canvas the read leaves open is ended with it.
  Send("tb s:blue.bmp");
  RealDevice()->GetRenderTarget(&target);
  EXPECT_EQ(target, deviceResources.backBuffer);
  if (target) target->Release();
}

TEST_F(ResourceTest, MarkerFilesPickATextureAndAnEffect) {
  settings.markerTextures = 1;
  Effect("plain.fx", linktest::SolidColourEffect(0, 0, 1));
  // The mixed case in the marker is deliberate: the slot is looked up as "red.bmp" further down.
  const std::string marker = std::string("Vyr") + "Red.BMP" + '\0' + "plain.fx" + '\0';
  Texture("marked.dds", linktest::FileBytes(marker.begin(), marker.end()));
  Texture("plain.dds", linktest::SolidBmp(4, 4, 0x00FF00));
  // Begins like a marker but has no terminated names, so it must be treated as an ordinary file.
  Texture("short.dds", linktest::FileBytes{'V', 'y', 'r', 'x'});

  const char* name = "Data Files\\Textures\\plain.dds";
  // The name is passed by address because a marker replaces it; an ordinary file must leave it
  // untouched.
  InspectMarkerFile(&name);
  EXPECT_STREQ(name, "Data Files\\Textures\\plain.dds");
  name = "Data Files\\Textures\\short.dds";
  InspectMarkerFile(&name);
  EXPECT_STREQ(name, "Data Files\\Textures\\short.dds");
  // The pending flag makes the next CreateTexture return a marker, so a wrong guess here would
  // replace a texture of the game's own.
  EXPECT_FALSE(r.markerPending);
  // Through the game's file-open pointer: an upper-case extension is not looked at.
  GameFileOpen routine = RecordOpen, pointer = nullptr;
  // Local variables take the place of the game's routine and pointer: the pointer now leads to the
  // hook, and the hook passes calls on to RecordOpen.
  InstallFileOpenHookAt(&routine, &pointer);
  ASSERT_EQ(pointer, FileOpenHook);
  pointer("Data Files\\Textures\\MARKED.DDS", "rb");
  EXPECT_STREQ(openedName, "Data Files\\Textures\\MARKED.DDS");
  EXPECT_FALSE(r.markerPending);
  pointer("Data Files\\Textures\\marked.dds", "rb");
  EXPECT_STREQ(openedName, kMarkerDefaultTexture);
  ASSERT_TRUE(r.markerPending);
  // The slot's key is the texture name, lower-cased like every name a script sends.
  const int slot = FindMarkerSlot("red.bmp");
  ASSERT_GE(slot, 0);
  EXPECT_EQ(r.markers[slot].textureIndex, FindOrLoadTexture("red.bmp", kLookup));
  EXPECT_EQ(r.markers[slot].effectIndex, FindOrLoadEffect("plain.fx", kLookup));

  IDirect3DTexture8* game = nullptr;
  // With a marker pending the proxy returns an object of its own that behaves like a texture. Its
  // priority carries the slot number, which ties it to the marker's texture and effect.
  ASSERT_EQ(proxy.CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &game), D3D_OK);
  ASSERT_NE(AsMarkerTexture(game), nullptr);
  EXPECT_EQ(game->GetLOD(), 87654u);
  EXPECT_EQ(game->GetType(), D3DRTYPE_TEXTURE);
  EXPECT_EQ(game->GetPriority(), static_cast<DWORD>(slot));
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(game->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // The game fills the texture as usual, so the lock must give real memory: 4 pixels of 4 bytes
  // make a pitch of 16. A second lock without an unlock is refused, as Direct3D does.
  EXPECT_EQ(locked.Pitch, 16);
  EXPECT_EQ(game->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(game->UnlockRect(0), D3D_OK);
  // The next CreateTexture is the game's own again.
  IDirect3DTexture8* own = nullptr;
  ASSERT_EQ(proxy.CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &own), D3D_OK);
  EXPECT_EQ(AsMarkerTexture(own), nullptr);

  IDirect3DTexture8* red = r.textures[r.markers[slot].textureIndex].texture;
  char expected[64];
  recorder.calls.clear();
  // The device must receive the script's red texture and not the marker object, which it could not
  // use.
  proxy.SetTexture(1, game);
  std::snprintf(expected, sizeof(expected), "SetTexture 1 %p", static_cast<void*>(red));
  EXPECT_EQ(recorder.Calls("SetTexture").back(), expected);
  EXPECT_EQ(r.markerPassCount, 0u) << "stage 1 begins no effect";
  // Stage 0 is what begins the effect, and putting an ordinary texture there ends it. If the pass
  // count stayed at 1, the game's later drawing would still run with the effect.
  proxy.SetTexture(0, game);
  EXPECT_EQ(r.markerPassCount, 1u);
  proxy.SetTexture(0, own);
  EXPECT_EQ(r.markerPassCount, 0u);
  proxy.SetTexture(1, nullptr);

  // The T commands: 'd' keeps the marker for the script, 'a' gives it back.
  const ULONG held = References(game);
  Send("Td s:red.bmp");
  EXPECT_EQ(References(game), held + 1);
  // A second Td must not take another reference, or the single Ta would leave one behind. The
  // unknown name at the end is ignored.
  Send("Td s:red.bmp Ta s:red.bmp Tx s:red.bmp Ta s:nothing");
  EXPECT_EQ(References(game), held);

  // A marker the game still holds outlives the device's tables.
  ReleaseScriptResources();
  EXPECT_EQ(FindMarkerSlot("red.bmp"), -1);
  // The marker has lost its slot but stays a valid object, since the game may go on using it.
  // Setting it now must give the device no texture, because the script texture behind it has been
  // released.
  EXPECT_EQ(game->GetPriority(), kNoSlot);
  proxy.SetTexture(0, game);
  EXPECT_EQ(recorder.Calls("SetTexture").back(), "SetTexture 0 00000000");
  proxy.SetTexture(0, nullptr);
  // Zero shows that the test held the last reference and the tables kept none.
  EXPECT_EQ(game->Release(), 0u);
  own->Release();
}

TEST_F(ResourceTest, TeardownDropsEveryReferenceTheTablesHold) {
  Mesh("square.x", linktest::SquareMeshX(1, "red.bmp"));
  Effect("plain.fx", linktest::SolidColourEffect(1, 0, 0));
  // The red texture is used by the table, a HUD element, a mesh and the scene override, and the
  // effect by the table, the element and the mesh, so each of these holders is covered.
  Send("tl s:red.bmp Hl s:h s:red.bmp HE s:h s:plain.fx ml s:m s:square.x mE s:m s:plain.fx wt s:red.bmp");
  IDirect3DTexture8* red = r.textures[FindOrLoadTexture("red.bmp", kLookup)].texture;
  ID3DXEffect* plain = r.effects[FindOrLoadEffect("plain.fx", kLookup)].effect;
  // The test's own references keep both objects alive through the teardown, so their counts can be
  // read afterwards. A single reference left behind would make the final Release return 1.
  red->AddRef();
  plain->AddRef();
  ReleaseScriptResources();
  // The scene override is not one of the resource tables, so its reference is given back
  // separately.
  overrides.sceneTextureOverride->Release();
  overrides.sceneTextureOverride = nullptr;
  EXPECT_EQ(red->Release(), 0u);
  EXPECT_EQ(plain->Release(), 0u);
  EXPECT_EQ(r.meshCount, 0);
  EXPECT_EQ(r.hudActive, 0);
}

TEST_F(ResourceTest, MeshesDrawInTheirOwnStateAndGiveTheGameItsOwnBack) {
  Mesh("square.x", linktest::SquareMeshX(1, "red.bmp"));
  ASSERT_EQ(RealDevice()->CreateStateBlock(D3DSBT_ALL, &deviceResources.stateBlock), D3D_OK);
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Direction = D3DVECTOR{0, 0, 1};
  proxy.SetLight(3, &light);
  // Setting a light again must update its record; a second entry for light 3 would make the mesh's
  // light count 2.
  proxy.SetLight(3, &light);  // recorded twice
  proxy.LightEnable(3, TRUE);
  light.Type = D3DLIGHT_POINT;
  light.Position = D3DVECTOR{100, 0, 0};
  // The light is 100 units away with a range of 10, so it cannot reach the mesh at 0, 0, 5.
  light.Range = 10;
  proxy.SetLight(4, &light);
  // The game's blending is on beforehand, so the test can tell a restored state from one that was
  // merely left off.
  proxy.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  Send("ml s:m s:square.x me s:m mp s:m f:0 f:0 f:5 mu s:m");
  const MeshSlot& m = r.meshes[FindOrLoadMesh("m", nullptr)];
  ASSERT_EQ(m.lightCount, 1u) << "the directional light, not the far point light";
  EXPECT_EQ(m.lights[0], 3u);
  recorder.calls.clear();
  DrawScriptMeshes();
  // State 27 is D3DRS_ALPHABLENDENABLE. The calls show that blending and the game's light were
  // switched off for the drawing, and the reads below show that both are on again.
  EXPECT_FALSE(recorder.Calls("SetRenderState 27 0x0").empty());
  EXPECT_FALSE(recorder.Calls("LightEnable 3 0").empty());
  EXPECT_EQ(RealRenderState(D3DRS_ALPHABLENDENABLE), 1u);
  BOOL on = FALSE;
  RealDevice()->GetLightEnable(3, &on);
  EXPECT_TRUE(on);
  RealDevice()->DeleteStateBlock(deviceResources.stateBlock);
  // The handle is cleared once deleted so that a later cleanup cannot delete it again.
  deviceResources.stateBlock = 0;
}

// Random reads mixed with commands that load, use and free every kind of resource: the
// tables stay within their sizes, their counts say what the slots hold, and a wipe empties
// them.
TEST_F(ResourceTest, RandomReadsKeepTheTablesAndTheirCountsTrue) {
  ASSERT_EQ(D3DXCreateSprite(RealDevice(), &deviceResources.overlaySprite), D3D_OK);
  Mesh("square.x", linktest::SquareMeshX(1, "red.bmp"));
  Effect("tint.fx", linktest::TintEffect());
  const char* valid[] = {"Hl s:h s:red.bmp He s:h", "Hd s:h", "Hf s:h", "Hl s:g s:red.bmp He s:g HE s:g s:tint.fx",
                         "ml s:m s:square.x me s:m mv s:m f:1 f:0 f:0", "mf s:m", "mD s:m", "SE s:tint.fx",
                         "SD s:tint.fx", "Sf s:tint.fx", "tl s:red.bmp", "tf s:red.bmp",
                         "tb s:red.bmp tt s:red.bmp tT s:x", "wt s:red.bmp", "wT", "dw"};
  // The fixed start value makes every run send the same bytes, so the round number in a failure
  // can be reproduced. It must not be zero, from which these shifts would only ever give zero.
  uint32_t state = 2463534242u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  // Recounts from the slots what the running counters claim. A HUD element counts only with a
  // texture and while visible, an effect only while loaded and fullscreen. A failed ASSERT leaves
  // just this lambda, so the rounds after it still run.
  auto check = [this](int round) {
    int visible = 0, used = 0, fullscreen = 0;
    for (const HudSlot& h : r.huds) visible += h.texture && h.visible;
    for (const MeshSlot& m : r.meshes) used += m.used;
    for (const EffectSlot& e : r.effects) fullscreen += e.effect && e.fullscreen;
    ASSERT_EQ(r.hudActive, visible) << round;
    ASSERT_EQ(r.meshCount, used) << round;
    ASSERT_EQ(scriptShadersActive, fullscreen) << round;
  };
  for (int round = 0; round < 1000; ++round) {
    linktest::Bytes bytes;
    for (int piece = 0; piece < 4; ++piece) {
      if (next() % 2) {
        linktest::Bytes v = linktest::Encode(valid[next() % (sizeof(valid) / sizeof(valid[0]))]);
        bytes.insert(bytes.end(), v.begin(), v.end());
      } else {
        // Random bytes, but no screenshot group: those would fill the folder with files.
        for (uint32_t n = next() % 48; n > 0; --n) {
          uint8_t b = static_cast<uint8_t>(next());
          bytes.push_back(b == 's' ? 'S' : b);
        }
      }
    }
    // A round longer than the buffer is cut, which may split a command; that is input the parser
    // has to cope with anyway.
    std::memcpy(scriptLink.commandBuffer, bytes.data(), std::min(bytes.size(), sizeof(scriptLink.commandBuffer)));
    RunScriptCommands(std::min(bytes.size(), sizeof(scriptLink.commandBuffer)));
    // Animating between reads lets meshes that were just freed or reloaded pass through the
    // animation code too.
    AnimateMeshes(0.016f);
    check(round);
  }
  // One command must empty all the tables, whatever state the random reads left them in.
  Send("dw");
  for (const TextureSlot& t : r.textures) EXPECT_EQ(t.texture, nullptr);
  for (const EffectSlot& e : r.effects) EXPECT_EQ(e.effect, nullptr);
  EXPECT_EQ(r.meshCount + r.hudActive + scriptShadersActive, 0);
  Send("wT");
}

}  // namespace
}  // namespace graphicstest
