/*
 * Picks a reader by the leading bytes of the data; TGA has no signature there, so it must stay
 * last, as the fallback for everything unrecognised.
 */
#include "d3dx8pure/image_file.h"

#include <cstring>

namespace d3dx8pure {

bool ReadImageFile(const uint8_t* data, size_t size, DecodedFile& out) {
  out = DecodedFile();
  if (!data || size < 4) return false;
  if (std::memcmp(data, "DDS ", 4) == 0) return ReadDds(data, size, out);
  if (data[0] == 'B' && data[1] == 'M') return ReadBmp(data, size, out);
  if ((data[0] == 0x89 && data[1] == 'P') || (data[0] == 0xFF && data[1] == 0xD8)) return ReadPngOrJpg(data, size, out);
  return ReadTga(data, size, out);
}

}  // namespace d3dx8pure
