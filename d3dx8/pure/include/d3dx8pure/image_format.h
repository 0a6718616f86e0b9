#pragma once
// Pixel formats a texture or surface can hold, numbered as the Direct3D 8 runtime numbers
// them, so the glue passes a D3DFORMAT through unchanged.
#include <cstddef>
#include <cstdint>

namespace d3dx8pure {

constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
         (uint32_t(uint8_t(d)) << 24);
}

enum class PixelFormat : uint32_t {
  Unknown = 0,
  R8G8B8 = 20,
  A8R8G8B8 = 21,
  X8R8G8B8 = 22,
  R5G6B5 = 23,
  X1R5G5B5 = 24,
  A1R5G5B5 = 25,
  A4R4G4B4 = 26,
  R3G3B2 = 27,
  A8 = 28,
  A8R3G3B2 = 29,
  X4R4G4B4 = 30,
  A2B10G10R10 = 31,
  G16R16 = 34,
  P8 = 41,
  L8 = 50,
  A8L8 = 51,
  A4L4 = 52,
  V8U8 = 60,
  X8L8V8U8 = 62,
  V16U16 = 64,
  UYVY = FourCC('U', 'Y', 'V', 'Y'),
  YUY2 = FourCC('Y', 'U', 'Y', '2'),
  DXT1 = FourCC('D', 'X', 'T', '1'),
  DXT2 = FourCC('D', 'X', 'T', '2'),
  DXT3 = FourCC('D', 'X', 'T', '3'),
  DXT4 = FourCC('D', 'X', 'T', '4'),
  DXT5 = FourCC('D', 'X', 'T', '5'),
};

// How one format stores its pixels. Uncompressed formats are little-endian words of
// bytesPerPixel bytes whose channels sit under the masks; luminance formats put the
// grey value under rMask. Compressed formats are 4x4 blocks of blockBytes.
//
// The bump formats keep their signed channels (U, V) under rMask and gMask, and their
// luminance (X8L8V8U8) under bMask; signedMask marks the signed ones. They meet the
// A8R8G8B8 hub biased (a signed value s as s + 128), the form bump maps take when they
// are stored unsigned. The YUV formats pair two pixels in four bytes (Y0 U Y1 V for YUY2,
// U Y0 V Y1 for UYVY) and meet the hub through the BT.601 studio-range transform.
struct FormatInfo {
  PixelFormat format;
  uint32_t bytesPerPixel;  // 0 for block formats
  uint32_t blockBytes;     // 0 for pixel formats
  uint32_t aMask, rMask, gMask, bMask;
  bool luminance;
  bool paletted;
  uint32_t signedMask = 0;
  bool yuv = false;
};

// Null for a format this library cannot read or write.
const FormatInfo* FindFormat(PixelFormat format);
inline bool IsCompressed(const FormatInfo& f) { return f.blockBytes != 0; }
bool HasAlpha(PixelFormat format);

// A channel value of `bits` bits widened to 8 bits by repeating its bits; a wider channel
// is scaled to 8 bits and rounded, as the platform's D3DX reads 10- and 16-bit channels.
uint32_t WidenChannel(uint32_t value, uint32_t bits);

// Bytes of one row of pixels (or of one row of 4x4 blocks). Zero for an unknown format.
size_t RowBytes(PixelFormat format, uint32_t width);
// Number of pixel rows, or block rows for the compressed formats.
uint32_t RowCount(PixelFormat format, uint32_t height);
// Bytes of a whole tightly packed level; zero when the format is unknown or the size
// does not fit the limits of image_limits.h.
size_t LevelBytes(PixelFormat format, uint32_t width, uint32_t height);

}  // namespace d3dx8pure
