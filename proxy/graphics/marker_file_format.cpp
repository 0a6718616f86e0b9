/*
 * Splits a marker file's first bytes into two lower-case names, using a zero-filled copy that
 * bounds every string search.
 */
#include "graphics/marker_file_format.h"

#include <cstring>

bool ParseMarkerFile(const uint8_t* bytes, size_t size, MarkerFileNames& out) {
  if (size > kMarkerFileBytes) size = kMarkerFileBytes;
  if (size < 5 || std::memcmp(bytes, kMarkerSignature, 3) != 0) return false;
  // One byte more than is read, so every name found in it ends inside it.
  char text[kMarkerFileBytes + 1] = {};
  std::memcpy(text, bytes, size);
  const char* texture = text + 3;
  // For "Vyr", "ab", zero, the effect starts at 3 + 2 + 1 = 6. A texture name filling all 256
  // bytes gives 257, past the copy, hence no effect.
  const size_t effectStart = 3 + std::strlen(texture) + 1;
  CopyMarkerName(out.texture, sizeof(out.texture), texture);
  CopyMarkerName(out.effect, sizeof(out.effect), effectStart < sizeof(text) ? text + effectStart : "");
  return true;
}

void CopyMarkerName(char* out, size_t size, const char* in) {
  size_t i = 0;
  for (; in[i] && i + 1 < size; ++i) out[i] = (in[i] >= 'A' && in[i] <= 'Z') ? static_cast<char>(in[i] + 32) : in[i];
  out[i] = '\0';
}
