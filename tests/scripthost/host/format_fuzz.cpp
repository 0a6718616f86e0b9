// libFuzzer entry for the scripts' format language. The input is a buffer size (two
// bytes), then a format, a source text and value bytes separated by zero bytes: the format
// builds from the values, and both the source and the built text are parsed back with it.
// Seeds: format_seeds/.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "vm/functions/format_language.h"
#include "vm/text_values.h"

namespace {

const char* const kTexts[] = {nullptr, "", "abc", "a longer text, with commas, 12 and -3.5"};

class Values : public format::Arguments {
 public:
  Values(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool PopInteger(uint32_t& value) override {
    if (at_ + 4 > size_) return false;
    std::memcpy(&value, data_ + at_, 4);
    at_ += 4;
    return true;
  }
  bool PopFloat(float& value) override {
    uint32_t bits;
    if (!PopInteger(bits)) return false;
    std::memcpy(&value, &bits, 4);
    return true;
  }
  bool PopText(const char*& text) override {
    if (at_ >= size_) return false;
    text = kTexts[data_[at_++] % 4];
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The next zero-terminated piece of the input (or the rest).
std::string Piece(const uint8_t*& data, size_t& size) {
  const void* zero = std::memchr(data, 0, size);
  size_t n = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - data) : size;
  std::string piece(reinterpret_cast<const char*>(data), n);
  size_t used = zero ? n + 1 : n;
  data += used;
  size -= used;
  return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint32_t bufferSize = (data[0] | (data[1] << 8)) % 4100;
  data += 2;
  size -= 2;
  const std::string formatText = Piece(data, size);
  const std::string source = Piece(data, size);
  Values values(data, size);
  format::Built built = format::Build(formatText.c_str(), bufferSize, values);
  if (bufferSize && built.text.size() >= bufferSize) __builtin_trap();
  const format::Shape shape = format::Count(formatText.c_str());
  if (format::Parse(source.c_str(), formatText.c_str()).size() != shape.values + 1) __builtin_trap();
  if (format::Parse(built.text.c_str(), formatText.c_str()).size() != shape.values + 1) __builtin_trap();
  InternedTexts().Release();
  return 0;
}
