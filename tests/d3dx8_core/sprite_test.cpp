// The sprite against a real device: where its texels land in the back buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "d3dx8.h"
#include "test_device.h"

namespace {

using d3dx8test::kHeight;
using d3dx8test::kWidth;
using d3dx8test::TestDevice;

// Colours carry no alpha because pixels are compared with the top byte clear: a clear to
// 0xFF000000 is expected to read back as 0.
const DWORD kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Allows a difference of 2 in each colour channel for blending and rounding, and ignores the alpha
// byte.
bool Close(DWORD a, DWORD b) {
  for (int shift : {0, 8, 16})
    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 2) return false;
  return true;
}

std::string Hex(DWORD v) {
  char text[16];
  snprintf(text, sizeof(text), "%06lX", static_cast<unsigned long>(v));
  return text;
}

// Pixels different from the background outside [left, right) x [top, bottom).
int ChangedOutside(const std::vector<DWORD>& pixels, RECT r, DWORD background = 0) {
  // Counts stray pixels, so a result of 0 means that drawing stayed inside the rectangle. Right
  // and bottom are exclusive, as in RECT.
  int n = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if ((x < r.left || x >= r.right || y < r.top || y >= r.bottom) &&
          pixels[y * kWidth + x] != background)
        ++n;
  return n;
}

// The device and sprite are created once and shared by the suite, while textures belong to a
// single test. State left on the device therefore carries over to the next test.
class SpriteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    device_ = new TestDevice;
    if (device_->ok()) D3DXCreateSprite(device_->get(), &sprite_);
  }
  static void TearDownTestSuite() {
    // The sprite goes first, since it was created from the device deleted below.
    if (sprite_) sprite_->Release();
    sprite_ = nullptr;
    delete device_;
  }
  // Failures of the suite setup surface here: a fatal assertion in SetUp keeps the test body from
  // running with a null sprite.
  void SetUp() override {
    ASSERT_TRUE(device_->ok());
    ASSERT_NE(sprite_, nullptr);
  }
  void TearDown() override {
    // The fixture owns what MakeTexture returns, so tests must not release those textures
    // themselves.
    for (IDirect3DTexture8* t : textures_) t->Release();
  }

  IDirect3DDevice8* dev() { return device_->get(); }

  // Fills a one-level texture by calling texel for each position. Rows are addressed in bytes
  // through Pitch, which can be larger than w * 4. The managed pool lets a texture survive a
  // device reset, which the lost-device test relies on. Returns null if creation fails.
  IDirect3DTexture8* MakeTexture(UINT w, UINT h, std::function<D3DCOLOR(UINT, UINT)> texel) {
    IDirect3DTexture8* texture = nullptr;
    if (FAILED(dev()->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture)))
      return nullptr;
    D3DLOCKED_RECT locked{};
    texture->LockRect(0, &locked, nullptr, 0);
    for (UINT y = 0; y < h; ++y)
      for (UINT x = 0; x < w; ++x)
        reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] =
            texel(x, y);
    texture->UnlockRect(0);
    textures_.push_back(texture);
    return texture;
  }

  // Red, green / blue, white quadrants of a 4x4 texture.
  IDirect3DTexture8* Quadrants() {
    // Four different opaque colours make any flip, turn or swapped axis visible.
    return MakeTexture(4, 4, [](UINT x, UINT y) -> D3DCOLOR {
      DWORD rgb = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
      return 0xFF000000 | rgb;
    });
  }

  // Clears, draws one sprite in its own scene without Begin and End, and returns the whole back
  // buffer. The translation is passed by value so that a braced list works, though the sprite
  // wants a pointer.
  std::vector<DWORD> Draw(IDirect3DTexture8* texture, const RECT* source, D3DXVECTOR2* scaling,
                          D3DXVECTOR2* centre, float rotation, D3DXVECTOR2 translation,
                          D3DCOLOR colour = 0xFFFFFFFF, D3DCOLOR background = 0xFF000000) {
    device_->Clear(background);
    dev()->BeginScene();
    EXPECT_EQ(sprite_->Draw(texture, source, scaling, centre, rotation, &translation, colour),
              D3D_OK);
    dev()->EndScene();
    return device_->ReadBack();
  }

  static DWORD At(const std::vector<DWORD>& pixels, int x, int y) { return pixels[y * kWidth + x]; }

  static TestDevice* device_;
  static ID3DXSprite* sprite_;
  std::vector<IDirect3DTexture8*> textures_;
};

TestDevice* SpriteTest::device_ = nullptr;
ID3DXSprite* SpriteTest::sprite_ = nullptr;

