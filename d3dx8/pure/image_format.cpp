/*
 * Describes pixel formats in one constant table and answers size and channel questions from it.
 * The lookups go through FindFormat, whose null result becomes false or 0, so a format without a
 * row ends up as a zero size instead of an error code. LevelBytes combines RowBytes and RowCount,
 * which count in 4x4 blocks for compressed formats.
 */
#include "d3dx8pure/image_format.h"

#include "d3dx8pure/image_limits.h"

namespace d3dx8pure {

namespace {

using F = PixelFormat;
// After the format come bytes per pixel, bytes per block, then the alpha, red, green and blue
// masks. Block formats keep bytes per pixel at 0, so their sizes must come from the block bytes.
const FormatInfo kFormats[] = {
    {F::R8G8B8, 3, 0, 0, 0xFF0000, 0xFF00, 0xFF, false, false},
    {F::A8R8G8B8, 4, 0, 0xFF000000, 0xFF0000, 0xFF00, 0xFF, false, false},
    {F::X8R8G8B8, 4, 0, 0, 0xFF0000, 0xFF00, 0xFF, false, false},
    {F::R5G6B5, 2, 0, 0, 0xF800, 0x07E0, 0x001F, false, false},
    {F::X1R5G5B5, 2, 0, 0, 0x7C00, 0x03E0, 0x001F, false, false},
    {F::A1R5G5B5, 2, 0, 0x8000, 0x7C00, 0x03E0, 0x001F, false, false},
    {F::A4R4G4B4, 2, 0, 0xF000, 0x0F00, 0x00F0, 0x000F, false, false},
    {F::R3G3B2, 1, 0, 0, 0xE0, 0x1C, 0x03, false, false},
    {F::A8, 1, 0, 0xFF, 0, 0, 0, false, false},
    {F::A8R3G3B2, 2, 0, 0xFF00, 0xE0, 0x1C, 0x03, false, false},
    {F::X4R4G4B4, 2, 0, 0, 0x0F00, 0x00F0, 0x000F, false, false},
    {F::A2B10G10R10, 4, 0, 0xC0000000u, 0x3FF, 0xFFC00, 0x3FF00000, false, false},
    {F::G16R16, 4, 0, 0, 0xFFFF, 0xFFFF0000u, 0, false, false},
    {F::V8U8, 2, 0, 0, 0xFF, 0xFF00, 0, false, false, 0xFFFF},
    {F::V16U16, 4, 0, 0, 0xFFFF, 0xFFFF0000u, 0, false, false, 0xFFFFFFFFu},
    {F::X8L8V8U8, 4, 0, 0, 0xFF, 0xFF00, 0xFF0000, false, false, 0xFFFF},
    {F::UYVY, 2, 0, 0, 0, 0, 0, false, false, 0, true},
    {F::YUY2, 2, 0, 0, 0, 0, 0, false, false, 0, true},
    {F::P8, 1, 0, 0, 0, 0, 0, false, true},
    {F::L8, 1, 0, 0, 0xFF, 0, 0, true, false},
    {F::A8L8, 2, 0, 0xFF00, 0xFF, 0, 0, true, false},
    {F::A4L4, 1, 0, 0xF0, 0x0F, 0, 0, true, false},
    {F::DXT1, 0, 8, 0, 0, 0, 0, false, false},
    {F::DXT2, 0, 16, 0, 0, 0, 0, false, false},
    {F::DXT3, 0, 16, 0, 0, 0, 0, false, false},
    {F::DXT4, 0, 16, 0, 0, 0, 0, false, false},
    {F::DXT5, 0, 16, 0, 0, 0, 0, false, false},
};

}  // namespace

const FormatInfo* FindFormat(PixelFormat format) {
  for (const FormatInfo& f : kFormats)
    if (f.format == format) return &f;
  return nullptr;
}

bool HasAlpha(PixelFormat format) {
  const FormatInfo* f = FindFormat(format);
  // Paletted formats count as having alpha although their mask is 0.
  if (!f) return false;
  // DXT1 may carry one bit of alpha; the other block formats always carry it.
  return f->aMask != 0 || IsCompressed(*f) || f->paletted;
}

uint32_t WidenChannel(uint32_t value, uint32_t bits) {
  if (bits == 0) return 0;
  if (bits == 8) return value & 0xFF;
  if (bits > 8) {
    // Scales with rounding, in 64 bits so the product cannot overflow: 512 of 10 bits gives
    // (130560 + 511) / 1023 = 128.
    const uint64_t max = (uint64_t(1) << bits) - 1;
    return uint32_t((uint64_t(value & max) * 255 + max / 2) / max);
  }
  // Repeats the bit pattern until 8 bits are filled, then drops the surplus low bits: 16 of 5 bits
  // becomes 528, and 528 >> 2 = 132. The value must fit in its bits, since this path does not mask
  // it first.
  uint32_t out = 0, filled = 0;
  while (filled < 8) out = (out << bits) | value, filled += bits;
  return (out >> (filled - 8)) & 0xFF;
}

size_t RowBytes(PixelFormat format, uint32_t width) {
  const FormatInfo* f = FindFormat(format);
  if (!f || width == 0) return 0;
  // A partial block takes a whole one: a DXT1 row 5 pixels wide needs 2 blocks, 16 bytes.
  if (IsCompressed(*f)) return size_t((width + 3) / 4) * f->blockBytes;
  if (f->yuv) return size_t((width + 1) / 2) * 4;  // pixels come in pairs
  return size_t(width) * f->bytesPerPixel;
}

uint32_t RowCount(PixelFormat format, uint32_t height) {
  const FormatInfo* f = FindFormat(format);
  if (!f) return 0;
  return IsCompressed(*f) ? (height + 3) / 4 : height;
}

size_t LevelBytes(PixelFormat format, uint32_t width, uint32_t height) {
  if (!SizeAcceptable(width, height)) return 0;
  return RowBytes(format, width) * RowCount(format, height);
}

}  // namespace d3dx8pure
