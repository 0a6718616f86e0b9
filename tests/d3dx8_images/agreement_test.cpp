// Where the platform's D3DX decides a question the file formats leave open, ours decides it
// the same way: checked side by side with the platform's D3DX 9 on the same bytes.
#include <gtest/gtest.h>

#include "d3dx8.h"
#include "d3dx9_reference.h"
#include "device8.h"
#include "test_support/image_fixtures.h"

namespace {

using fixtures::Bytes;
using fixtures::Picture;
using imagetest::Device;

// Converts through our D3DX into a surface of the wanted format and returns its bytes with no
// padding between rows. A failure gives an empty vector, which the caller's size comparison
// catches. The format must take exactly bytesPerPixel bytes per pixel.
std::vector<uint8_t> OursConverted(const Picture& p, D3DFORMAT format, uint32_t bytesPerPixel) {
  IDirect3DSurface8* s = nullptr;
  std::vector<uint8_t> out;
  if (FAILED(Device()->CreateImageSurface(p.width, p.height, format, &s))) return out;
  RECT r = {0, 0, LONG(p.width), LONG(p.height)};
  D3DLOCKED_RECT locked;
  // Source and destination have the same size and no filter is asked for, so the format conversion
  // alone decides the bytes.
  if (SUCCEEDED(D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, p.argb.data(), D3DFMT_A8R8G8B8, p.width * 4, nullptr,
                                          &r, D3DX_FILTER_NONE, 0)) &&
      SUCCEEDED(s->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    out.resize(size_t(p.width) * p.height * bytesPerPixel);
    // Rows are copied one at a time because the surface's pitch may be larger than the row, while
    // the reference bytes are compared as one packed block.
    for (uint32_t y = 0; y < p.height; ++y)
      memcpy(&out[size_t(y) * p.width * bytesPerPixel], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch,
             p.width * bytesPerPixel);
    s->UnlockRect();
  }
  s->Release();
  return out;
}

// Both libraries convert the same 16384 colours to luminance and the bytes must be identical, with
// no tolerance for rounding.
TEST(Agreement, LuminanceOfEveryColourMix) {
  ASSERT_NE(Device(), nullptr);
  ASSERT_TRUE(dx9ref::Available());
  // Every red and green level against a spread of blue: the rounding of each weight shows.
  Picture p{256, 64, {}};
  // Red is x, green moves by 4 per row from a start that shifts with x, and blue steps by 37 per
  // row and 3 per column, both wrapping at 256. The pixel at x 10, y 1 has red 10, green 14 and
  // blue 67.
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 256; ++x) p.argb.push_back(0xFF000000u | x << 16 | ((y * 4 + x) & 0xFF) << 8 | ((y * 37 + x * 3) & 0xFF));
  for (D3DFORMAT f : {D3DFMT_L8, D3DFMT_A8L8}) {
    // L8 is one byte of luminance, A8L8 adds a byte of alpha.
    const uint32_t bpp = f == D3DFMT_L8 ? 1 : 2;
    std::vector<uint8_t> theirs;
    ASSERT_TRUE(dx9ref::Convert(p.argb, p.width, p.height, uint32_t(f), bpp, theirs));
    std::vector<uint8_t> ours = OursConverted(p, f, bpp);
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the size of
    // ours.
    ASSERT_EQ(ours.size(), theirs.size());
    size_t differ = 0, first = 0;
    // The counter goes up on each mismatch, but only the first one, when it was still 0, stores
    // its index. Dividing that byte index by bpp gives the source pixel for the message.
    for (size_t i = 0; i < ours.size(); ++i)
      if (ours[i] != theirs[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "format " << f << " first at " << first << ": ours " << int(ours[first]) << " theirs "
                          << int(theirs[first]) << " colour " << std::hex << p.argb[first / bpp];
  }
}

// Loads with the size taken from the file and, unless mips says otherwise, a full mip chain. A key
// of 0 turns colour keying off, and D3DFMT_UNKNOWN takes the format from the file. Returns null on
// failure, with the code in result if one is given; the caller releases the texture.
IDirect3DTexture8* LoadTexture(const Bytes& file, D3DFORMAT format, D3DCOLOR key, D3DXIMAGE_INFO* info = nullptr,
                               HRESULT* result = nullptr, UINT mips = D3DX_DEFAULT) {
  IDirect3DTexture8* t = nullptr;
  HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(Device(), file.data(), UINT(file.size()), D3DX_DEFAULT, D3DX_DEFAULT,
                                                   mips, 0, format, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT,
                                                   key, info, nullptr, &t);
  if (result) *result = hr;
  return t;
}

D3DSURFACE_DESC TopDesc(IDirect3DTexture8* t) {
  D3DSURFACE_DESC desc = {};
  t->GetLevelDesc(0, &desc);
  return desc;
}

// When a colour key is used and the file's format has no alpha, the texture must get the related
// format that has one, or the keyed pixels could not be made transparent.
TEST(Agreement, ColourKeyGivesTheFileFormatAnAlpha) {
  ASSERT_NE(Device(), nullptr);
  const Picture p = fixtures::Pattern(4, 4, false);
  // The key is compared with colours as decoded, not as first drawn. A 15-bit file has only five
  // bits per channel, so its key must come from the quantised picture.
  struct Case {
    const char* name;
    Bytes file;
    Picture decoded;  // what the file reads as, so the key matches one pixel
    D3DFORMAT keyed;
  };
  const Case cases[] = {
      {"X8R8G8B8", fixtures::Dds(4, 4, 1, fixtures::DdsMasks(32, 0xFF0000, 0xFF00, 0xFF, 0),
                                 fixtures::PackMasks(p, 32, 0xFF0000, 0xFF00, 0xFF, 0, false)),
       p, D3DFMT_A8R8G8B8},
      {"R8G8B8", fixtures::Tga(p, 2, 24, false, false, 0), p, D3DFMT_A8R8G8B8},
      {"X1R5G5B5", fixtures::Tga(p, 2, 15, false, false, 0), fixtures::Quantised(p, 0, 5, 5, 5), D3DFMT_A1R5G5B5},
      {"L8", fixtures::Tga(p, 3, 8, false, false, 0), fixtures::Grey(p), D3DFMT_A8L8},
  };
  for (const Case& c : cases) {
    // Loaded once without a key, only to show the file's own format in a failure message.
    IDirect3DTexture8* plain = LoadTexture(c.file, D3DFMT_UNKNOWN, 0);
    ASSERT_NE(plain, nullptr) << c.name;
    D3DFORMAT plainFormat = TopDesc(plain).Format;
    plain->Release();
    // The key is the decoded colour of the pixel at x 1, y 2, which is entry 2 * 4 + 1 = 9 when
    // the surface is read back below.
    IDirect3DTexture8* t = LoadTexture(c.file, D3DFMT_UNKNOWN, c.decoded.at(1, 2));
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(TopDesc(t).Format, c.keyed) << c.name << " (unkeyed " << plainFormat << ")";
    // The keyed pixel is transparent now.
    IDirect3DSurface8* level = nullptr;
    // The level holds a reference of its own and is released separately from the texture.
    t->GetSurfaceLevel(0, &level);
    IDirect3DSurface8* argb = nullptr;
    Device()->CreateImageSurface(4, 4, D3DFMT_A8R8G8B8, &argb);
    D3DXLoadSurfaceFromSurface(argb, nullptr, nullptr, level, nullptr, nullptr, D3DX_FILTER_NONE, 0);
    // The shift leaves the alpha byte alone, so the colour left under a keyed pixel is not tested.
    EXPECT_EQ(imagetest::ReadArgb(argb)[2 * 4 + 1] >> 24, 0u) << c.name;
    argb->Release();
    level->Release();
    t->Release();
  }
}

// A source rect may start and end inside compressed blocks, so the blocks have to be decoded and
// cut per pixel.
TEST(Agreement, DxtRectsOffTheBlockGrid) {
  ASSERT_NE(Device(), nullptr);
  // 8x8 DXT5 of four blocks, each one flat colour, decoded exactly.
  Bytes blocks;
  // Full red, green, blue and white in 5-6-5 bits. Channels at zero or full scale expand to
  // exactly 0 or 255, so the comparison needs no tolerance.
  const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  for (uint16_t c : colours) {
    // The first eight bytes are alpha: both end points 255 and all indices 0. Then comes the
    // colour twice, low byte first, as both end points, and four bytes of zero indices that pick
    // the first one.
    Bytes b = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, uint8_t(c), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 8), 0, 0, 0, 0};
    blocks.insert(blocks.end(), b.begin(), b.end());
  }
  Bytes dds = fixtures::Dds(8, 8, 1, fixtures::DdsFourCC("DXT5"), blocks);
  IDirect3DSurface8* s = nullptr;
  Device()->CreateImageSurface(4, 4, D3DFMT_A8R8G8B8, &s);
  RECT r = {2, 2, 6, 6};  // a quarter of each block
  ASSERT_EQ(D3DXLoadSurfaceFromFileInMemory(s, nullptr, nullptr, dds.data(), UINT(dds.size()), &r, D3DX_FILTER_NONE, 0,
                                            nullptr),
            D3D_OK);
  std::vector<uint32_t> got = imagetest::ReadArgb(s);
  // The corners of the 4x4 result come from file pixels (2,2), (5,2), (2,5) and (5,5), one in each
  // block, so a rect rounded to the block grid would fail here.
  EXPECT_EQ(got[0], 0xFFFF0000u);
  EXPECT_EQ(got[3], 0xFF00FF00u);
  EXPECT_EQ(got[12], 0xFF0000FFu);
  EXPECT_EQ(got[15], 0xFFFFFFFFu);
  s->Release();
}

