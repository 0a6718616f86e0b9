#pragma once
// The shader list file: effect file names of 1 to 255 bytes, each ended by one zero byte,
// written by the settings program. The reader takes the file one byte at a time, as it is
// read; a final name without its zero byte never completes. Pure logic.
#include <cstddef>
#include <cstdint>

class ShaderListReader {
 public:
  // Names of this many characters are accepted; the byte after a 256th character is refused.
  static constexpr size_t kRefusedLength = 256;
  enum class Result { More, Name, TooLong };

  // Name: name() holds the completed name until the next Feed. TooLong: the list is unusable.
  // An empty name (two zero bytes in a row) names no file and is passed over.
  Result Feed(uint8_t byte);
  const char* name() const { return name_; }

 private:
  char name_[kRefusedLength + 1] = {};
  size_t length_ = 0;
};
