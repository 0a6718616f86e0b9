// Loading surfaces on a real device: every file variant pixel for pixel (and as the
// platform's D3DX 9 reads the same bytes), conversion into other surface formats, rects,
// filters, and surfaces that cannot be locked.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "d3dx8.h"
#include "d3dx9_reference.h"
#include "device8.h"
#include "test_support/image_fixtures.h"
#include "test_support/files.h"
#include "test_support/paths.h"

namespace {

using fixtures::Bytes;
using fixtures::Picture;
using imagetest::Device;

// Loads pictures into Direct3D 8 surfaces through the D3DXLoadSurface functions, then reads the
// surfaces back as 32-bit ARGB and compares them with pixels worked out in advance. Variants
// builds the table of files with their expected results, and LoadArgb takes one file through
// surface, load and read-back. The first test runs the whole table and also puts the same bytes to
// D3DX 9; the later ones cover JPEG, other formats, rects, filters, colour keys, unlockable
// surfaces and raw memory. The tests share one device, so each checks first that it exists, and
// surfaces are released by hand.
Picture Opaque(Picture p) {
  for (uint32_t& c : p.argb) c |= 0xFF000000u;
  return p;
}

// One file and what loading it must give. The expected picture is 32-bit ARGB, top row first
// whatever the row order in the file; fileFormat is what the image info must report for the file,
// not the format of the surface it is loaded into.
struct Variant {
  const char* name;
  Bytes file;
  Picture expected;
  D3DFORMAT fileFormat;
  D3DXIMAGE_FILEFORMAT type;
};

// Builds the table in three parts: TGA, BMP and PNG files listed by hand, uncompressed DDS files
// made from channel masks, and DXT files whose blocks are put together byte by byte.
std::vector<Variant> Variants() {
  const Picture p = fixtures::Pattern(5, 3, true);
  // Seven pixels across make BMP row padding count: 21 bytes of 24-bit pixels are stored as 24,
  // and 14 bytes of 16-bit pixels as 16.
  const Picture opaque = fixtures::Pattern(7, 5, false);
  const Picture few = fixtures::FewColours(9, 3, 5);
  Picture runs = fixtures::FewColours(11, 3, 2);
  // The picture is 11 wide, so a run of 15 equal pixels fills the first row and goes on for four
  // pixels of the second. Run-length data is thus tried on a run longer than a row.
  for (uint32_t i = 0; i < 15; ++i) runs.argb[i] = 0xFF204060u;
  // Colour-mapped files report P8 whether their indices take 1, 4 or 8 bits, while the expected
  // pixels are the palette colours already looked up.
  std::vector<Variant> v = {
      {"tga 32 bottom-up", fixtures::Tga(p, 2, 32, false, false, 8), p, D3DFMT_A8R8G8B8, D3DXIFF_TGA},
      {"tga 32 top-down", fixtures::Tga(p, 2, 32, false, true, 8), p, D3DFMT_A8R8G8B8, D3DXIFF_TGA},
      {"tga 32 rle", fixtures::Tga(runs, 2, 32, true, false, 8), runs, D3DFMT_A8R8G8B8, D3DXIFF_TGA},
      {"tga 24", fixtures::Tga(opaque, 2, 24, false, false, 0), opaque, D3DFMT_R8G8B8, D3DXIFF_TGA},
      {"tga 24 rle top-down", fixtures::Tga(runs, 2, 24, true, true, 0), runs, D3DFMT_R8G8B8, D3DXIFF_TGA},
      {"tga 16", fixtures::Tga(p, 2, 16, false, false, 1), fixtures::Quantised(p, 1, 5, 5, 5), D3DFMT_A1R5G5B5,
       D3DXIFF_TGA},
      {"tga grey", fixtures::Tga(opaque, 3, 8, false, false, 0), fixtures::Grey(opaque), D3DFMT_L8, D3DXIFF_TGA},
      {"tga grey rle", fixtures::Tga(runs, 3, 8, true, false, 0), fixtures::Grey(runs), D3DFMT_L8, D3DXIFF_TGA},
      {"tga mapped", fixtures::Tga(few, 1, 8, false, false, 0), few, D3DFMT_P8, D3DXIFF_TGA},
      {"tga mapped rle", fixtures::Tga(runs, 1, 8, true, true, 0), runs, D3DFMT_P8, D3DXIFF_TGA},
      {"bmp 1", fixtures::Bmp(fixtures::FewColours(13, 3, 2), 1, false), fixtures::FewColours(13, 3, 2), D3DFMT_P8,
       D3DXIFF_BMP},
      {"bmp 4", fixtures::Bmp(fixtures::FewColours(7, 3, 16), 4, false), fixtures::FewColours(7, 3, 16), D3DFMT_P8,
       D3DXIFF_BMP},
      {"bmp 8 top-down", fixtures::Bmp(few, 8, true), few, D3DFMT_P8, D3DXIFF_BMP},
      {"bmp 16", fixtures::Bmp(opaque, 16, false), fixtures::Quantised(opaque, 0, 5, 5, 5), D3DFMT_X1R5G5B5,
       D3DXIFF_BMP},
      {"bmp 16 565", fixtures::Bmp(opaque, 16, false, true), fixtures::Quantised(opaque, 0, 5, 6, 5), D3DFMT_R5G6B5,
       D3DXIFF_BMP},
      {"bmp 24", fixtures::Bmp(opaque, 24, false), opaque, D3DFMT_R8G8B8, D3DXIFF_BMP},
      {"bmp 24 top-down", fixtures::Bmp(opaque, 24, true), opaque, D3DFMT_R8G8B8, D3DXIFF_BMP},
      {"bmp 32", fixtures::Bmp(p, 32, false), p, D3DFMT_A8R8G8B8, D3DXIFF_BMP},
      {"bmp 32 spare zero", fixtures::Bmp(fixtures::WithAlpha(p, 0), 32, false), Opaque(p), D3DFMT_X8R8G8B8,
       D3DXIFF_BMP},
      {"bmp rle8", fixtures::BmpRle(few, 8), few, D3DFMT_P8, D3DXIFF_BMP},
      {"bmp rle4", fixtures::BmpRle(runs, 4), runs, D3DFMT_P8, D3DXIFF_BMP},
      {"tga 32 no alpha bits", fixtures::Tga(p, 2, 32, false, false, 0), p, D3DFMT_A8R8G8B8, D3DXIFF_TGA},
      {"tga 32 no alpha bits, zero", fixtures::Tga(fixtures::WithAlpha(p, 0), 2, 32, false, false, 0), Opaque(p),
       D3DFMT_X8R8G8B8, D3DXIFF_TGA},
      {"png grey", fixtures::PngGrey(opaque), fixtures::Grey(opaque), D3DFMT_L8, D3DXIFF_PNG},
      {"png palette", fixtures::PngIndexed(3, 2, {0x102030, 0xA0B0C0}, {0, 1, 2, 1, 250, 0}),
       Picture{3, 2, {0xFF102030u, 0xFFA0B0C0u, 0xFF000000u, 0xFFA0B0C0u, 0xFF000000u, 0xFF102030u}},
       D3DFMT_P8, D3DXIFF_PNG},
      {"png", fixtures::Png(p), p, D3DFMT_A8R8G8B8, D3DXIFF_PNG},
      {"png opaque", fixtures::Png(opaque), opaque, D3DFMT_A8R8G8B8, D3DXIFF_PNG},
  };
  // bits is the size of a pixel, and r, g, b and a are the channel masks written into the header;
  // a zero mask means the channel is absent. L8 has its grey value under the red mask.
  struct Dds {
    const char* name;
    D3DFORMAT format;
    uint32_t bits, r, g, b, a;
    Picture expected;
  };
  const Dds dds[] = {
      {"dds A8R8G8B8", D3DFMT_A8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, p},
      {"dds X8R8G8B8", D3DFMT_X8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0, Opaque(p)},
      {"dds R8G8B8", D3DFMT_R8G8B8, 24, 0xFF0000, 0xFF00, 0xFF, 0, Opaque(p)},
      {"dds R5G6B5", D3DFMT_R5G6B5, 16, 0xF800, 0x07E0, 0x1F, 0, fixtures::Quantised(p, 0, 5, 6, 5)},
      {"dds X1R5G5B5", D3DFMT_X1R5G5B5, 16, 0x7C00, 0x03E0, 0x1F, 0, fixtures::Quantised(p, 0, 5, 5, 5)},
      {"dds A1R5G5B5", D3DFMT_A1R5G5B5, 16, 0x7C00, 0x03E0, 0x1F, 0x8000, fixtures::Quantised(p, 1, 5, 5, 5)},
      {"dds A4R4G4B4", D3DFMT_A4R4G4B4, 16, 0xF00, 0xF0, 0xF, 0xF000, fixtures::Quantised(p, 4, 4, 4, 4)},
      {"dds L8", D3DFMT_L8, 8, 0xFF, 0, 0, 0, fixtures::Grey(p)},
      {"dds A8", D3DFMT_A8, 8, 0, 0, 0, 0xFF, fixtures::Quantised(p, 8, 0, 0, 0)},
  };
  // The same picture is packed anew for each layout, so the expected pixels differ just by what
  // that layout loses. The last argument of PackMasks is set for L8 alone, where one grey value
  // stands for three colours.
  for (const Dds& d : dds)
    v.push_back({d.name,
                 fixtures::Dds(5, 3, 1, fixtures::DdsMasks(d.bits, d.r, d.g, d.b, d.a),
                               fixtures::PackMasks(p, d.bits, d.r, d.g, d.b, d.a, d.format == D3DFMT_L8)),
                 d.expected, d.format, D3DXIFF_DDS});
  // DXT blocks whose colours decode exactly: two 565 colours per block, and for DXT3/5
  // alpha steps both can hold.
  Picture blocks{8, 4, {}};
  // Pixels whose number divides by three are blue and the rest red, counted across the full width
  // of eight. The index bits below must follow the same rule.
  for (uint32_t i = 0; i < 32; ++i) blocks.argb.push_back(i % 3 ? 0xFFFF0000u : 0xFF0000FFu);
  Bytes dxt1, dxt3, dxt5;
  // Two 4x4 blocks side by side make up the 8x4 picture; b is 0 for the left one and 1 for the
  // right.
  for (int b = 0; b < 2; ++b) {
    // The endpoints are little-endian 565 values, 0xF800 and 0x001F. The first has to be the
    // larger: in DXT1 that order selects the mode with four opaque colours, the other one the mode
    // with a transparent index.
    Bytes colour = {0x00, 0xF8, 0x1F, 0x00};  // red, blue; indices below
    for (int row = 0; row < 4; ++row) {
      uint8_t bits = 0;
      // Each pixel takes two bits, the leftmost in the lowest ones: index 0 is red, index 1 blue.
      // In row 0 of the left block pixels 0 and 3 are blue, which gives 0x01 | 0x40 = 0x41.
      for (int x = 0; x < 4; ++x) bits |= uint8_t(((row * 8 + b * 4 + x) % 3 ? 0 : 1) << (x * 2));
      colour.push_back(bits);
    }
    dxt1.insert(dxt1.end(), colour.begin(), colour.end());
    // DXT3 stores four bits of alpha per pixel, so eight bytes of 0xFF make sixteen pixels of 15,
    // which expands to 255.
    Bytes alpha3 = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    dxt3.insert(dxt3.end(), alpha3.begin(), alpha3.end());
    dxt3.insert(dxt3.end(), colour.begin(), colour.end());
    // DXT5 starts with two alpha endpoints, here 255 and 0, followed by six bytes of three-bit
    // indices. Index 0 picks the first endpoint, so the whole block is opaque.
    Bytes alpha5 = {0xFF, 0x00, 0, 0, 0, 0, 0, 0};
    dxt5.insert(dxt5.end(), alpha5.begin(), alpha5.end());
    dxt5.insert(dxt5.end(), colour.begin(), colour.end());
  }
  v.push_back({"dds DXT1", fixtures::Dds(8, 4, 1, fixtures::DdsFourCC("DXT1"), dxt1), blocks, D3DFMT_DXT1, D3DXIFF_DDS});
  v.push_back({"dds DXT3", fixtures::Dds(8, 4, 1, fixtures::DdsFourCC("DXT3"), dxt3), blocks, D3DFMT_DXT3, D3DXIFF_DDS});
  v.push_back({"dds DXT5", fixtures::Dds(8, 4, 1, fixtures::DdsFourCC("DXT5"), dxt5), blocks, D3DFMT_DXT5, D3DXIFF_DDS});
  return v;
}

// Loads the file into a fresh w by h ARGB surface and returns its pixels. A failed load returns an
// empty vector, so callers check the size before they index; those that expect a failure pass
// result to see the code. info may be null.
std::vector<uint32_t> LoadArgb(const Bytes& file, uint32_t w, uint32_t h, DWORD filter, D3DCOLOR key,
                               D3DXIMAGE_INFO* info, HRESULT* result = nullptr) {
  IDirect3DSurface8* s = nullptr;
  Device()->CreateImageSurface(w, h, D3DFMT_A8R8G8B8, &s);
  HRESULT hr = D3DXLoadSurfaceFromFileInMemory(s, nullptr, nullptr, file.data(), UINT(file.size()), nullptr, filter,
                                               key, info);
  if (result) *result = hr;
  std::vector<uint32_t> out = SUCCEEDED(hr) ? imagetest::ReadArgb(s) : std::vector<uint32_t>();
  s->Release();
  return out;
}

TEST(LoadSurface, EveryVariantPixelForPixel) {
  ASSERT_NE(Device(), nullptr);
  // This Wine's D3DX 9 reads these few differently; ours is the sound reading in each case:
  // it loses 1/4-bit BMP and TGA colour maps, gives A8 white instead of black colour, and
  // reads PNG indices past the palette from storage never written. It refuses 16-bit TGA.
  const std::set<std::string> knownDifferences = {"tga mapped", "tga mapped rle", "bmp 1", "bmp 4", "dds A8",
                                                  "png palette"};
  // Unexpected results are gathered by name and judged after the loop, so one run shows the full
  // list.
  std::vector<std::string> d3dx9Differs, d3dx9Refuses;
  for (const Variant& v : Variants()) {
    D3DXIMAGE_INFO info = {};
    // The surface is as large as the picture and the filter is none, so no pixel is scaled or
    // blended; a key of 0 turns colour keying off.
    std::vector<uint32_t> got = LoadArgb(v.file, v.expected.width, v.expected.height, D3DX_FILTER_NONE, 0, &info);
    EXPECT_EQ(got, v.expected.argb) << v.name;
    EXPECT_EQ(info.Width, v.expected.width) << v.name;
    EXPECT_EQ(info.Height, v.expected.height) << v.name;
    EXPECT_EQ(info.Format, v.fileFormat) << v.name;
    EXPECT_EQ(info.ImageFileFormat, v.type) << v.name;
    EXPECT_EQ(info.MipLevels, 1u) << v.name;
    dx9ref::Loaded loaded;
    if (!dx9ref::Load(v.file, loaded)) {
      d3dx9Refuses.push_back(v.name);
    } else if ((loaded.argb != got) != (knownDifferences.count(v.name) != 0)) {
      // A name lands here when the outcome is not the one foreseen, in either direction: "bmp 24"
      // if the two readers disagree, but also "bmp 1" if they agree, so that the list of known
      // differences cannot go stale.
      d3dx9Differs.push_back(v.name);
    }
  }
  // Everywhere else the platform's reader sees the same pixels in the same bytes.
  EXPECT_TRUE(d3dx9Differs.empty()) << ::testing::PrintToString(d3dx9Differs);
  // A file D3DX 9 refuses is only printed and does not fail the test, as there are no pixels to
  // compare.
  if (!d3dx9Refuses.empty()) std::printf("d3dx9 refuses: %s\n", ::testing::PrintToString(d3dx9Refuses).c_str());
}

TEST(LoadSurface, JpgAgreesWithThePlatform) {
  ASSERT_NE(Device(), nullptr);
  Picture p = fixtures::Pattern(16, 16, false);
  Bytes jpg = fixtures::Jpg(p);
  D3DXIMAGE_INFO info;
  std::vector<uint32_t> got = LoadArgb(jpg, 16, 16, D3DX_FILTER_NONE, 0, &info);
  // A failed load gives an empty vector, and the loop below would then pass without comparing a
  // single pixel.
  ASSERT_EQ(got.size(), 256u);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_JPG);
  dx9ref::Loaded loaded;
  ASSERT_TRUE(dx9ref::Load(jpg, loaded));
  // Two JPEG decoders may round their colour transforms differently.
  for (size_t i = 0; i < got.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8)
      EXPECT_NEAR(int((got[i] >> shift) & 0xFF), int((loaded.argb[i] >> shift) & 0xFF), 3) << i;
}

