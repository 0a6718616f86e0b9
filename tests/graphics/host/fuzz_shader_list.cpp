// The shader list fed one byte at a time, as the chain reads its file: every name it hands
// out holds 1 to 255 non-zero bytes, and once a name runs too long the list stays refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/shader_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ShaderListReader reader;
  size_t run = 0;  // non-zero bytes since the last zero
  bool refused = false;
  for (size_t i = 0; i < size; ++i) {
    const ShaderListReader::Result result = reader.Feed(data[i]);
    if (refused && result != ShaderListReader::Result::TooLong) std::abort();
    if (result == ShaderListReader::Result::TooLong) {
      if (run < ShaderListReader::kRefusedLength) std::abort();
      refused = true;
      continue;
    }
    if (result == ShaderListReader::Result::Name) {
      const size_t n = std::strlen(reader.name());
      if (data[i] != 0 || n == 0 || n != run || std::memcmp(reader.name(), data + i - n, n) != 0) std::abort();
    }
    run = data[i] ? run + 1 : 0;
  }
  return 0;
}
