// DDS files. Writers of the format disagree on which flags they set, so the reader trusts
// the fields it can check (sizes, masks, the data actually present) over the flags.
#include <cstring>

#include "common/byte_reader.h"
#include "d3dx8pure/image_dds_layout.h"
#include "d3dx8pure/image_file.h"
#include "d3dx8pure/image_limits.h"

namespace d3dx8pure {

namespace {

using dv::LoadU32;

struct DdsPixelFormat {
  uint32_t flags, fourCC, bits, r, g, b, a;
};

PixelFormat MatchMasks(uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  for (PixelFormat f : {PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8, PixelFormat::R8G8B8, PixelFormat::R5G6B5,
                        PixelFormat::X1R5G5B5, PixelFormat::A1R5G5B5, PixelFormat::A4R4G4B4, PixelFormat::X4R4G4B4,
                        PixelFormat::R3G3B2, PixelFormat::A8R3G3B2, PixelFormat::A8, PixelFormat::A2B10G10R10,
                        PixelFormat::G16R16}) {
    const FormatInfo* i = FindFormat(f);
    if (i->bytesPerPixel * 8 == bits && i->rMask == r && i->gMask == g && i->bMask == b && i->aMask == a) return f;
  }
  return PixelFormat::Unknown;
}

// The swizzled 32-bit layout some tools write has no Direct3D 8 format; it is read as
// A8R8G8B8 (or X8R8G8B8) by swapping red and blue.
bool IsAbgr(const DdsPixelFormat& pf) {
  return pf.bits == 32 && pf.r == 0xFF && pf.g == 0xFF00 && pf.b == 0xFF0000 &&
         !(pf.flags & (kDdsPfBumpLuminance | kDdsPfBumpDuDv));
}

PixelFormat FormatOf(const DdsPixelFormat& pf) {
  const uint32_t kFourCC = kDdsPfFourCCFlag, kLuminance = kDdsPfLuminance;
  if ((pf.flags & kFourCC) || (pf.fourCC != 0 && pf.bits == 0)) {
    for (PixelFormat f : {PixelFormat::DXT1, PixelFormat::DXT2, PixelFormat::DXT3, PixelFormat::DXT4,
                          PixelFormat::DXT5, PixelFormat::UYVY, PixelFormat::YUY2})
      if (pf.fourCC == uint32_t(f)) return f;
    // Some writers store the Direct3D format number in place of a four-character code.
    const FormatInfo* numbered = FindFormat(PixelFormat(pf.fourCC));
    if (numbered && !numbered->paletted && !IsCompressed(*numbered)) return numbered->format;
    if (pf.flags & kFourCC) return PixelFormat::Unknown;
  }
  if ((pf.flags & kDdsPfIndexed) && pf.bits == 8) return PixelFormat::P8;
  if (pf.flags & kDdsPfBumpDuDv) {
    if (pf.bits == 16 && pf.r == 0xFF && pf.g == 0xFF00) return PixelFormat::V8U8;
    if (pf.bits == 32 && pf.r == 0xFFFF && pf.g == 0xFFFF0000u) return PixelFormat::V16U16;
    return PixelFormat::Unknown;
  }
  if (pf.flags & kDdsPfBumpLuminance)
    return pf.bits == 32 && pf.r == 0xFF && pf.g == 0xFF00 && pf.b == 0xFF0000 ? PixelFormat::X8L8V8U8
                                                                                : PixelFormat::Unknown;
  if (IsAbgr(pf)) return pf.a ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
  bool luminance = (pf.flags & kLuminance) || (pf.r && !pf.g && !pf.b && pf.bits <= 16);
  if (luminance) {
    if (pf.bits == 8 && pf.r == 0xFF) return PixelFormat::L8;
    if (pf.bits == 16 && pf.r == 0xFF) return PixelFormat::A8L8;
    if (pf.bits == 8 && pf.r == 0x0F) return PixelFormat::A4L4;
    return PixelFormat::Unknown;
  }
  // An alpha mask counts even when the flag saying so is missing, and a stated alpha mask
  // that fits no format is dropped before giving up.
  PixelFormat f = MatchMasks(pf.bits, pf.r, pf.g, pf.b, pf.a);
  if (f == PixelFormat::Unknown && pf.a) f = MatchMasks(pf.bits, pf.r, pf.g, pf.b, 0);
  return f;
}

uint32_t FullChain(uint32_t w, uint32_t h) {
  uint32_t n = 1;
  while (w > 1 || h > 1) {
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
    ++n;
  }
  return n;
}

void SwapRedBlue(Image& level) {
  for (size_t i = 0; i + 3 < level.bytes.size(); i += 4) std::swap(level.bytes[i], level.bytes[i + 2]);
}

}  // namespace

bool ReadDds(const uint8_t* data, size_t size, DecodedFile& out) {
  out = DecodedFile();
  if (!data || size < kDdsHeaderBytes || std::memcmp(data, "DDS ", 4) != 0) return false;
  const uint8_t* h = data + 4;
  uint32_t height = LoadU32(h + kDdsHeight), width = LoadU32(h + kDdsWidth);
  uint32_t depth = LoadU32(h + kDdsDepth), mips = LoadU32(h + kDdsMipCount);
  uint32_t caps2 = LoadU32(h + kDdsCaps2);
  DdsPixelFormat pf{LoadU32(h + kDdsPfFlags), LoadU32(h + kDdsPfFourCC), LoadU32(h + kDdsPfBits),
                    LoadU32(h + kDdsPfRMask),  LoadU32(h + kDdsPfGMask),  LoadU32(h + kDdsPfBMask),
                    LoadU32(h + kDdsPfAMask)};
  // A cube map's first face comes first in the file, and a volume's first slice comes first
  // in each level: a 2D texture is made of those.
  const bool volume = (caps2 & kDdsCaps2Volume) || ((LoadU32(h + kDdsFlags) & kDdsFlagDepth) && depth > 1);
  if (!volume || depth == 0) depth = 1;
  if (depth > kMaxImageSide) return false;
  PixelFormat format = FormatOf(pf);
  if (format == PixelFormat::Unknown || LevelBytes(format, width, height) == 0) return false;
  const uint32_t claimed = mips == 0 ? 1 : mips;
  const uint32_t full = FullChain(width, height);
  const uint32_t levels = claimed > full ? full : claimed;

  size_t pos = kDdsHeaderBytes;
  if (format == PixelFormat::P8) {
    if (size - pos < kDdsPaletteBytes) return false;
    for (size_t i = 0; i < 256; ++i) {
      const uint8_t* e = data + pos + i * 4;
      out.palette.push_back(uint32_t(e[3]) << 24 | uint32_t(e[0]) << 16 | uint32_t(e[1]) << 8 | e[2]);
    }
    pos += kDdsPaletteBytes;
  }
  // The file must hold every level it claims, for every face it names (levels past 1x1
  // count one pixel each), as the platform's D3DX requires: a file cut short is refused.
  uint32_t faces = 1;
  if (caps2 & kDdsCaps2Cubemap) {
    faces = 0;
    for (uint32_t bit = caps2 & kDdsCaps2AllFaces; bit; bit &= bit - 1) ++faces;
    if (faces == 0) faces = 6;
  }
  auto half = [](uint32_t v) { return v > 1 ? v / 2 : 1; };
  uint64_t faceBytes = uint64_t(claimed - levels) * LevelBytes(format, 1, 1);
  for (uint32_t i = 0, w = width, hgt = height, d = depth; i < levels; ++i, w = half(w), hgt = half(hgt), d = half(d))
    faceBytes += uint64_t(LevelBytes(format, w, hgt)) * d;
  if (faceBytes * faces > uint64_t(size - pos)) return false;

  uint32_t w = width, hgt = height, slices = depth;
  for (uint32_t i = 0; i < levels; ++i) {
    size_t bytes = LevelBytes(format, w, hgt);
    if (IsAbgr(pf)) {
      Image level;
      if (!level.Allocate(format, w, hgt)) return false;
      std::memcpy(level.bytes.data(), data + pos, bytes);
      SwapRedBlue(level);
      out.Keep(std::move(level));
    } else {
      // Stored as the texture wants it: a view, so loading copies the bytes once.
      out.levels.push_back({format, w, hgt, RowBytes(format, w), data + pos});
    }
    pos += bytes * slices;
    w = half(w);
    hgt = half(hgt);
    slices = half(slices);
  }
  out.type = ImageFileType::Dds;
  out.fileFormat = format;
  out.textureFormat = format;
  out.mipLevels = claimed;
  out.cube = (caps2 & kDdsCaps2Cubemap) != 0;
  out.volumeDepth = volume ? depth : 0;
  return true;
}

}  // namespace d3dx8pure
