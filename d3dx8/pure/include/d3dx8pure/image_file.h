#pragma once
// Reading image files: DDS, TGA, BMP, PNG and JPG, from a byte span to pixel levels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "d3dx8pure/image_pixels.h"

namespace d3dx8pure {

// Numbered as the image file formats of the D3DX 8 API.
enum class ImageFileType : uint32_t { Bmp = 0, Jpg = 1, Tga = 2, Png = 3, Dds = 4, Ppm = 5, Dib = 6 };

struct DecodedFile {
  DecodedFile() = default;
  DecodedFile(DecodedFile&&) = default;
  DecodedFile& operator=(DecodedFile&&) = default;
  // Copies would keep views into the original's storage.
  DecodedFile(const DecodedFile&) = delete;
  DecodedFile& operator=(const DecodedFile&) = delete;

  ImageFileType type = ImageFileType::Bmp;
  // The format the file stores (what the image information reports: P8 for a palette,
  // R8G8B8 for 24-bit pixels, the DDS format itself).
  PixelFormat fileFormat = PixelFormat::Unknown;
  // The format a texture takes when the caller leaves the choice to the file: the file
  // format where a texture can hold it, else the nearest A8R8G8B8 or X8R8G8B8.
  PixelFormat textureFormat = PixelFormat::Unknown;
  // Level 0 first. DDS levels keep the file's own format and are views into the file's
  // bytes (valid while those are); the other files are decoded to one A8R8G8B8 level held
  // in `decoded`.
  std::vector<ConstPixels> levels;
  std::vector<Image> decoded;
  // P8 levels (paletted DDS files): their 256 entries as A8R8G8B8 words.
  std::vector<uint32_t> palette;
  // The mip levels the file holds. A DDS file may count levels past 1x1 (each one pixel);
  // `levels` stops at 1x1.
  uint32_t mipLevels = 1;
  // A DDS cube map; `levels` are its first face (+X).
  bool cube = false;
  // A DDS volume of this many slices at the top level; `levels` are the first slice of
  // each level, as a 2D texture takes them. 0 for every other file.
  uint32_t volumeDepth = 0;

  const uint32_t* PaletteOrNull() const { return palette.empty() ? nullptr : palette.data(); }

  void Keep(Image&& image) {
    decoded.push_back(std::move(image));
    levels.push_back(decoded.back().view());
  }
};

// Each reader returns false, with `out` left unusable, for anything it cannot read whole.
bool ReadDds(const uint8_t* data, size_t size, DecodedFile& out);
bool ReadTga(const uint8_t* data, size_t size, DecodedFile& out);
bool ReadBmp(const uint8_t* data, size_t size, DecodedFile& out);
bool ReadPngOrJpg(const uint8_t* data, size_t size, DecodedFile& out);

// Picks the reader from the file's signature (TGA, having none, comes last).
bool ReadImageFile(const uint8_t* data, size_t size, DecodedFile& out);

}  // namespace d3dx8pure