TEST(LoadSurface, IntoOtherFormatsRectsAndFilters) {
  ASSERT_NE(Device(), nullptr);
  const Picture p = fixtures::Pattern(8, 4, true);
  const Bytes tga = fixtures::Tga(p, 2, 32, false, false, 8);
  // Into a 16-bit surface: exactly the quantised picture (without dithering).
  IDirect3DSurface8* s565 = nullptr;
  ASSERT_EQ(Device()->CreateImageSurface(8, 4, D3DFMT_R5G6B5, &s565), D3D_OK);
  ASSERT_EQ(D3DXLoadSurfaceFromFileInMemory(s565, nullptr, nullptr, tga.data(), UINT(tga.size()), nullptr,
                                            D3DX_FILTER_NONE, 0, nullptr),
            D3D_OK);
  IDirect3DSurface8* back = nullptr;
  Device()->CreateImageSurface(8, 4, D3DFMT_A8R8G8B8, &back);
  // Going back to 32 bits through the library makes the 565 surface comparable with the quantised
  // picture.
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(back, nullptr, nullptr, s565, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
  EXPECT_EQ(imagetest::ReadArgb(back), fixtures::Quantised(p, 0, 5, 6, 5).argb);
  s565->Release();

  // Source and destination rects; the rest of the destination is left as it was.
  std::vector<uint32_t> before(32, 0x11223344u);
  IDirect3DSurface8* dst = imagetest::MakeArgbSurface(8, 4, before);
  // Right and bottom are exclusive, so both rects are 3x2 and nothing is scaled. Source pixel
  // (1,1) lands on (4,2), hence p.at(x - 3, y - 1) in the check below.
  RECT src = {1, 1, 4, 3}, to = {4, 2, 7, 4};
  ASSERT_EQ(D3DXLoadSurfaceFromFileInMemory(dst, nullptr, &to, tga.data(), UINT(tga.size()), &src, D3DX_FILTER_NONE,
                                            0, nullptr),
            D3D_OK);
  std::vector<uint32_t> got = imagetest::ReadArgb(dst);
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = 0; x < 8; ++x) {
      // No lower bound on the rows is needed, because the rect ends at 4, the height of the
      // surface.
      bool inside = x >= 4 && x < 7 && y >= 2;
      EXPECT_EQ(got[y * 8 + x], inside ? p.at(x - 3, y - 1) : 0x11223344u) << x << "," << y;
    }
  dst->Release();

  // Point filter doubling: each source pixel becomes a 2x2 square.
  std::vector<uint32_t> doubled = LoadArgb(tga, 16, 8, D3DX_FILTER_POINT, 0, nullptr);
  ASSERT_EQ(doubled.size(), 128u);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 16; ++x) EXPECT_EQ(doubled[y * 16 + x], p.at(x / 2, y / 2));
  // No filter into a larger surface: the rest is transparent black.
  std::vector<uint32_t> padded = LoadArgb(tga, 10, 5, D3DX_FILTER_NONE, 0, nullptr);
  // Column 9 lies to the right of the 8-pixel picture, and row 4 in the next check lies below its
  // four rows.
  EXPECT_EQ(padded[9], 0u);
  EXPECT_EQ(padded[4 * 10], 0u);
  EXPECT_EQ(padded[10 + 1], p.at(1, 1));

  // Colour key: the matching colour becomes transparent black, others stay.
  std::vector<uint32_t> keyed = LoadArgb(tga, 8, 4, D3DX_FILTER_NONE, p.at(2, 1), nullptr);
  // The key is a full ARGB value, alpha included, and any other pixel equal to it is cleared as
  // well.
  for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(keyed[i], p.argb[i] == p.at(2, 1) ? 0u : p.argb[i]);

  // Failures.
  HRESULT hr;
  // Forty bytes leave at most 22 after the 18-byte TGA header, while 8x4 pixels of 32 bits need
  // 128.
  Bytes cut(tga.begin(), tga.begin() + 40);
  LoadArgb(cut, 8, 4, D3DX_FILTER_NONE, 0, nullptr, &hr);
  EXPECT_EQ(hr, D3DXERR_INVALIDDATA);
  // 7 is not one of the D3DX filters, which run from 1 to 5; in the next call the filter is valid
  // but carries an undefined flag bit. Both are errors of the caller, so the code differs from
  // that for a damaged file.
  LoadArgb(tga, 8, 4, 7, 0, nullptr, &hr);
  EXPECT_EQ(hr, D3DERR_INVALIDCALL);
  LoadArgb(tga, 8, 4, D3DX_FILTER_NONE | 0x100, 0, nullptr, &hr);
  EXPECT_EQ(hr, D3DERR_INVALIDCALL);
  // A file that cannot be opened gives the same code as one that cannot be decoded.
  EXPECT_EQ(D3DXLoadSurfaceFromFileA(back, nullptr, nullptr, "Z:\\no\\such\\file.tga", nullptr, D3DX_DEFAULT, 0,
                                     nullptr),
            D3DXERR_INVALIDDATA);
  back->Release();
}

