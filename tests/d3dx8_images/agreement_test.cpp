// Where the platform's D3DX decides a question the file formats leave open, ours decides it
// the same way: checked side by side with the platform's D3DX 9 on the same bytes.
#include <gtest/gtest.h>

#include "d3dx8.h"
#include "d3dx9_reference.h"
#include "device8.h"
#include "image_fixtures.h"

namespace {

using fixtures::Bytes;
using fixtures::Picture;
using imagetest::Device;

std::vector<uint8_t> OursConverted(const Picture& p, D3DFORMAT format, uint32_t bytesPerPixel) {
  IDirect3DSurface8* s = nullptr;
  std::vector<uint8_t> out;
  if (FAILED(Device()->CreateImageSurface(p.width, p.height, format, &s))) return out;
  RECT r = {0, 0, LONG(p.width), LONG(p.height)};
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(D3DXLoadSurfaceFromMemory(s, nullptr, nullptr, p.argb.data(), D3DFMT_A8R8G8B8, p.width * 4, nullptr,
                                          &r, D3DX_FILTER_NONE, 0)) &&
      SUCCEEDED(s->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    out.resize(size_t(p.width) * p.height * bytesPerPixel);
    for (uint32_t y = 0; y < p.height; ++y)
      memcpy(&out[size_t(y) * p.width * bytesPerPixel], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch,
             p.width * bytesPerPixel);
    s->UnlockRect();
  }
  s->Release();
  return out;
}

TEST(Agreement, LuminanceOfEveryColourMix) {
  ASSERT_NE(Device(), nullptr);
  ASSERT_TRUE(dx9ref::Available());
  // Every red and green level against a spread of blue: the rounding of each weight shows.
  Picture p{256, 64, {}};
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 256; ++x) p.argb.push_back(0xFF000000u | x << 16 | ((y * 4 + x) & 0xFF) << 8 | ((y * 37 + x * 3) & 0xFF));
  for (D3DFORMAT f : {D3DFMT_L8, D3DFMT_A8L8}) {
    const uint32_t bpp = f == D3DFMT_L8 ? 1 : 2;
    std::vector<uint8_t> theirs;
    ASSERT_TRUE(dx9ref::Convert(p.argb, p.width, p.height, uint32_t(f), bpp, theirs));
    std::vector<uint8_t> ours = OursConverted(p, f, bpp);
    ASSERT_EQ(ours.size(), theirs.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < ours.size(); ++i)
      if (ours[i] != theirs[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "format " << f << " first at " << first << ": ours " << int(ours[first]) << " theirs "
                          << int(theirs[first]) << " colour " << std::hex << p.argb[first / bpp];
  }
}

}  // namespace
