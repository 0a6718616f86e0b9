// Saving surfaces and textures: the screenshot path (an A8R8G8B8 image surface to BMP and
// DDS), mip chains, and files that the platform's D3DX 9 reads back as we wrote them.
#include <gtest/gtest.h>

#include "d3dx8.h"
#include "d3dx9_reference.h"
#include "device8.h"
#include "test_support/image_fixtures.h"
#include "test_support/files.h"
#include "test_support/paths.h"

namespace {

using imagetest::Device;

// Works on its own by-value copy, so the caller's picture keeps its alpha. 0x80102030 becomes
// 0xFF102030, which is what a pixel should read back as from a file that stores no alpha.
std::vector<uint32_t> Opaque(std::vector<uint32_t> argb) {
  for (uint32_t& c : argb) c |= 0xFF000000u;
  return argb;
}

TEST(SaveSurface, ScreenshotSurfaceToBmpAndDds) {
  ASSERT_NE(Device(), nullptr);
  const fixtures::Picture p = fixtures::Pattern(37, 23, true);
  IDirect3DSurface8* shot = imagetest::MakeArgbSurface(p.width, p.height, p.argb);
  ASSERT_NE(shot, nullptr);
  std::string dir = dvtest::FreshTempDir("save_screenshot");
  // The file names contain spaces on purpose or not, but the effect is that such paths go through
  // both the save and the load.
  std::string bmp = dir + "\\Vyr Screenshot 1.bmp", dds = dir + "\\Vyr Screenshot 1.dds";
  ASSERT_EQ(D3DXSaveSurfaceToFileA(bmp.c_str(), D3DXIFF_BMP, shot, nullptr, nullptr), D3D_OK);
  ASSERT_EQ(D3DXSaveSurfaceToFileA(dds.c_str(), D3DXIFF_DDS, shot, nullptr, nullptr), D3D_OK);

  // Our own reader: BMP keeps the colours (opaque), DDS keeps everything.
  for (auto [path, expected] : {std::make_pair(bmp, Opaque(p.argb)), std::make_pair(dds, p.argb)}) {
    // The target is made at exactly the picture's size because D3DX_FILTER_NONE copies without
    // scaling. Loading into a larger or smaller surface would not give the pixel-for-pixel match
    // checked below.
    IDirect3DSurface8* back = nullptr;
    ASSERT_EQ(Device()->CreateImageSurface(p.width, p.height, D3DFMT_A8R8G8B8, &back), D3D_OK);
    D3DXIMAGE_INFO info;
    ASSERT_EQ(D3DXLoadSurfaceFromFileA(back, nullptr, nullptr, path.c_str(), nullptr, D3DX_FILTER_NONE, 0, &info),
              D3D_OK)
        << path;
    EXPECT_EQ(imagetest::ReadArgb(back), expected) << path;
    EXPECT_EQ(info.Width, p.width);
    back->Release();
  }
  // Another program's reader sees the same pixels.
  if (dx9ref::Available()) {
    // This half runs only where the reference reader is present; without it the test rests on the
    // round trip through our own loader, which could not reveal an error shared by our writer and
    // reader.
    dvtest::Bytes bytes;
    dx9ref::Loaded loaded;
    ASSERT_TRUE(dvtest::ReadBytes(bmp, bytes));
    ASSERT_TRUE(dx9ref::Load(bytes, loaded));
    EXPECT_EQ(loaded.fileFormat, uint32_t(D3DXIFF_BMP));
    EXPECT_EQ(loaded.argb, Opaque(p.argb));
    ASSERT_TRUE(dvtest::ReadBytes(dds, bytes));
    ASSERT_TRUE(dx9ref::Load(bytes, loaded));
    EXPECT_EQ(loaded.fileFormat, uint32_t(D3DXIFF_DDS));
    // Matching pixels alone would not show which layout was written, so the stored format is
    // checked too: the DDS must be declared as A8R8G8B8 for its alpha to count.
    EXPECT_EQ(loaded.format, uint32_t(D3DFMT_A8R8G8B8));
    EXPECT_EQ(loaded.argb, p.argb);
  }
  shot->Release();
}

TEST(SaveSurface, FilesTheyWriteAndWeWriteReadAlike) {
  ASSERT_NE(Device(), nullptr);
  // Half of the files compared here are written by the reference library, so without it there is
  // nothing to test and the case is skipped, not failed.
  if (!dx9ref::Available()) GTEST_SKIP() << "no d3dx9_28";
  const fixtures::Picture p = fixtures::Pattern(9, 7, true);
  IDirect3DSurface8* surface = imagetest::MakeArgbSurface(p.width, p.height, p.argb);
  std::string dir = dvtest::FreshTempDir("save_both");
  for (D3DXIMAGE_FILEFORMAT format : {D3DXIFF_BMP, D3DXIFF_DDS}) {
    std::string ours = dir + (format == D3DXIFF_BMP ? "\\ours.bmp" : "\\ours.dds");
    std::string theirs = dir + (format == D3DXIFF_BMP ? "\\theirs.bmp" : "\\theirs.dds");
    ASSERT_EQ(D3DXSaveSurfaceToFileA(ours.c_str(), format, surface, nullptr, nullptr), D3D_OK);
    ASSERT_TRUE(dx9ref::Save(theirs, format, p.width, p.height, p.argb));
    // Both files, read by both readers, give the same colours (alpha only through DDS,
    // which both write in the surface's own format).
    std::vector<std::vector<uint32_t>> seen;
    // Each path adds two readings, the reference's first and ours second. The order in seen is
    // therefore 0 ours by reference, 1 ours by us, 2 theirs by reference, 3 theirs by us, and the
    // index in a failure message tells which pair disagreed.
    for (const std::string& path : {ours, theirs}) {
      dvtest::Bytes bytes;
      ASSERT_TRUE(dvtest::ReadBytes(path, bytes));
      dx9ref::Loaded loaded;
      ASSERT_TRUE(dx9ref::Load(bytes, loaded)) << path;
      seen.push_back(loaded.argb);
      IDirect3DSurface8* back = nullptr;
      Device()->CreateImageSurface(p.width, p.height, D3DFMT_A8R8G8B8, &back);
      ASSERT_EQ(D3DXLoadSurfaceFromFileA(back, nullptr, nullptr, path.c_str(), nullptr, D3DX_FILTER_NONE, 0, nullptr),
                D3D_OK)
          << path;
      seen.push_back(imagetest::ReadArgb(back));
      back->Release();
    }
    // Alpha is forced on the readings as well as on the expected picture, so whatever alpha a
    // reader reports for a BMP cannot cause a mismatch. DDS readings stay untouched and must match
    // in all four channels.
    for (std::vector<uint32_t>& pixels : seen)
      if (format == D3DXIFF_BMP) pixels = Opaque(pixels);
    const std::vector<uint32_t> expected = format == D3DXIFF_BMP ? Opaque(p.argb) : p.argb;
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], expected) << format << " reading " << i;
  }
  surface->Release();
}

