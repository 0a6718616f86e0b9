// Textures from files on a real device: the parameter defaults, every pool, mip chains
// made and kept, conversion, colour key and bad input.
#include <gtest/gtest.h>

#include "d3dx8.h"
#include "device8.h"
#include "test_support/image_fixtures.h"
#include "test_support/files.h"
#include "test_support/paths.h"

namespace {

using fixtures::Bytes;
using fixtures::Picture;
using imagetest::Device;

// A level of any texture (any pool, any format) as A8R8G8B8 words.
std::vector<uint32_t> LevelArgb(IDirect3DTexture8* texture, UINT level) {
  IDirect3DSurface8* s = nullptr;
  texture->GetSurfaceLevel(level, &s);
  D3DSURFACE_DESC desc;
  s->GetDesc(&desc);
  IDirect3DSurface8* argb = nullptr;
  Device()->CreateImageSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, &argb);
  // Stays empty if the conversion fails, so a comparison with a whole picture fails on length and
  // not on leftover pixel data.
  std::vector<uint32_t> out;
  if (SUCCEEDED(D3DXLoadSurfaceFromSurface(argb, nullptr, nullptr, s, nullptr, nullptr, D3DX_FILTER_NONE, 0)))
    out = imagetest::ReadArgb(argb);
  argb->Release();
  s->Release();
  return out;
}

// Runs the in-memory loader with usage 0 and no palette. The pointer starts as null, so a failed
// call that writes nothing also returns null; callers that care about the reason pass result to
// get the HRESULT. The caller owns the returned texture.
IDirect3DTexture8* Load(const Bytes& file, UINT w, UINT h, UINT mips, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                        DWORD mipFilter, D3DCOLOR key, D3DXIMAGE_INFO* info = nullptr, HRESULT* result = nullptr) {
  IDirect3DTexture8* t = nullptr;
  HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(Device(), file.data(), UINT(file.size()), w, h, mips, 0, format,
                                                   pool, filter, mipFilter, key, info, nullptr, &t);
  if (result) *result = hr;
  return t;
}

// Averages each 8-bit channel on its own, adding half the count first so the division rounds to
// nearest: 1, 2, 2, 2 sum to 7, and (7 + 2) / 4 gives 2. The list must not be empty, because its
// size is the divisor.
uint32_t Average(std::initializer_list<uint32_t> pixels) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t sum = 0;
    for (uint32_t p : pixels) sum += (p >> shift) & 0xFF;
    out |= ((sum + uint32_t(pixels.size()) / 2) / uint32_t(pixels.size())) << shift;
  }
  return out;
}

TEST(Texture, DefaultsFollowTheFile) {
  ASSERT_NE(Device(), nullptr);
  const Picture p = fixtures::Pattern(5, 3, true);
  Bytes tga = fixtures::Tga(p, 2, 32, false, false, 8);
  // The same bytes are loaded from this file first and from memory afterwards, so both entry
  // points are held to the same defaults.
  std::string path = dvtest::FreshTempDir("texture_defaults") + "\\odd.tga";
  ASSERT_TRUE(dvtest::WriteBytes(path, tga));
  IDirect3DTexture8* t = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileA(Device(), path.c_str(), &t), D3D_OK);
  // Sizes rounded up to powers of two, the whole chain, the file's format.
  D3DSURFACE_DESC desc;
  t->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 8u);
  EXPECT_EQ(desc.Height, 4u);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  // 8x4, 4x2, 2x1 and 1x1 make four levels.
  EXPECT_EQ(t->GetLevelCount(), 4u);
  t->Release();

  D3DXIMAGE_INFO info;
  // Mixes D3DX_DEFAULT for the width with 0 for the height and level count: both have to mean that
  // the file decides. The info block describes the file, so it reports 5x3 and one level although
  // the texture is 8x4 with a chain.
  t = Load(tga, D3DX_DEFAULT, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_POINT, D3DX_DEFAULT, 0, &info);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(info.Width, 5u);
  EXPECT_EQ(info.Height, 3u);
  EXPECT_EQ(info.Depth, 1u);
  EXPECT_EQ(info.MipLevels, 1u);
  EXPECT_EQ(info.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(info.ResourceType, D3DRTYPE_TEXTURE);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_TGA);
  // Point scaling 5x3 -> 8x4 takes the nearest source centre.
  std::vector<uint32_t> level0 = LevelArgb(t, 0);
  // The centre of target column x lies at (x + 0.5) * 5 / 8 in the source, which is (2x + 1) * 5 /
  // 16 in whole numbers. Column 1 gives 15 / 16, source column 0; column 2 gives 25 / 16, column
  // 1; column 7 gives 75 / 16, column 4. Rows work the same way with 3 / 8.
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = 0; x < 8; ++x) EXPECT_EQ(level0[y * 8 + x], p.at((2 * x + 1) * 5 / 16, (2 * y + 1) * 3 / 8));
  t->Release();

  // Sizes and level count as asked; a level count beyond the chain is the chain.
  t = Load(tga, 16, 2, 2, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0);
  ASSERT_NE(t, nullptr);
  t->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 16u);
  EXPECT_EQ(desc.Height, 2u);
  EXPECT_EQ(t->GetLevelCount(), 2u);
  t->Release();
  // A 4x4 texture has only the levels 4, 2 and 1, so the 9 asked for is cut to 3 and the load
  // still succeeds.
  t = Load(tga, 4, 4, 9, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetLevelCount(), 3u);
  t->Release();
}

