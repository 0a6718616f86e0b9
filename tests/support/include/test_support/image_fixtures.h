#pragma once
// Small image files written byte by byte, independently of the readers under test, from a
// picture of A8R8G8B8 words (row 0 at the top).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<uint8_t>;

struct Picture {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> argb;
  uint32_t at(uint32_t x, uint32_t y) const { return argb[size_t(y) * width + x]; }
};

// Every pixel the one colour.
Picture Solid(uint32_t width, uint32_t height, uint32_t argb);
// Opaque pixels of the given 0xRRGGBB colours, row 0 at the top.
Picture Opaque(uint32_t width, uint32_t height, const std::vector<uint32_t>& rgb);
// Distinct colours in every pixel; with alpha, alpha varies too (else it is 0xFF).
Picture Pattern(uint32_t width, uint32_t height, bool alpha);
// At most `colours` distinct colours (for palettes).
Picture FewColours(uint32_t width, uint32_t height, uint32_t colours);
// Each channel cut to the given bits and widened back the way a reader must widen it
// (repeating its bits); 0 bits of alpha means opaque, 0 bits of colour means 0.
Picture Quantised(const Picture& p, int aBits, int rBits, int gBits, int bBits);
// Grey value a reader must produce for the picture's luminance formats.
Picture Grey(const Picture& p);
// The picture with every alpha set to `alpha`.
Picture WithAlpha(Picture p, uint32_t alpha);

// TGA: type 1/2/3 (colour-mapped, true colour, grey), depth 8/15/16/24/32, map depth for
// type 1; rle picks types 9/10/11; origin bottom-left unless topDown; alphaBits is the
// descriptor's attribute-bit count.
Bytes Tga(const Picture& p, int type, int depth, bool rle, bool topDown, int alphaBits, int mapDepth = 24);
// BMP: 1/4/8 (palette), 16 (555, or 565 through bit fields), 24, 32 (BGR and the alpha in the
// spare byte, or BGRA through four bit fields); bottom-up unless topDown.
Bytes Bmp(const Picture& p, int bits, bool topDown, bool bitFields = false);
// BMP with run-length encoded indices (bits 8 or 4): runs of equal pixels, literal stretches
// for the rest, an end of line after every row and the end mark. `stream` replaces the
// encoded data when given (for hand-made escapes).
Bytes BmpRle(const Picture& p, int bits, const Bytes* stream = nullptr);
// DDS header for the given pixel-format fields and mip count, followed by data.
struct DdsPixelFormat {
  uint32_t flags, fourCC, bits, r, g, b, a;
};
Bytes Dds(uint32_t width, uint32_t height, uint32_t mipCount, const DdsPixelFormat& pf, const Bytes& data,
          uint32_t headerFlags = 0x1007);
// Pixel-format fields of the common DDS layouts.
DdsPixelFormat DdsFourCC(const char* code);
DdsPixelFormat DdsMasks(uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
// Packs the picture into an uncompressed layout of the given masks (little-endian words).
Bytes PackMasks(const Picture& p, uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a, bool luminance);
Bytes Png(const Picture& p);
// A grey PNG (one channel) of the picture's luminance as Grey() gives it.
Bytes PngGrey(const Picture& p);
// An 8-bit paletted PNG of the given indices and palette entries (0xRRGGBB), written with
// stored deflate blocks; the indices may point past the palette.
Bytes PngIndexed(uint32_t width, uint32_t height, const std::vector<uint32_t>& palette,
                 const std::vector<uint8_t>& indices);
Bytes Jpg(const Picture& p);
// A whole file (for the checked-in samples of the corpus).
bool ReadFile(const std::string& path, Bytes& out);

}  // namespace fixtures