TEST(SaveSurface, RectsFormatsAndErrors) {
  ASSERT_NE(Device(), nullptr);
  const fixtures::Picture p = fixtures::Pattern(8, 6, false);
  IDirect3DSurface8* shot = imagetest::MakeArgbSurface(p.width, p.height, p.argb);
  std::string dir = dvtest::FreshTempDir("save_rects");
  std::string part = dir + "\\part.bmp";
  // The right and bottom edges of a RECT are exclusive, so this covers 7 - 2 = 5 columns and 4 - 1
  // = 3 rows, the size of the surface it is read back into.
  RECT r = {2, 1, 7, 4};
  ASSERT_EQ(D3DXSaveSurfaceToFileA(part.c_str(), D3DXIFF_BMP, shot, nullptr, &r), D3D_OK);
  IDirect3DSurface8* back = nullptr;
  Device()->CreateImageSurface(5, 3, D3DFMT_A8R8G8B8, &back);
  ASSERT_EQ(D3DXLoadSurfaceFromFileA(back, nullptr, nullptr, part.c_str(), nullptr, D3DX_FILTER_NONE, 0, nullptr),
            D3D_OK);
  std::vector<uint32_t> got = imagetest::ReadArgb(back);
  // Pixel (0,0) of the file comes from (2,1) of the source and the last one, (4,2), from (6,3).
  // The whole word is compared without Opaque, so the pattern made here has to be opaque already.
  for (uint32_t y = 0; y < 3; ++y)
    for (uint32_t x = 0; x < 5; ++x) EXPECT_EQ(got[y * 5 + x], p.at(x + 2, y + 1)) << x << "," << y;
  back->Release();

  std::string other = dir + "\\x.png";
  // An unsupported file type has to be refused before the file is created, which the existence
  // check after this call confirms.
  EXPECT_EQ(D3DXSaveSurfaceToFileA(other.c_str(), D3DXIFF_PNG, shot, nullptr, nullptr), D3DERR_INVALIDCALL);
  EXPECT_FALSE(dvtest::FileExists(other));
  // The surface is 8 wide, so a right edge of 9 is one column too far. Such a rectangle is an
  // error and is not clipped to the surface.
  RECT outside = {0, 0, 9, 6};
  EXPECT_EQ(D3DXSaveSurfaceToFileA(part.c_str(), D3DXIFF_BMP, shot, nullptr, &outside), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXSaveSurfaceToFileA(nullptr, D3DXIFF_BMP, shot, nullptr, nullptr), D3DERR_INVALIDCALL);
  // A directory that does not exist gives the same D3DERR_INVALIDCALL as a bad argument, not a
  // Windows error code.
  EXPECT_EQ(D3DXSaveSurfaceToFileA((dir + "\\no such dir\\x.bmp").c_str(), D3DXIFF_BMP, shot, nullptr, nullptr),
            D3DERR_INVALIDCALL);
  shot->Release();
}

