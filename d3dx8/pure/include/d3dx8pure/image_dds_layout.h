#pragma once
// Offsets into the 124-byte DDS header (which follows the four bytes "DDS ") and the flag
// values the reader and the writer share.
#include <cstddef>
#include <cstdint>

namespace d3dx8pure {

constexpr size_t kDdsHeaderBytes = 128;  // magic and header; the data follows
constexpr size_t kDdsSize = 0, kDdsFlags = 4, kDdsHeight = 8, kDdsWidth = 12, kDdsPitch = 16, kDdsDepth = 20,
                 kDdsMipCount = 24, kDdsPixelFormat = 72, kDdsPfFlags = 76, kDdsPfFourCC = 80, kDdsPfBits = 84,
                 kDdsPfRMask = 88, kDdsPfGMask = 92, kDdsPfBMask = 96, kDdsPfAMask = 100, kDdsCaps = 104,
                 kDdsCaps2 = 108;

constexpr uint32_t kDdsFlagCaps = 0x1, kDdsFlagHeight = 0x2, kDdsFlagWidth = 0x4, kDdsFlagPitch = 0x8,
                   kDdsFlagPixelFormat = 0x1000, kDdsFlagMipCount = 0x20000, kDdsFlagLinearSize = 0x80000,
                   kDdsFlagDepth = 0x800000;
constexpr uint32_t kDdsPfAlphaPixels = 0x1, kDdsPfAlpha = 0x2, kDdsPfFourCCFlag = 0x4, kDdsPfIndexed = 0x20,
                   kDdsPfRgb = 0x40, kDdsPfLuminance = 0x20000, kDdsPfBumpLuminance = 0x40000,
                   kDdsPfBumpDuDv = 0x80000;
constexpr uint32_t kDdsCapsComplex = 0x8, kDdsCapsTexture = 0x1000, kDdsCapsMipmap = 0x400000;
constexpr uint32_t kDdsCaps2Cubemap = 0x200, kDdsCaps2AllFaces = 0xFC00, kDdsCaps2Volume = 0x200000;
// A paletted file carries its 256 entries (red, green, blue, alpha bytes) after the header.
constexpr size_t kDdsPaletteBytes = 256 * 4;

}  // namespace d3dx8pure
