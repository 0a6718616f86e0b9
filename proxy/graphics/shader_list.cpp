/*
 * Gathers bytes into a name until a zero byte completes it; once a name is refused, every later
 * byte is too.
 */
#include "graphics/shader_list.h"

ShaderListReader::Result ShaderListReader::Feed(uint8_t byte) {
  if (length_ >= kRefusedLength) return Result::TooLong;
  if (byte != 0) {
    name_[length_++] = static_cast<char>(byte);
    return Result::More;
  }
  name_[length_] = '\0';
  bool empty = length_ == 0;
  length_ = 0;
  return empty ? Result::More : Result::Name;
}
