// D3DXComputeNormalMap between real textures: formats in and out, sizes, and the
// platform's D3DX 9, whose normal maps under Wine are a stub.
#include <gtest/gtest.h>

#include <cstring>

#include "d3dx9_mesh.h"
#include "mesh_device.h"

using meshtest::Device;

namespace {

IDirect3DTexture8* Texture(UINT w, UINT h, D3DFORMAT format) {
  IDirect3DTexture8* t = nullptr;
  if (FAILED(Device()->CreateTexture(w, h, 1, 0, format, D3DPOOL_MANAGED, &t))) return nullptr;
  return t;
}

// Fills a 32-bit or 8-bit texture from one value a pixel.
void Fill(IDirect3DTexture8* t, UINT w, UINT h, uint32_t (*value)(UINT x, UINT y), int bytes) {
  D3DLOCKED_RECT r;
  t->LockRect(0, &r, nullptr, 0);
  for (UINT y = 0; y < h; ++y)
    for (UINT x = 0; x < w; ++x) {
      const uint32_t v = value(x, y);
      std::memcpy(static_cast<BYTE*>(r.pBits) + y * r.Pitch + x * bytes, &v, size_t(bytes));
    }
  t->UnlockRect(0);
}

uint32_t Pixel(IDirect3DTexture8* t, UINT x, UINT y) {
  D3DLOCKED_RECT r;
  t->LockRect(0, &r, nullptr, D3DLOCK_READONLY);
  const uint32_t v = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(r.pBits) + y * r.Pitch)[x];
  t->UnlockRect(0);
  return v;
}

// A red ramp rising 17 a pixel across 16 pixels: with amplitude 15, a rise of 1 a pixel.
uint32_t RedRamp(UINT x, UINT) { return 0xFF000000u | ((x * 17) << 16); }
uint32_t GreyRamp(UINT x, UINT) { return x * 17; }
constexpr uint32_t kRampNormal = (37u << 16) | (128u << 8) | 218u;

TEST(ComputeNormalMap, TexturesInAndOut) {
  ASSERT_NE(Device(), nullptr);
  IDirect3DTexture8* src = Texture(16, 4, D3DFMT_A8R8G8B8);
  IDirect3DTexture8* dst = Texture(16, 4, D3DFMT_A8R8G8B8);
  ASSERT_TRUE(src && dst);
  Fill(src, 16, 4, RedRamp, 4);
  ASSERT_EQ(D3DXComputeNormalMap(dst, src, nullptr, 0, D3DX_CHANNEL_RED, 15), D3D_OK);
  EXPECT_EQ(Pixel(dst, 3, 1), 0xFF000000u | kRampNormal);
  ASSERT_EQ(D3DXComputeNormalMap(dst, src, nullptr, D3DX_NORMALMAP_MIRROR | D3DX_NORMALMAP_COMPUTE_OCCLUSION,
                                 D3DX_CHANNEL_RED, 15),
            D3D_OK);
  EXPECT_EQ(Pixel(dst, 0, 1) & 0xFFFFFF, (70u << 16) | (128u << 8) | 242u);
  EXPECT_LT(Pixel(dst, 3, 1) >> 24, 255u) << "a slope has higher ground on one side";
  EXPECT_EQ(D3DXComputeNormalMap(dst, src, nullptr, 0, 0, 15), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXComputeNormalMap(dst, nullptr, nullptr, 0, D3DX_CHANNEL_RED, 15), D3DERR_INVALIDCALL);

  // Luminance from an L8 source, into an X8R8G8B8 texture twice the size (resampled).
  IDirect3DTexture8* grey = Texture(16, 4, D3DFMT_L8);
  IDirect3DTexture8* big = Texture(32, 8, D3DFMT_X8R8G8B8);
  ASSERT_TRUE(grey && big);
  Fill(grey, 16, 4, GreyRamp, 1);
  ASSERT_EQ(D3DXComputeNormalMap(big, grey, nullptr, D3DX_NORMALMAP_MIRROR_U, D3DX_CHANNEL_LUMINANCE, 30), D3D_OK);
  // Twice as many pixels over the same ramp: half the rise a pixel, twice the amplitude.
  EXPECT_EQ(Pixel(big, 10, 3) & 0xFFFFFF, kRampNormal);
  for (IDirect3DTexture8* t : {src, dst, grey, big}) t->Release();
}

TEST(ComputeNormalMap, ThePlatformHasNone) {
  ASSERT_TRUE(dx9mesh::Available());
  std::vector<uint32_t> ramp(16 * 4), out;
  for (UINT i = 0; i < ramp.size(); ++i) ramp[i] = RedRamp(i % 16, i / 16);
  // D3DX 9 under Wine carries the function as a stub: it reports success and leaves the
  // destination as it was (zero), so the normal maps are checked against values worked
  // out by hand (here and in the host tests) instead.
  EXPECT_EQ(dx9mesh::NormalMap(ramp, 16, 4, 0, D3DX_CHANNEL_RED, 15, out), D3D_OK);
  ASSERT_EQ(out.size(), ramp.size());
  for (uint32_t p : out) EXPECT_EQ(p, 0u);
}

}  // namespace