// A file that is too short is refused outright, while a size that is not a multiple of the block
// is accepted and rounded up.
TEST(Agreement, DdsFilesMustHoldWhatTheyClaim) {
  ASSERT_NE(Device(), nullptr);
  auto pf = fixtures::DdsFourCC("DXT5");
  HRESULT hr;
  // Three levels claimed (8x8, 4x4, 2x2: 4 + 1 + 1 blocks), one byte short.
  Bytes cut = fixtures::Dds(8, 8, 3, pf, Bytes(6 * 16 - 1, 0));
  // The levels need 6 * 16 = 96 bytes and the file carries 95, so only the smallest level is
  // incomplete. The whole load still fails.
  EXPECT_EQ(LoadTexture(cut, D3DFMT_UNKNOWN, 0, nullptr, &hr), nullptr);
  EXPECT_EQ(hr, D3DXERR_INVALIDDATA);
  IDirect3DSurface8* s = nullptr;
  Device()->CreateImageSurface(8, 8, D3DFMT_A8R8G8B8, &s);
  // The surface needs just the top level, whose 64 bytes are all present, yet the file is refused:
  // its full claimed length is checked first.
  EXPECT_EQ(D3DXLoadSurfaceFromFileInMemory(s, nullptr, nullptr, cut.data(), UINT(cut.size()), nullptr,
                                            D3DX_FILTER_NONE, 0, nullptr),
            D3DXERR_INVALIDDATA);
  s->Release();
  // A 4x2 DXT5 file: the texture holds the whole block, 4x4.
  D3DXIMAGE_INFO info;
  // One 16-byte block covers the two rows the file has and the two it does not mention.
  IDirect3DTexture8* t = LoadTexture(fixtures::Dds(4, 2, 1, pf, Bytes(16, 0)), D3DFMT_UNKNOWN, 0, &info);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(TopDesc(t).Width, 4u);
  EXPECT_EQ(TopDesc(t).Height, 4u);
  // The image information keeps the height written in the file, not the rounded height of the
  // texture.
  EXPECT_EQ(info.Height, 2u);
  t->Release();
}

