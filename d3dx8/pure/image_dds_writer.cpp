/*
 * Builds a complete DDS file in memory from a chain of mip levels. A first pass checks every level
 * and adds up the sizes, so the buffer is allocated once and a refused chain leaves the output
 * empty. The header is then filled from the top level alone, and the rows of each level follow it,
 * largest level first.
 */
#include <cstring>

#include "common/byte_reader.h"
#include "d3dx8pure/image_dds_layout.h"
#include "d3dx8pure/image_writers.h"

namespace d3dx8pure {

bool WriteDds(const std::vector<ConstPixels>& levels, std::vector<uint8_t>& out) {
  out.clear();
  if (levels.empty()) return false;
  const ConstPixels& top = levels[0];
  const FormatInfo* f = FindFormat(top.format);
  if (!f || f->paletted) return false;
  size_t total = kDdsHeaderBytes;
  uint32_t w = top.width, h = top.height;
  // Each level must be half the one before, rounded down but never below 1: 8x2 is followed by
  // 4x1, 2x1 and 1x1.
  for (const ConstPixels& level : levels) {
    if (level.format != top.format || level.width != w || level.height != h || !level.data ||
        level.pitch < RowBytes(level.format, w))
      return false;
    size_t bytes = LevelBytes(level.format, w, h);
    if (bytes == 0) return false;
    total += bytes;
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }

  out.assign(total, 0);
  uint8_t* p = out.data();
  std::memcpy(p, "DDS ", 4);
  uint8_t* hd = p + 4;
  const bool compressed = IsCompressed(*f);
  const bool chain = levels.size() > 1;
  uint32_t flags = kDdsFlagCaps | kDdsFlagHeight | kDdsFlagWidth | kDdsFlagPixelFormat |
                   (compressed ? kDdsFlagLinearSize : kDdsFlagPitch) | (chain ? kDdsFlagMipCount : 0);
  dv::StoreU32(hd + kDdsSize, 124);
  dv::StoreU32(hd + kDdsFlags, flags);
  dv::StoreU32(hd + kDdsHeight, top.height);
  dv::StoreU32(hd + kDdsWidth, top.width);
  dv::StoreU32(hd + kDdsPitch,
               uint32_t(compressed ? LevelBytes(top.format, top.width, top.height) : RowBytes(top.format, top.width)));
  dv::StoreU32(hd + kDdsMipCount, uint32_t(levels.size()));
  dv::StoreU32(hd + kDdsPixelFormat, 32);
  // These formats are named by the numeric value of their enum, which ReadDds compares directly.
  // Bit count and masks stay zero.
  if (compressed || f->yuv) {
    dv::StoreU32(hd + kDdsPfFlags, kDdsPfFourCCFlag);
    dv::StoreU32(hd + kDdsPfFourCC, uint32_t(top.format));
  } else {
    uint32_t pfFlags = f->luminance ? kDdsPfLuminance : (f->rMask ? kDdsPfRgb : kDdsPfAlpha);
    // Signed formats replace the flag chosen above; a blue mask tells the bump format with
    // luminance from the two-channel ones.
    if (f->signedMask) pfFlags = f->bMask ? kDdsPfBumpLuminance : kDdsPfBumpDuDv;
    if (f->aMask && (f->rMask || f->luminance)) pfFlags |= kDdsPfAlphaPixels;
    dv::StoreU32(hd + kDdsPfFlags, pfFlags);
    dv::StoreU32(hd + kDdsPfBits, f->bytesPerPixel * 8);
    dv::StoreU32(hd + kDdsPfRMask, f->rMask);
    dv::StoreU32(hd + kDdsPfGMask, f->gMask);
    dv::StoreU32(hd + kDdsPfBMask, f->bMask);
    dv::StoreU32(hd + kDdsPfAMask, f->aMask);
  }
  dv::StoreU32(hd + kDdsCaps, kDdsCapsTexture | (chain ? kDdsCapsComplex | kDdsCapsMipmap : 0));

  size_t pos = kDdsHeaderBytes;
  for (const ConstPixels& level : levels) {
    size_t row = RowBytes(level.format, level.width);
    uint32_t rows = RowCount(level.format, level.height);
    // The source pitch is dropped and rows are packed tightly. Their sum must equal the LevelBytes
    // total that sized the buffer, or the copy would overrun it.
    for (uint32_t y = 0; y < rows; ++y, pos += row) std::memcpy(p + pos, level.data + y * level.pitch, row);
  }
  return true;
}

}  // namespace d3dx8pure