TEST(LoadSurface, FromAndIntoSurfacesThatCannotBeLocked) {
  ASSERT_NE(Device(), nullptr);
  const Picture p = fixtures::Pattern(16, 16, false);
  IDirect3DSurface8* source = imagetest::MakeArgbSurface(16, 16, p.argb);
  // A render-target texture of the device's back-buffer kind, filled and read back.
  IDirect3DTexture8* target = nullptr;
  // Textures in the default pool with this usage cannot be locked, so the loader has to get pixels
  // in and out by some other way than a plain lock.
  ASSERT_EQ(Device()->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target),
            D3D_OK);
  IDirect3DSurface8* level = nullptr;
  target->GetSurfaceLevel(0, &level);
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(level, nullptr, nullptr, source, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
  IDirect3DSurface8* back = nullptr;
  Device()->CreateImageSurface(16, 16, D3DFMT_A8R8G8B8, &back);
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(back, nullptr, nullptr, level, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
  // The target stores no alpha. The source pattern is opaque, so the pixels can still be compared
  // whole.
  EXPECT_EQ(imagetest::ReadArgb(back), p.argb);
  // Into a DXT1 surface of a default-pool texture, from the render target, as the
  // distant-land textures are made. Two 565 colours per block come through exactly.
  Picture twoColours{16, 16, {}};
  // Yellow and green use channels of 0 or 255, which 565 holds exactly. Pixel 0 is green, pixel 3
  // yellow (0 + 1 is odd), and pixel 16 green again (1 + 5 is even).
  for (uint32_t i = 0; i < 256; ++i) twoColours.argb.push_back((i / 16 + i / 3) % 2 ? 0xFFFFFF00u : 0xFF00FF00u);
  IDirect3DSurface8* blocks = imagetest::MakeArgbSurface(16, 16, twoColours.argb);
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(level, nullptr, nullptr, blocks, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
  blocks->Release();
  IDirect3DTexture8* dxt = nullptr;
  ASSERT_EQ(Device()->CreateTexture(16, 16, 1, 0, D3DFMT_DXT1, D3DPOOL_DEFAULT, &dxt), D3D_OK);
  IDirect3DSurface8* dxtLevel = nullptr;
  dxt->GetSurfaceLevel(0, &dxtLevel);
  // Here neither side can be locked, and the pixels must be compressed on the way.
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(dxtLevel, nullptr, nullptr, level, nullptr, nullptr, D3DX_FILTER_NONE, 0),
            D3D_OK);
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(back, nullptr, nullptr, dxtLevel, nullptr, nullptr, D3DX_FILTER_NONE, 0),
            D3D_OK);
  EXPECT_EQ(imagetest::ReadArgb(back), twoColours.argb);
  // GetSurfaceLevel adds a reference of its own, so the level and its texture are each released.
  dxtLevel->Release();
  dxt->Release();
  back->Release();
  level->Release();
  target->Release();
  source->Release();
}