TEST(Agreement, ImageInformationOfCubeAndPalettedFiles) {
  ASSERT_NE(Device(), nullptr);
  // Six faces of 4x4 DXT5, one 16-byte block each.
  Bytes faces(6 * 16, 0xFF);
  Bytes cube = fixtures::Dds(4, 4, 1, fixtures::DdsFourCC("DXT5"), faces);
  // Writes the second caps field, 108 bytes into the header that follows the four magic bytes, low
  // byte first. 0xFE00 is the cube map flag 0x200 together with the six face flags 0x400 to
  // 0x8000.
  for (int k = 0; k < 4; ++k) cube[4 + 108 + k] = uint8_t(0xFE00u >> (8 * k));
  D3DXIMAGE_INFO info = {};
  // A cube file still loads as a 2D texture; only the reported resource type tells what it was.
  IDirect3DTexture8* t = LoadTexture(cube, D3DFMT_UNKNOWN, 0, &info);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(info.ResourceType, D3DRTYPE_CUBETEXTURE);
  t->Release();
  // A paletted DDS loads through its palette.
  Bytes data(1024, 0);
  // The palette is 256 entries of four bytes, ahead of the pixels. Entry 1 holds red 0x10, green
  // 0x20, blue 0x30 and alpha 0x80, which reads back as 0x80102030; entry 0 stays transparent
  // black.
  data[4] = 0x10, data[5] = 0x20, data[6] = 0x30, data[7] = 0x80;
  data.insert(data.end(), {0, 1, 1, 0});
  // The pixel format sets the 8-bit palette flag 0x20 and 8 bits per pixel; the colour masks are
  // unused and stay zero.
  Bytes p8 = fixtures::Dds(2, 2, 1, {0x20, 0, 8, 0, 0, 0, 0}, data);
  IDirect3DSurface8* s = nullptr;
  Device()->CreateImageSurface(2, 2, D3DFMT_A8R8G8B8, &s);
  ASSERT_EQ(D3DXLoadSurfaceFromFileInMemory(s, nullptr, nullptr, p8.data(), UINT(p8.size()), nullptr, D3DX_FILTER_NONE,
                                            0, &info),
            D3D_OK);
  // The information names the file's format, although the pixels were converted to A8R8G8B8 on the
  // way.
  EXPECT_EQ(info.Format, D3DFMT_P8);
  EXPECT_EQ(imagetest::ReadArgb(s), (std::vector<uint32_t>{0, 0x80102030u, 0x80102030u, 0}));
  s->Release();
}

