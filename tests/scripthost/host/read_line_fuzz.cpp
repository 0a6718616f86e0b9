// libFuzzer entry for the byte rule by which scripts read lines and texts from their files.
// The input is a limit (two bytes, signed: negative reads lines) and the file's bytes; the
// file is read to its end into a buffer of exactly the limit's size, which every read must
// stay inside and leave terminated. Seeds: read_line_seeds/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vm/functions/script_files.h"

namespace {

class Bytes : public BYTESOURCE {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Next(char& c) override {
    if (at_ >= size_) return false;
    c = static_cast<char>(data_[at_++]);
    return true;
  }
  size_t left() const { return size_ - at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t limit = static_cast<int16_t>(data[0] | data[1] << 8);
  const size_t capacity = limit < 0 ? -static_cast<size_t>(static_cast<int64_t>(limit)) : static_cast<size_t>(limit);
  Bytes file(data + 2, size - 2);
  std::vector<char> buffer(capacity ? capacity : 1);
  for (int reads = 0; reads < 4096; ++reads) {
    const size_t before = file.left();
    const int32_t used = ReadLineFrom(file, capacity ? buffer.data() : nullptr, limit);
    if (capacity == 0) {
      if (used != 0) std::abort();
      break;
    }
    if (used < 1 || static_cast<size_t>(used) > capacity || !std::memchr(buffer.data(), 0, used)) std::abort();
    if (file.left() == before) break;  // the end of the file
  }
  return 0;
}
