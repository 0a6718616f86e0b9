// One libFuzzer target per reader (chosen by FUZZ_DECODER_<name>). Whatever decodes is
// also pushed through conversion, resampling and the writers, so the paths behind the
// readers see the same odd shapes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "d3dx8pure/image_convert.h"
#include "d3dx8pure/image_file.h"
#include "d3dx8pure/image_filter.h"
#include "d3dx8pure/image_load.h"
#include "d3dx8pure/image_writers.h"

using namespace d3dx8pure;

namespace {

bool Read(const uint8_t* data, size_t size, DecodedFile& file) {
#if defined(FUZZ_DECODER_dds)
  return ReadDds(data, size, file);
#elif defined(FUZZ_DECODER_tga)
  return ReadTga(data, size, file);
#elif defined(FUZZ_DECODER_bmp)
  return ReadBmp(data, size, file);
#else
  return ReadPngOrJpg(data, size, file);
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedFile file;
  if (!Read(data, size, file)) return 0;
  const ConstPixels& top = file.levels[0];
  // Keep the follow-on work small: a few formats at a size near the image's.
  uint32_t w = top.width > 64 ? 64 : top.width, h = top.height > 64 ? 64 : top.height;
  const uint8_t choice = size ? data[size - 1] : 0;
  const PixelFormat targets[] = {PixelFormat::A8R8G8B8, PixelFormat::R5G6B5, PixelFormat::DXT1, PixelFormat::L8,
                                 PixelFormat::A4R4G4B4, PixelFormat::DXT5};
  Image dst;
  if (dst.Allocate(targets[choice % 6], w + (choice & 1), h)) {
    uint32_t filter = 1 + (choice / 6) % 5;
    LoadPixels(dst.view(), top, nullptr, filter | kFilterDither, choice & 8 ? 0xFF000000u : 0);
  }
  std::vector<uint8_t> out;
  WriteDds(file.levels, out);
  ArgbImage argb;
  if (top.width <= 256 && top.height <= 256 && ToArgb(top, nullptr, argb)) WriteBmp(argb, out);
  return 0;
}
