/*
 * Copies bytes between callers and a fixed buffer, refusing a range that passes its end before
 * touching memory.
 */
#include "vm/buf_space.h"

#include <cstring>

bool BUFSPACE::Read(uint32_t offset, void* destination, uint32_t length) {
  if (!Fits(offset, length)) return false;
  if (length) std::memcpy(destination, buffer_.data() + offset, length);
  return true;
}

bool BUFSPACE::Write(uint32_t offset, const void* source, uint32_t length) {
  if (!Fits(offset, length)) return false;
  if (length) std::memcpy(buffer_.data() + offset, source, length);
  return true;
}

void BUFSPACE::Clear(uint32_t offset) {
  // From kSize on, nothing is cleared; the subtraction would wrap.
  if (offset < kSize) std::memset(buffer_.data() + offset, 0, kSize - offset);
}
