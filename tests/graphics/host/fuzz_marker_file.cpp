// The first bytes of a candidate marker file: any bytes, any length. Both names end inside
// their buffers, hold no upper-case letter, and come from the bytes after the signature.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/marker_file_format.h"
#include "graphics/resource_name.h"

namespace {

void CheckName(const char* name, size_t capacity) {
  const size_t n = strnlen(name, capacity);
  if (n == capacity) std::abort();
  for (size_t i = 0; i < n; ++i) {
    if (name[i] >= 'A' && name[i] <= 'Z') std::abort();
  }
  ValidResourceName(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MarkerFileNames names;
  std::memset(&names, 0x41, sizeof(names));
  const bool marker = ParseMarkerFile(data, size, names);
  const bool expected = size >= 5 && std::memcmp(data, kMarkerSignature, 3) == 0;
  if (marker != expected) std::abort();
  if (!marker) return 0;
  CheckName(names.texture, sizeof(names.texture));
  CheckName(names.effect, sizeof(names.effect));
  const size_t textureLength = std::strlen(names.texture);
  for (size_t i = 0; i < textureLength; ++i) {
    if (names.texture[i] != std::tolower(static_cast<unsigned char>(data[3 + i])) &&
        !(data[3 + i] >= 0x80 && names.texture[i] == static_cast<char>(data[3 + i])))
      std::abort();
  }
  return 0;
}
