// PNG and JPG through stb_image, kept private to this file.
#include <climits>
#include <cstring>

#include "d3dx8pure/image_file.h"
#include "d3dx8pure/image_jpeg_guard.h"
#include "d3dx8pure/image_png_guard.h"
#include "d3dx8pure/image_limits.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
// stb_image 2.27 upsamples 4:2:2 chroma wrongly at the right edge: the second-to-last
// output of each row weighs the last two samples the wrong way round (up to 87 levels
// off). The shipped function is renamed where it is defined (only that spelling is
// followed by '('), so the decoder's table of resamplers takes the corrected one below.
static unsigned char* stbi__resample_row_h_2(unsigned char* out, unsigned char* in_near, unsigned char* in_far,
                                             int w, int hs);
#define stbi__resample_row_h_2(...) stbi__resample_row_h_2_as_shipped(__VA_ARGS__)
// stb_image 2.27 lets a code longer than the bits left before a marker drive the bit count
// of a JPEG scan below zero, and its next refill then shifts by 32 or more (undefined). A
// count below zero only follows the scan data's early end, after which the decoder goes on
// with zero bits as for any early end; so the refill starts from an empty buffer. The
// definition's parameter begins with the type, every call passes j or z: pasting the first
// token tells them apart.
#define stbi__grow_buffer_unsafe(first) DV_GROW_##first)
#define DV_GROW_stbi__jpeg stbi__grow_buffer_as_shipped(stbi__jpeg
#define DV_GROW_j DV_GROW_FROM_NO_LESS_THAN_EMPTY(j
#define DV_GROW_z DV_GROW_FROM_NO_LESS_THAN_EMPTY(z
#define DV_GROW_FROM_NO_LESS_THAN_EMPTY(q) \
  ((q)->code_bits < 0 ? (void)((q)->code_bits = 0, (q)->code_buffer = 0) : (void)0, \
   stbi__grow_buffer_as_shipped(q))
#include <stb_image.h>
#undef stbi__resample_row_h_2
#undef stbi__grow_buffer_unsafe
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// Two outputs per input sample, each 3/4 of its own sample and 1/4 of the nearer
// neighbour; the edge outputs copy the edge samples.
static unsigned char* stbi__resample_row_h_2(unsigned char* out, unsigned char* in_near, unsigned char* in_far,
                                             int w, int hs) {
  (void)in_far;
  (void)hs;
  const unsigned char* in = in_near;
  if (w == 1) {
    out[0] = out[1] = in[0];
    return out;
  }
  out[0] = in[0];
  for (int i = 0; i < w - 1; ++i) {
    out[i * 2 + 1] = (unsigned char)((in[i] * 3 + in[i + 1] + 2) >> 2);
    out[i * 2 + 2] = (unsigned char)((in[i + 1] * 3 + in[i] + 2) >> 2);
  }
  out[w * 2 - 1] = in[w - 1];
  return out;
}

namespace d3dx8pure {

bool ReadPngOrJpg(const uint8_t* data, size_t size, DecodedFile& out) {
  out = DecodedFile();
  if (!data || size < 26 || size > size_t(INT_MAX)) return false;
  const bool png = data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
  const bool jpg = data[0] == 0xFF && data[1] == 0xD8;
  if (!png && !jpg) return false;
  if (jpg && !JpegStructureSound(data, size)) return false;
  if (png && !PngChunksSound(data, size)) return false;
  std::vector<uint8_t> padded;
  if (png && PadPngPalette(data, size, padded)) {
    if (padded.size() > size_t(INT_MAX)) return false;
    data = padded.data();
    size = padded.size();
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, int(size), &w, &h, &channels)) return false;
  if (!SizeAcceptable(uint32_t(w), uint32_t(h))) return false;
  // Deflate packs at most 1032 bytes into one, and a pixel takes at least one bit: a PNG
  // claiming more pixels than that cannot be whole and would only cost decoding time.
  if (png && uint64_t(w) * uint64_t(h) > uint64_t(size) * 8 * 1032) return false;
  stbi_uc* rgba = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
  if (!rgba) return false;
  DecodedFile file;
  Image image;
  if (!image.Allocate(PixelFormat::A8R8G8B8, uint32_t(w), uint32_t(h))) {
    stbi_image_free(rgba);
    return false;
  }
  uint8_t* o = image.bytes.data();
  const size_t n = size_t(w) * size_t(h);
  for (size_t i = 0; i < n; ++i) {
    o[i * 4 + 0] = rgba[i * 4 + 2];
    o[i * 4 + 1] = rgba[i * 4 + 1];
    o[i * 4 + 2] = rgba[i * 4 + 0];
    o[i * 4 + 3] = rgba[i * 4 + 3];
  }
  stbi_image_free(rgba);
  const bool alpha = channels == 2 || channels == 4;
  file.type = png ? ImageFileType::Png : ImageFileType::Jpg;
  // Grey files are luminance, as the platform's D3DX reports them; a palette is reported
  // as such (byte 25 is the colour type of the header chunk, 3 for a palette).
  file.fileFormat = file.textureFormat =
      channels == 1 ? PixelFormat::L8 : alpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
  if (png && data[25] == 3) file.fileFormat = PixelFormat::P8;
  file.Keep(std::move(image));
  out = std::move(file);
  return true;
}

}  // namespace d3dx8pure