// Each level of a texture, as A8R8G8B8 words.
std::vector<uint32_t> LevelArgb(IDirect3DTexture8* texture, UINT level) {
  IDirect3DSurface8* s = nullptr;
  texture->GetSurfaceLevel(level, &s);
  D3DSURFACE_DESC desc;
  s->GetDesc(&desc);
  IDirect3DSurface8* argb = nullptr;
  Device()->CreateImageSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, &argb);
  D3DXLoadSurfaceFromSurface(argb, nullptr, nullptr, s, nullptr, nullptr, D3DX_FILTER_NONE, 0);
  std::vector<uint32_t> out = imagetest::ReadArgb(argb);
  argb->Release();
  // GetSurfaceLevel added a reference, which must be given back or the texture outlives its own
  // Release.
  s->Release();
  return out;
}

TEST(SaveTexture, DdsKeepsTheWholeChain) {
  ASSERT_NE(Device(), nullptr);
  const fixtures::Picture p = fixtures::Pattern(16, 8, true);
  dvtest::Bytes tga = fixtures::Tga(p, 2, 32, false, false, 8);
  std::string dir = dvtest::FreshTempDir("save_texture");
  for (D3DFORMAT format : {D3DFMT_DXT1, D3DFMT_R8G8B8, D3DFMT_A8R8G8B8}) {
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(Device(), tga.data(), UINT(tga.size()), D3DX_DEFAULT, D3DX_DEFAULT,
                                                  D3DX_DEFAULT, 0, format, D3DPOOL_SYSTEMMEM, D3DX_FILTER_NONE,
                                                  D3DX_FILTER_BOX, 0, nullptr, nullptr, &texture),
              D3D_OK)
        << format;
    // This runtime keeps no R8G8B8 texture in any pool: the load falls back to X8R8G8B8.
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    // The format actually held, not the one asked for, is what the saved file must report later
    // on.
    const D3DFORMAT held = desc.Format;
    EXPECT_TRUE(held == format || (format == D3DFMT_R8G8B8 && held == D3DFMT_X8R8G8B8)) << held;
    // The full chain of a 16x8 texture is 16x8, 8x4, 4x2, 2x1 and 1x1, hence five levels.
    ASSERT_EQ(texture->GetLevelCount(), 5u);
    std::string path = dir + "\\chain.dds";
    ASSERT_EQ(D3DXSaveTextureToFileA(path.c_str(), D3DXIFF_DDS, texture, nullptr), D3D_OK);
    IDirect3DTexture8* back = nullptr;
    D3DXIMAGE_INFO info;
    // D3DFMT_UNKNOWN takes the format from the file, so a wrong format in the DDS header would
    // show up in info.Format.
    ASSERT_EQ(D3DXCreateTextureFromFileExA(Device(), path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                           D3DFMT_UNKNOWN, D3DPOOL_SYSTEMMEM, D3DX_DEFAULT, D3DX_DEFAULT, 0, &info,
                                           nullptr, &back),
              D3D_OK);
    EXPECT_EQ(info.MipLevels, 5u);
    EXPECT_EQ(info.Format, held);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_DDS);
    ASSERT_EQ(back->GetLevelCount(), 5u);
    // Both sides go through the same conversion, so for DXT1 this compares decoded blocks with
    // decoded blocks and the loss from the first compression does not matter.
    for (UINT level = 0; level < 5; ++level) EXPECT_EQ(LevelArgb(back, level), LevelArgb(texture, level)) << level;
    // The platform's reader agrees on level 0.
    dvtest::Bytes bytes;
    dx9ref::Loaded loaded;
    if (dx9ref::Available() && dvtest::ReadBytes(path, bytes) && dx9ref::Load(bytes, loaded)) {
      EXPECT_EQ(loaded.argb, LevelArgb(texture, 0)) << format;
    } else {
      ADD_FAILURE() << "d3dx9 could not read the DDS of format " << format;
    }
    back->Release();
    texture->Release();
  }
}