TEST_F(SpriteTest, UnscaledDrawCopiesTexelsAndTheSourceRectPicksAPart) {
  // Red peaks at 7 * 30 = 210 and green at 3 * 60 = 180, so no channel overflows and each texel is
  // unique. A slip of one texel changes a channel by at least 30, far beyond what Close forgives.
  auto texel = [](UINT x, UINT y) -> D3DCOLOR { return 0xFF000000 | (x * 30) << 16 | (y * 60) << 8 | 0x40; };
  IDirect3DTexture8* texture = MakeTexture(8, 4, texel);
  ASSERT_NE(texture, nullptr);
  std::vector<DWORD> whole = Draw(texture, nullptr, nullptr, nullptr, 0, {20, 10});
  for (UINT y = 0; y < 4; ++y)
    for (UINT x = 0; x < 8; ++x)
      EXPECT_TRUE(Close(At(whole, 20 + x, 10 + y), texel(x, y) & 0xFFFFFF))
          << x << "," << y << ": " << Hex(At(whole, 20 + x, 10 + y));
  EXPECT_EQ(ChangedOutside(whole, {20, 10, 28, 14}), 0);

  // The part is 4x2 texels, as right and bottom are exclusive. Its first texel (2, 1) must land
  // exactly on the translation (50, 40), not be offset by the source position.
  const RECT part = {2, 1, 6, 3};
  std::vector<DWORD> cut = Draw(texture, &part, nullptr, nullptr, 0, {50, 40});
  for (UINT y = 0; y < 2; ++y)
    for (UINT x = 0; x < 4; ++x)
      EXPECT_TRUE(Close(At(cut, 50 + x, 40 + y), texel(2 + x, 1 + y) & 0xFFFFFF)) << x << "," << y;
  EXPECT_EQ(ChangedOutside(cut, {50, 40, 54, 42}), 0);
}