// The exact code matters as much as the failure, since callers may tell E_FAIL, an invalid call
// and invalid data apart.
TEST(Agreement, ResultCodes) {
  ASSERT_NE(Device(), nullptr);
  IDirect3DSurface8* s = nullptr;
  Device()->CreateImageSurface(4, 4, D3DFMT_A8R8G8B8, &s);
  const uint32_t pixels[4] = {0xFF112233u, 0xFF445566u, 0xFF778899u, 0xFFAABBCCu};
  RECT r = {0, 0, 2, 2};
  // A pitch of 0 reads every row from the same memory.
  EXPECT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, pixels, D3DFMT_A8R8G8B8, 0, nullptr, &r, D3DX_FILTER_NONE, 0),
            D3D_OK);
  std::vector<uint32_t> got = imagetest::ReadArgb(s);
  // Entries 4 and 5 start the second row of the 4-pixel-wide surface. With a pitch of 0 they
  // repeat the first source row; a pitch taken as 8 would give pixels[2] and pixels[3].
  EXPECT_EQ(got[4], pixels[0]);
  EXPECT_EQ(got[5], pixels[1]);
  EXPECT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, pixels, D3DFMT_UNKNOWN, 8, nullptr, &r, D3DX_FILTER_NONE, 0),
            E_FAIL);
  // Empty rects: nothing to do without a filter, a failure with one; inverted ones are wrong.
  RECT empty = {1, 1, 1, 1}, inverted = {2, 2, 1, 1}, outside = {5, 5, 5, 5};
  EXPECT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, &empty, pixels, D3DFMT_A8R8G8B8, 8, nullptr, &r, D3DX_FILTER_NONE, 0),
            D3D_OK);
  // D3DX_DEFAULT stands for a real filter here, so the empty destination fails just as it does
  // with D3DX_FILTER_LINEAR below.
  EXPECT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, &empty, pixels, D3DFMT_A8R8G8B8, 8, nullptr, &r, D3DX_DEFAULT, 0),
            E_FAIL);
  EXPECT_EQ(D3DXLoadSurfaceFromSurface(s, nullptr, nullptr, s, nullptr, &empty, D3DX_FILTER_NONE, 0), D3D_OK);
  EXPECT_EQ(D3DXLoadSurfaceFromSurface(s, nullptr, nullptr, s, nullptr, &empty, D3DX_FILTER_LINEAR, 0), E_FAIL);
  EXPECT_EQ(D3DXLoadSurfaceFromSurface(s, nullptr, nullptr, s, nullptr, &inverted, D3DX_FILTER_NONE, 0),
            D3DERR_INVALIDCALL);
  // This rect is empty too, but it lies beyond the 4x4 surface, so being out of bounds counts
  // before having nothing to do.
  EXPECT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, &outside, pixels, D3DFMT_A8R8G8B8, 8, nullptr, &r, D3DX_FILTER_NONE, 0),
            D3DERR_INVALIDCALL);
  // File names that name no image.
  EXPECT_EQ(D3DXLoadSurfaceFromFileA(s, nullptr, nullptr, "", nullptr, D3DX_DEFAULT, 0, nullptr), D3DXERR_INVALIDDATA);
  // A null name is an error in the call itself, not in the data.
  EXPECT_EQ(D3DXLoadSurfaceFromFileA(s, nullptr, nullptr, nullptr, nullptr, D3DX_DEFAULT, 0, nullptr),
            D3DERR_INVALIDCALL);
  IDirect3DTexture8* t = nullptr;
  EXPECT_EQ(D3DXCreateTextureFromFileA(Device(), "", &t), D3DXERR_INVALIDDATA);
  EXPECT_EQ(D3DXAssembleShader(nullptr, 0, 0, nullptr, nullptr, nullptr), D3DXERR_INVALIDDATA);
  s->Release();
}

