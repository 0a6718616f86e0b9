#include "d3dx8pure/image_jpeg_guard.h"

#include "common/byte_reader.h"

namespace d3dx8pure {

namespace {

uint16_t Big16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

struct Tables {
  bool dc[4] = {}, ac[4] = {};
  bool progressive = false;
};

bool HuffmanTablesSound(const uint8_t* p, size_t length, Tables& tables) {
  size_t pos = 0;
  while (pos < length) {
    if (length - pos < 17) return false;
    const uint8_t classAndId = p[pos];
    if ((classAndId >> 4) > 1 || (classAndId & 15) > 3) return false;
    size_t codes = 0;
    for (int i = 1; i <= 16; ++i) codes += p[pos + i];
    if (codes > 256 || length - pos - 17 < codes) return false;
    if ((classAndId >> 4) == 0)
      for (size_t i = 0; i < codes; ++i)
        if (p[pos + 17 + i] > 15) return false;
    ((classAndId >> 4) ? tables.ac : tables.dc)[classAndId & 15] = true;
    pos += 17 + codes;
  }
  return true;
}

// Every 8x8 block of the first component costs at least one bit of coded data, so a file
// of n bytes holds at most 512 n pixels; a frame claiming more is a lie that would still
// cost the decoder the full work.
bool FrameSound(const uint8_t* p, size_t length, size_t fileSize) {
  if (length < 6) return false;
  const uint64_t pixels = uint64_t(Big16(p + 1)) * Big16(p + 3);
  if (pixels > uint64_t(fileSize) * 512) return false;
  const uint8_t components = p[5];
  if (components == 0 || components > 4 || length < 6 + 3 * size_t(components)) return false;
  for (uint8_t i = 0; i < components; ++i) {
    const uint8_t sampling = p[6 + 3 * i + 1], table = p[6 + 3 * i + 2];
    if ((sampling >> 4) == 0 || (sampling >> 4) > 4 || (sampling & 15) == 0 || (sampling & 15) > 4 || table > 3)
      return false;
  }
  return true;
}

// A scan may only use tables defined before it: the decoder would read an undefined one
// from uninitialised memory.
bool ScanSound(const uint8_t* p, size_t length, const Tables& tables) {
  if (length < 1) return false;
  const uint8_t components = p[0];
  if (components == 0 || components > 4 || length < 1 + 2 * size_t(components) + 3) return false;
  const uint8_t* tail = p + 1 + 2 * components;
  const uint8_t start = tail[0], end = tail[1], high = tail[2] >> 4, low = tail[2] & 15;
  if (start > 63 || end > 63 || start > end || high > 13 || low > 13) return false;
  if (tables.progressive && ((start == 0 && end != 0) || (start > 0 && components != 1))) return false;
  const bool usesDc = !tables.progressive || (start == 0 && high == 0);
  const bool usesAc = !tables.progressive || start > 0;
  for (uint8_t i = 0; i < components; ++i) {
    const uint8_t selectors = p[1 + 2 * i + 1];
    const uint8_t dc = selectors >> 4, ac = selectors & 15;
    if (dc > 3 || ac > 3) return false;
    if ((usesDc && !tables.dc[dc]) || (usesAc && !tables.ac[ac])) return false;
  }
  return true;
}

}  // namespace

bool JpegStructureSound(const uint8_t* data, size_t size) {
  if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  Tables tables;
  size_t pos = 2;
  while (pos + 4 <= size) {
    if (data[pos] != 0xFF) return false;
    const uint8_t marker = data[pos + 1];
    if (marker == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    if (marker == 0xD9) return true;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    const size_t length = Big16(data + pos + 2);
    if (length < 2 || length > size - pos - 2) return false;
    const uint8_t* body = data + pos + 4;
    const size_t bodyLength = length - 2;
    if (marker == 0xC4 && !HuffmanTablesSound(body, bodyLength, tables)) return false;
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      if (!FrameSound(body, bodyLength, size)) return false;
      tables.progressive = marker == 0xC2;
    }
    pos += 2 + length;
    if (marker == 0xDA) {
      if (!ScanSound(body, bodyLength, tables)) return false;
      // Entropy-coded data runs to the next marker that is not a stuffed byte or a restart.
      while (pos + 1 < size && !(data[pos] == 0xFF && data[pos + 1] != 0 &&
                                 !(data[pos + 1] >= 0xD0 && data[pos + 1] <= 0xD7)))
        ++pos;
      if (pos + 1 >= size) return true;  // cut short: the decoder copes with a missing end
    }
  }
  return true;
}

}  // namespace d3dx8pure