TEST_F(SpriteTest, ScalingTranslationAndRotationAboutTheCentre) {
  IDirect3DTexture8* texture = Quadrants();
  ASSERT_NE(texture, nullptr);
  struct Probe {
    int x, y;
    DWORD colour;
  };
  // The probes check orientation and covered checks the extent. In the half turn, red fills 0 to 4
  // of the scaled quad on both axes, turns about (4, 4) to 4 to 8, and moves to 64 to 68 by 44 to
  // 48, around the probe (66, 46). Mirroring reverses the winding, so no one-sided cull mode could
  // show that quad and the others.
  struct Case {
    const char* name;
    D3DXVECTOR2 scaling, centre;
    float rotation;
    D3DXVECTOR2 translation;
    RECT covered;
    Probe probes[4];
  } cases[] = {
      // 3x2 scaling makes each quadrant 6x4 pixels.
      {"scaled and moved", {3, 2}, {0, 0}, 0, {30, 20}, {30, 20, 42, 28},
       {{31, 21, kRed}, {40, 21, kGreen}, {31, 26, kBlue}, {40, 26, kWhite}}},
      // The centre is in scaled units: half-turn about the middle of the 8x8 quad.
      {"half turn about the centre", {2, 2}, {4, 4}, D3DX_PI, {60, 40}, {60, 40, 68, 48},
       {{66, 46, kRed}, {61, 46, kGreen}, {66, 41, kBlue}, {61, 41, kWhite}}},
      // A quarter turn about the origin swings the quad to the left of the translation.
      {"quarter turn", {2, 2}, {0, 0}, D3DX_PI / 2, {100, 40}, {92, 40, 100, 48},
       {{98, 41, kRed}, {98, 46, kGreen}, {93, 41, kBlue}, {93, 46, kWhite}}},
      // Negative scaling with a matching offset mirrors in place.
      {"mirrored", {-2, 2}, {0, 0}, 0, {148, 40}, {140, 40, 148, 48},
       {{146, 41, kRed}, {141, 41, kGreen}, {146, 46, kBlue}, {141, 46, kWhite}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DWORD> pixels = Draw(texture, nullptr, &c.scaling, &c.centre, c.rotation,
                                     c.translation);
    for (const Probe& p : c.probes)
      EXPECT_TRUE(Close(At(pixels, p.x, p.y), p.colour))
          << p.x << "," << p.y << ": " << Hex(At(pixels, p.x, p.y)) << " wanted " << Hex(p.colour);
    EXPECT_EQ(ChangedOutside(pixels, c.covered), 0);
    // No quadrant is black, so a zero pixel here is a hole. Together with the outside count this
    // pins the edges exactly.
    for (int y = c.covered.top; y < c.covered.bottom; ++y)
      for (int x = c.covered.left; x < c.covered.right; ++x)
        EXPECT_NE(At(pixels, x, y), 0u) << x << "," << y;
  }
}

TEST_F(SpriteTest, TheColourModulatesAndTransparentTexelsLeaveTheBackground) {
  IDirect3DTexture8* texture = MakeTexture(8, 8, [](UINT x, UINT) -> D3DCOLOR {
    return x < 4 ? 0x00000000 : 0xFFFFFFFF;
  });
  ASSERT_NE(texture, nullptr);
  // The white texels take the colour 0x80FF8000, whose alpha is 128/255. Red becomes about 128,
  // green 128 * 0.502 = 64, and the background's blue keeps 255 * 0.498 = 127.
  std::vector<DWORD> pixels = Draw(texture, nullptr, nullptr, nullptr, 0, {10, 10}, 0x80FF8000,
                                   0xFF0000FF);
  EXPECT_EQ(At(pixels, 11, 12), kBlue);
  // Half of orange over half of blue.
  EXPECT_TRUE(Close(At(pixels, 16, 12), 0x80407F)) << Hex(At(pixels, 16, 12));
  // The rectangle starts at 14 rather than 10, so the transparent left half counts as outside and
  // must match the background exactly.
  EXPECT_EQ(ChangedOutside(pixels, {14, 10, 18, 18}, kBlue), 0);
}

TEST_F(SpriteTest, RestoresTheCallersState) {
  IDirect3DTexture8* texture = Quadrants();
  ASSERT_NE(texture, nullptr);
  d3dx8test::SetCallerState(dev(), texture);
  d3dx8test::StateSnapshot before = d3dx8test::TakeSnapshot(dev());
  D3DXVECTOR2 at(5, 5);
  dev()->BeginScene();
  // Outside Begin and End, a single Draw has to restore the state itself. In the batch below, the
  // state is compared only after End.
  EXPECT_EQ(sprite_->Draw(Quadrants(), nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFF), D3D_OK);
  EXPECT_TRUE(d3dx8test::TakeSnapshot(dev()) == before) << "after Draw on its own";
  ASSERT_EQ(sprite_->Begin(), D3D_OK);
  EXPECT_EQ(sprite_->Draw(Quadrants(), nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFF), D3D_OK);
  D3DXMATRIX m;
  EXPECT_EQ(sprite_->DrawTransform(Quadrants(), nullptr, D3DXMatrixTranslation(&m, 9, 9, 0),
                                   0xFFFFFFFF), D3D_OK);
  ASSERT_EQ(sprite_->End(), D3D_OK);
  dev()->EndScene();
  EXPECT_TRUE(d3dx8test::TakeSnapshot(dev()) == before) << "after Begin, Draw, End";
  // Unbinds the test's texture so the shared device drops its reference before TearDown releases
  // it.
  dev()->SetTexture(0, nullptr);
}

TEST_F(SpriteTest, InterfaceLostDeviceAndBadArguments) {
  IDirect3DDevice8* device = nullptr;
  ASSERT_EQ(sprite_->GetDevice(&device), D3D_OK);
  EXPECT_EQ(device, dev());
  // GetDevice hands out a reference that the caller must give back.
  device->Release();
  // Starts as a non-null dummy so that the null check proves the failing call cleared it.
  ID3DXSprite* sprite = reinterpret_cast<ID3DXSprite*>(1);
  EXPECT_EQ(D3DXCreateSprite(nullptr, &sprite), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite, nullptr);
  EXPECT_EQ(D3DXCreateSprite(dev(), nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite_->Draw(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0xFFFFFFFF),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite_->DrawTransform(Quadrants(), nullptr, nullptr, 0xFFFFFFFF), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite_->End(), D3DERR_INVALIDCALL);

  IDirect3DTexture8* texture = Quadrants();
  std::vector<DWORD> before = Draw(texture, nullptr, nullptr, nullptr, 0, {3, 3});
  // The order matters: Reset fails while default-pool resources are still held, so the sprite is
  // told before it and again after it. The final comparison is exact, without the tolerance of
  // Close.
  ASSERT_EQ(sprite_->OnLostDevice(), D3D_OK);
  ASSERT_EQ(device_->Reset(), D3D_OK);
  ASSERT_EQ(sprite_->OnResetDevice(), D3D_OK);
  EXPECT_EQ(Draw(texture, nullptr, nullptr, nullptr, 0, {3, 3}), before);
}

}  // namespace