TEST(SaveSurface, R8G8B8ContentToDds) {
  ASSERT_NE(Device(), nullptr);
  const fixtures::Picture p = fixtures::Pattern(6, 5, false);
  IDirect3DSurface8* argb = imagetest::MakeArgbSurface(p.width, p.height, p.argb);
  IDirect3DSurface8* rgb = nullptr;
  ASSERT_EQ(Device()->CreateImageSurface(p.width, p.height, D3DFMT_R8G8B8, &rgb), D3D_OK);
  // The copy to 24 bits drops alpha, so the file can only give back opaque pixels.
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(rgb, nullptr, nullptr, argb, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
  std::string path = dvtest::FreshTempDir("save_rgb") + "\\rgb.dds";
  ASSERT_EQ(D3DXSaveSurfaceToFileA(path.c_str(), D3DXIFF_DDS, rgb, nullptr, nullptr), D3D_OK);
  dvtest::Bytes bytes;
  ASSERT_TRUE(dvtest::ReadBytes(path, bytes));
  // A DDS starts with a 4-byte magic and a 124-byte header. The pixels add 6 * 5 * 3 = 90 bytes,
  // 218 in all, which proves the 18-byte rows are packed: padding them to 20 bytes would give 228.
  ASSERT_EQ(bytes.size(), 128u + 6 * 5 * 3);
  // The 4 steps over the magic and 84 is the offset of the bit count within the header. The field
  // is little-endian, so its first byte holds the whole value.
  EXPECT_EQ(bytes[4 + 84], 24);  // bits per pixel
  dx9ref::Loaded loaded;
  ASSERT_TRUE(dx9ref::Load(bytes, loaded));
  EXPECT_EQ(loaded.format, uint32_t(D3DFMT_R8G8B8));
  EXPECT_EQ(loaded.argb, Opaque(p.argb));
  rgb->Release();
  argb->Release();
}

}  // namespace