TEST(Texture, EveryPoolHoldsTheSamePixels) {
  ASSERT_NE(Device(), nullptr);
  const Picture p = fixtures::Pattern(8, 8, true);
  Bytes tga = fixtures::Tga(p, 2, 32, false, true, 8);
  // Direct3D 8 has no scratch pool: asked for, the texture lands in system memory.
  const std::pair<D3DPOOL, D3DPOOL> pools[] = {{D3DPOOL_DEFAULT, D3DPOOL_DEFAULT},
                                               {D3DPOOL_MANAGED, D3DPOOL_MANAGED},
                                               {D3DPOOL_SYSTEMMEM, D3DPOOL_SYSTEMMEM},
                                               {D3DPOOL_SCRATCH, D3DPOOL_SYSTEMMEM}};
  // The first of each pair is passed to the loader and the second is the pool the finished texture
  // must report. The 8x8 picture needs no scaling and no format change, so its pixels have to
  // match exactly in each case.
  for (auto [asked, held] : pools) {
    IDirect3DTexture8* t = Load(tga, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_A8R8G8B8, asked, D3DX_DEFAULT,
                                D3DX_DEFAULT, 0);
    ASSERT_NE(t, nullptr) << asked;
    D3DSURFACE_DESC desc;
    t->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Pool, held);
    EXPECT_EQ(LevelArgb(t, 0), p.argb) << asked;
    t->Release();
  }
}

TEST(Texture, MipChains) {
  ASSERT_NE(Device(), nullptr);
  // Made levels: box halves by averaging each 2x2.
  const Picture p = fixtures::Pattern(4, 4, true);
  Bytes tga = fixtures::Tga(p, 2, 32, false, true, 8);
  IDirect3DTexture8* t = Load(tga, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                              D3DX_FILTER_NONE, D3DX_FILTER_BOX, 0);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->GetLevelCount(), 3u);
  std::vector<uint32_t> level1 = LevelArgb(t, 1), level2 = LevelArgb(t, 2);
  for (uint32_t y = 0; y < 2; ++y)
    for (uint32_t x = 0; x < 2; ++x) {
      // Texel (1,0) of level 1, for example, covers source pixels (2,0), (3,0), (2,1) and (3,1).
      uint32_t expected = Average({p.at(2 * x, 2 * y), p.at(2 * x + 1, 2 * y), p.at(2 * x, 2 * y + 1),
                                   p.at(2 * x + 1, 2 * y + 1)});
      // Channels are compared one by one because the allowed difference of 1 is a rounding step
      // within a byte; on the whole word it would only cover blue.
      for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(int((level1[y * 2 + x] >> shift) & 0xFF), int((expected >> shift) & 0xFF), 1) << x << "," << y;
    }
  // Built from level 1 as it was read back, not from the source picture, so a rounding difference
  // already accepted there is not counted again.
  uint32_t top = Average({level1[0], level1[1], level1[2], level1[3]});
  for (int shift = 0; shift < 32; shift += 8)
    EXPECT_NEAR(int((level2[0] >> shift) & 0xFF), int((top >> shift) & 0xFF), 1);
  t->Release();

  // A DDS chain is kept level for level, not made again, even with a mip filter set.
  Bytes chain;
  // No level's colour is the average of the level above, so a rebuilt chain would be noticed:
  // level 1 would come out as 0xFF102030, not 0xFFA0B0C0.
  const uint32_t colours[3] = {0xFF102030u, 0xFFA0B0C0u, 0x80405060u};
  // Sides of 4, 2 and 1 give 16 + 4 + 1 = 21 pixels, largest level first. Each is written low byte
  // first, so 0xFF102030 is stored as 30 20 10 FF and agrees with the masks given to the header.
  for (uint32_t level = 0, side = 4; level < 3; ++level, side /= 2)
    for (uint32_t i = 0; i < side * side; ++i)
      for (int k = 0; k < 4; ++k) chain.push_back(uint8_t(colours[level] >> (8 * k)));
  Bytes dds = fixtures::Dds(4, 4, 3, fixtures::DdsMasks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u), chain);
  D3DXIMAGE_INFO info;
  t = Load(dds, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
           D3DX_FILTER_BOX, 0, &info);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(info.MipLevels, 3u);
  for (UINT level = 0; level < 3; ++level)
    EXPECT_EQ(LevelArgb(t, level), std::vector<uint32_t>((4 >> level) * (4 >> level), colours[level])) << level;
  t->Release();

  // A DXT1 file into a DXT1 texture in the default pool: the blocks as stored.
  const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF};
  // An 8x8 DXT1 image is 2x2 blocks of 8 bytes each, 32 bytes in all. They are identical, so the
  // expected rows repeat every four lines.
  Bytes blocks(32);
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = block[i % 8];
  Bytes dxt = fixtures::Dds(8, 8, 1, fixtures::DdsFourCC("DXT1"), blocks);
  t = Load(dxt, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0);
  ASSERT_NE(t, nullptr);
  std::vector<uint32_t> got = LevelArgb(t, 0);
  const uint32_t row[4] = {0xFFFF0000u, 0xFF0000FFu, 0xFFAA0055u, 0xFF5500AAu};
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 8; ++x) EXPECT_EQ(got[y * 8 + x], row[y % 4]) << x << "," << y;
  t->Release();
}