// Writing part of a compressed block must keep its other pixels, so the old block has to be
// decoded, changed and encoded again.
TEST(Agreement, DxtDestinationRectsOffTheBlockGridKeepTheRest) {
  ASSERT_NE(Device(), nullptr);
  IDirect3DTexture8* t = nullptr;
  ASSERT_EQ(Device()->CreateTexture(8, 8, 1, 0, D3DFMT_DXT5, D3DPOOL_MANAGED, &t), D3D_OK);
  IDirect3DSurface8* level = nullptr;
  t->GetSurfaceLevel(0, &level);
  const std::vector<uint32_t> red(64, 0xFFFF0000u), blue(16, 0xFF0000FFu);
  IDirect3DSurface8* source = imagetest::MakeArgbSurface(8, 8, red);
  // The whole level is filled first, so the pixels around the later rect have a known colour to
  // keep.
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(level, nullptr, nullptr, source, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
  source->Release();
  source = imagetest::MakeArgbSurface(4, 4, blue);
  // Covers a 2x2 corner of each of the four blocks, so every block ends up with 4 blue and 12 red
  // pixels. Two colours fit a block's two end points, and both are exact in 5-6-5, so the result
  // can be compared exactly.
  RECT middle = {2, 2, 6, 6};
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(level, nullptr, &middle, source, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
  source->Release();
  IDirect3DSurface8* back = nullptr;
  Device()->CreateImageSurface(8, 8, D3DFMT_A8R8G8B8, &back);
  // Decoded back to A8R8G8B8, because the blocks themselves could be encoded in more than one way.
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(back, nullptr, nullptr, level, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
  std::vector<uint32_t> got = imagetest::ReadArgb(back);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
      EXPECT_EQ(got[y * 8 + x], inside ? 0xFF0000FFu : 0xFFFF0000u) << x << "," << y;
    }
  back->Release();
  level->Release();
  t->Release();
}

TEST(Agreement, VolumeDdsAndSkippedLevels) {
  ASSERT_NE(Device(), nullptr);
  // A 4x4x2 volume of two levels (4x4x2, 2x2x1) in A8R8G8B8: a 2D texture of its first
  // slices, reported as a volume.
  Bytes data;
  // Appends a run of equal pixels, low byte first: 0xFF112233 is stored as 33 22 11 FF, as the
  // masks below describe it.
  auto put = [&](uint32_t pixels, uint32_t argb) {
    for (uint32_t i = 0; i < pixels; ++i)
      for (int k = 0; k < 4; ++k) data.push_back(uint8_t(argb >> (8 * k)));
  };
  // The two 16-pixel slices of the top level come first, then the single 4-pixel slice of the
  // second level.
  put(16, 0xFF112233u), put(16, 0xFF445566u), put(4, 0xFF778899u);
  Bytes dds = fixtures::Dds(4, 4, 2, fixtures::DdsMasks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u), data);
  // The depth field lies 20 bytes into the header, after the magic; it is set to 2.
  for (int k = 0; k < 4; ++k) dds[4 + 20 + k] = uint8_t(2 >> (8 * k));
  // Marks the depth field as valid: 0x80 in the third byte of the flags is 0x800000.
  dds[4 + 6] |= 0x80;
  dds[4 + 108 + 2] |= 0x20;  // the volume cap
  D3DXIMAGE_INFO info;
  IDirect3DTexture8* t = LoadTexture(dds, D3DFMT_UNKNOWN, 0, &info);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(info.ResourceType, D3DRTYPE_VOLUMETEXTURE);
  EXPECT_EQ(info.Depth, 2u);
  // A 4x4 texture has levels of 4, 2 and 1 pixels. The last is not in the file and has to be made.
  EXPECT_EQ(t->GetLevelCount(), 3u);  // the whole chain; the file gives the first two
  IDirect3DSurface8* level = nullptr;
  t->GetSurfaceLevel(1, &level);
  IDirect3DSurface8* back = nullptr;
  Device()->CreateImageSurface(2, 2, D3DFMT_A8R8G8B8, &back);
  D3DXLoadSurfaceFromSurface(back, nullptr, nullptr, level, nullptr, nullptr, D3DX_FILTER_NONE, 0);
  // The second level starts after both slices, 128 bytes into the data. A loader that stepped over
  // one slice only would read 0xFF445566 here.
  EXPECT_EQ(imagetest::ReadArgb(back), std::vector<uint32_t>(4, 0xFF778899u));
  back->Release();
  level->Release();
  t->Release();
  // Skipping the top level (bits 26-30 of the mip filter) loads the file from its second.
  IDirect3DTexture8* skipped = nullptr;
  // The value 1 in those bits skips one level, so the file's 2x2 level becomes the top of the
  // texture.
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(Device(), dds.data(), UINT(dds.size()), D3DX_DEFAULT, D3DX_DEFAULT,
                                                D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                                (1u << 26) | D3DX_FILTER_POINT, 0, &info, nullptr, &skipped),
            D3D_OK);
  EXPECT_EQ(TopDesc(skipped).Width, 2u);
  // The information still describes the file's own top level, 4 pixels wide, not the level that
  // was loaded.
  EXPECT_EQ(info.Width, 4u);
  skipped->Release();
}

}  // namespace