TEST(LoadSurface, FromMemoryWithAPalette) {
  ASSERT_NE(Device(), nullptr);
  // In a PALETTEENTRY the fourth byte is used as alpha here: entry 2 is expected back as
  // 0x80A0B0C0. Entry 0 stays zero and no index refers to it.
  PALETTEENTRY palette[256] = {};
  palette[1] = {0x10, 0x20, 0x30, 0xFF};
  palette[2] = {0xA0, 0xB0, 0xC0, 0x80};
  const uint8_t indices[6] = {1, 2, 1, 2, 2, 1};
  IDirect3DSurface8* s = nullptr;
  Device()->CreateImageSurface(3, 2, D3DFMT_A8R8G8B8, &s);
  RECT r = {0, 0, 3, 2};
  // The argument 3 after the format is the pitch in bytes, equal to the width because an index
  // takes one byte.
  ASSERT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, indices, D3DFMT_P8, 3, palette, &r, D3DX_FILTER_NONE, 0),
            D3D_OK);
  EXPECT_EQ(imagetest::ReadArgb(s), (std::vector<uint32_t>{0xFF102030u, 0x80A0B0C0u, 0xFF102030u, 0x80A0B0C0u,
                                                           0x80A0B0C0u, 0xFF102030u}));
  // Indices without a palette have no colours, so the call is refused.
  EXPECT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, indices, D3DFMT_P8, 3, nullptr, &r, D3DX_FILTER_NONE, 0),
            D3DERR_INVALIDCALL);
  // Raw memory has no size of its own, so the source rect, which may be null for files and
  // surfaces, is required here.
  EXPECT_EQ(D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, indices, D3DFMT_P8, 3, palette, nullptr, D3DX_FILTER_NONE, 0),
            D3DERR_INVALIDCALL);
  s->Release();
}

}  // namespace