TEST(Texture, ConversionAndColourKey) {
  ASSERT_NE(Device(), nullptr);
  const Picture p = fixtures::Pattern(8, 4, true);
  Bytes tga = fixtures::Tga(p, 2, 32, false, false, 8);
  // Pairs a texture format with the picture that should remain once the source has been reduced to
  // that format and widened back to A8R8G8B8.
  struct Case {
    D3DFORMAT format;
    Picture expected;
  };
  // The numbers passed to Quantised are the bits kept for alpha, red, green and blue, in that
  // order: R5G6B5 is 0, 5, 6, 5.
  const Case cases[] = {
      {D3DFMT_R5G6B5, fixtures::Quantised(p, 0, 5, 6, 5)},   {D3DFMT_A1R5G5B5, fixtures::Quantised(p, 1, 5, 5, 5)},
      {D3DFMT_A4R4G4B4, fixtures::Quantised(p, 4, 4, 4, 4)}, {D3DFMT_X8R8G8B8, fixtures::Quantised(p, 0, 8, 8, 8)},
      {D3DFMT_L8, fixtures::Grey(p)},                        {D3DFMT_A8, fixtures::Quantised(p, 8, 0, 0, 0)},
  };
  // The 8x4 source is already a power of two in both directions and is loaded with
  // D3DX_FILTER_NONE, so format conversion is the only thing that can change a pixel.
  for (const Case& c : cases) {
    IDirect3DTexture8* t = Load(tga, D3DX_DEFAULT, D3DX_DEFAULT, 1, c.format, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                D3DX_DEFAULT, 0);
    ASSERT_NE(t, nullptr) << c.format;
    D3DSURFACE_DESC desc;
    t->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, c.format);
    EXPECT_EQ(LevelArgb(t, 0), c.expected.argb) << c.format;
    t->Release();
  }
  // The key takes out one colour in every level it reaches; the rest is kept.
  const uint32_t key = p.at(3, 2);
  IDirect3DTexture8* t = Load(tga, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                              D3DX_FILTER_NONE, D3DX_DEFAULT, key);
  ASSERT_NE(t, nullptr);
  std::vector<uint32_t> got = LevelArgb(t, 0);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], p.argb[i] == key ? 0u : p.argb[i]) << i;
  t->Release();
}

TEST(Texture, BadInputFails) {
  ASSERT_NE(Device(), nullptr);
  Bytes tga = fixtures::Tga(fixtures::Pattern(4, 4, true), 2, 32, false, false, 8);
  HRESULT hr;
  // Thirty bytes leave room for the 18-byte TGA header and 12 bytes more, while a 4x4 picture at
  // 32 bits has 64 bytes of pixels.
  Bytes cut(tga.begin(), tga.begin() + 30);
  EXPECT_EQ(Load(cut, 0, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, &hr), nullptr);
  EXPECT_EQ(hr, D3DXERR_INVALIDDATA);
  // Zero is accepted for sizes and level count but not for a filter, since D3DX_FILTER_NONE is
  // itself a non-zero value. Bad parameters give D3DERR_INVALIDCALL, whereas damaged data gives
  // D3DXERR_INVALIDDATA.
  EXPECT_EQ(Load(tga, 0, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 0, D3DX_DEFAULT, 0, nullptr, &hr), nullptr);
  EXPECT_EQ(hr, D3DERR_INVALIDCALL);
  EXPECT_EQ(Load(tga, 0, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, 9, 0, nullptr, &hr), nullptr);
  EXPECT_EQ(hr, D3DERR_INVALIDCALL);
  EXPECT_EQ(Load(tga, 0, 0, 0, D3DFORMAT(0x12345), D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, &hr),
            nullptr);
  EXPECT_EQ(hr, D3DERR_INVALIDCALL);
  // Starts as a non-null junk value that is never dereferenced, so the null check after the call
  // proves that a failed load clears the output pointer.
  IDirect3DTexture8* t = reinterpret_cast<IDirect3DTexture8*>(1);
  EXPECT_EQ(D3DXCreateTextureFromFileA(Device(), "Z:\\no\\such.tga", &t), D3DXERR_INVALIDDATA);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(D3DXCreateTextureFromFileInMemory(nullptr, tga.data(), UINT(tga.size()), &t), D3DERR_INVALIDCALL);
}

}  // namespace
